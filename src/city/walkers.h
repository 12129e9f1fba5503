// Pedestrians that make the city feel alive. They touch no saved state.
#pragma once
#include <array>

#include "engine/component.h"

// Two lanes; on each one character at a time walks from end to end, and the next one
// starts the moment it arrives. Lane 2 is nearer and 1.5 times faster. Moves per frame.
class WalkerSpawn : public eng::Component {
public:
    eng::GameObject *character1 = nullptr, *character2 = nullptr, *character3 = nullptr, *character4 = nullptr;
    eng::GameObject *pos1 = nullptr, *pos2 = nullptr, *pos3 = nullptr, *pos4 = nullptr;
    float walkSpeed = 1;

    eng::GameObject* choosedCharacter1 = nullptr;
    eng::GameObject* choosedCharacter2 = nullptr;
    eng::GameObject* choosedTransform1 = nullptr;
    eng::GameObject* choosedTransform2 = nullptr;
    float scaleX1 = 0, scaleX2 = 0;
    bool walker1Ready = false, walker2Ready = false;

    void Start() override { SpawnGeneral(); }
    void Update(float deltaTime) override;
    void SpawnGeneral();
    void SpawnWalker1();
    void SpawnWalker2();

private:
    void SpawnLane(eng::GameObject*& character, eng::GameObject*& start, float& scaleX, bool& ready,
                   eng::GameObject* look1, eng::GameObject* look2, eng::GameObject* end1, eng::GameObject* end2,
                   float scale);

    PULPORA_OPERATIONS(WalkerSpawn, SpawnGeneral, SpawnWalker1, SpawnWalker2)
    PULPORA_FIELDS(WalkerSpawn, walkSpeed, pos1, pos2, pos3, pos4, character1, character2, character3, character4)
};

// Two carriers on one shared path, each showing one of its three characters, walking at
// a random speed and coming back after a pause of 1 to 5 s. Moves per fixed step.
class WalkersManager : public eng::Component {
public:
    eng::GameObject *walker1 = nullptr, *walker2 = nullptr;
    eng::GameObject *pos1 = nullptr, *pos2 = nullptr;
    eng::GameObject *character01 = nullptr, *character02 = nullptr, *character03 = nullptr;
    eng::GameObject *character04 = nullptr, *character05 = nullptr, *character06 = nullptr;

    bool moveWalker1 = false, moveWalker2 = false;
    eng::GameObject* targetPos1 = nullptr;
    eng::GameObject* targetPos2 = nullptr;
    eng::GameObject* choosedChar1 = nullptr;
    eng::GameObject* choosedChar2 = nullptr;
    float speed1 = 0, speed2 = 0;

    void Start() override;
    void FixedUpdate(float step) override;
    void SpawnWalkers1();
    void SpawnWalkers2();

private:
    void Spawn(eng::GameObject* walker, eng::GameObject*& character, eng::GameObject*& target, float& speed,
               bool& moving, std::array<eng::GameObject*, 3> looks, float slowest, float fastest);

    PULPORA_OPERATIONS(WalkersManager, SpawnWalkers1, SpawnWalkers2)
    PULPORA_FIELDS(WalkersManager, pos1, pos2, walker1, walker2, character01, character02, character03, character04,
                   character05, character06)
};
