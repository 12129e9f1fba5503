/*
 * Keeps pedestrians walking between pairs of end points, in two independent ways that share one
 * pattern. A spawn step picks a look and a starting end at random, places and shows the walker and
 * raises its moving flag; the per-frame or per-step update then carries it to the opposite end,
 * hides it and arranges the next spawn. WalkerSpawn respawns at once through a member pointer,
 * while WalkersManager goes through Invoke, so its spawn methods must stay declared as operations
 * under the same names.
 */
#include "city/walkers.h"

#include "engine/math.h"

namespace {

// Left squared to save a root, so a limit compared with it must be squared too.
float SqrDistance(eng::Vec3 a, eng::Vec3 b) {
    eng::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

// A coin toss decides which lane opens; the other follows 6 seconds later, so the two do not set
// off together.
void WalkerSpawn::SpawnGeneral() {
    if (engine().random.Range(1, 3) == 1) {
        SpawnWalker1();
        Invoke("SpawnWalker2", 6);
    } else {
        SpawnWalker2();
        Invoke("SpawnWalker1", 6);
    }
}

void WalkerSpawn::SpawnWalker1() {
    SpawnLane(choosedCharacter1, choosedTransform1, scaleX1, walker1Ready, character1, character2, pos1, pos2, 0.4f);
}

void WalkerSpawn::SpawnWalker2() {
    SpawnLane(choosedCharacter2, choosedTransform2, scaleX2, walker2Ready, character3, character4, pos3, pos4, 0.5f);
}

// The reference parameters are the lane's own members: Update later reads the chosen start from
// them to work out the goal.
void WalkerSpawn::SpawnLane(eng::GameObject*& character, eng::GameObject*& start, float& scaleX, bool& ready,
                            eng::GameObject* look1, eng::GameObject* look2, eng::GameObject* end1,
                            eng::GameObject* end2, float scale) {
    character = engine().random.Range(1, 3) == 1 ? look1 : look2;
    const bool first = engine().random.Range(1, 3) == 1;
    start = first ? end1 : end2;
    // Starting from the first end mirrors the character by a negative x scale, so it faces the
    // other way.
    scaleX = first ? -scale : scale;
    // Without a character or a start the flag is not raised, so the lane stays idle until
    // something spawns it again.
    if (!character || !start) return;
    character->transform.SetPosition(start->transform.position());
    character->transform.SetLocalScale({scaleX, scale, 1});
    character->SetActive(true);
    ready = true;
}

void WalkerSpawn::Update(float deltaTime) {
    struct Lane {
        bool& ready;
        eng::GameObject* character;
        eng::GameObject* goal;
        float speed;
        void (WalkerSpawn::*respawn)();
    };
    // The goal is whichever end the walker did not start from. With walkSpeed 1, lane 2 moves at 1
    // + 0.5 = 1.5.
    Lane lanes[] = {
        {walker1Ready, choosedCharacter1, choosedTransform1 == pos1 ? pos2 : pos1, walkSpeed,
         &WalkerSpawn::SpawnWalker1},
        {walker2Ready, choosedCharacter2, choosedTransform2 == pos3 ? pos4 : pos3, walkSpeed + walkSpeed / 2,
         &WalkerSpawn::SpawnWalker2},
    };
    for (Lane& lane : lanes) {
        if (!lane.ready || !lane.character || !lane.goal) continue;
        eng::Vec3 at = lane.character->transform.position();
        eng::Vec3 goal = lane.goal->transform.position();
        // 1e-10 is a squared limit: the walker has arrived when it is less than 0.00001 units
        // away.
        if (SqrDistance(at, goal) >= 1e-10f) {
            lane.character->transform.SetPosition(eng::MoveTowards(at, goal, lane.speed * deltaTime));
        } else {
            // Hiding and clearing the flag must come before the respawn, which may pick this same
            // character and sets both again.
            lane.character->SetActive(false);
            lane.ready = false;
            (this->*lane.respawn)();
        }
    }
}

void WalkersManager::Start() {
    SpawnWalkers1();
    Invoke("SpawnWalkers2", 2);
}

void WalkersManager::SpawnWalkers1() {
    Spawn(walker1, choosedChar1, targetPos1, speed1, moveWalker1, {character01, character02, character03}, 0.7f, 0.8f);
}

void WalkersManager::SpawnWalkers2() {
    Spawn(walker2, choosedChar2, targetPos2, speed2, moveWalker2, {character04, character05, character06}, 0.9f, 1.0f);
}

// Shared body of both spawns; the references write the chosen look, target and speed back to the
// carrier's own members for FixedUpdate.
void WalkersManager::Spawn(eng::GameObject* walker, eng::GameObject*& character, eng::GameObject*& target, float& speed,
                           bool& moving, std::array<eng::GameObject*, 3> looks, float slowest, float fastest) {
    // Range leaves out its upper whole number, so this draws 1 to 3 and the index runs from 0 to
    // 2.
    character = looks[static_cast<size_t>(engine().random.Range(1, 4) - 1)];
    eng::SetShown(character, true);
    const bool first = engine().random.Range(1, 3) == 1;
    target = first ? pos2 : pos1;
    eng::GameObject* start = first ? pos1 : pos2;
    speed = engine().random.Range(slowest, fastest);
    if (!walker || !start) return;
    walker->transform.SetPosition(start->transform.position());
    walker->transform.SetLocalScale({first ? -1.f : 1.f, 1, 1});
    walker->SetActive(true);
    moving = true;
}

void WalkersManager::FixedUpdate(float step) {
    struct Carrier {
        bool& moving;
        eng::GameObject* walker;
        eng::GameObject* target;
        eng::GameObject* character;
        float speed;
        const char* respawn;
    };
    Carrier carriers[] = {{moveWalker1, walker1, targetPos1, choosedChar1, speed1, "SpawnWalkers1"},
                          {moveWalker2, walker2, targetPos2, choosedChar2, speed2, "SpawnWalkers2"}};
    for (Carrier& c : carriers) {
        if (!c.moving || !c.walker || !c.target) continue;
        eng::Vec3 at = c.walker->transform.position();
        eng::Vec3 goal = c.target->transform.position();
        // Only x decides arrival, and it must match exactly, so the last step has to land on the
        // goal's own x.
        if (at.x != goal.x) {
            c.walker->transform.SetPosition(eng::MoveTowards(at, goal, c.speed * step));
        } else {
            // Cleared first, or each fixed step of the pause would queue another respawn.
            c.moving = false;
            // The next spawn may choose another look, and this one would otherwise still be
            // showing beside it.
            eng::SetShown(c.character, false);
            c.walker->SetActive(false);
            Invoke(c.respawn, static_cast<float>(engine().random.Range(1, 6)));
        }
    }
}
