#include "city/walkers.h"

#include "engine/math.h"

namespace {

float SqrDistance(eng::Vec3 a, eng::Vec3 b) {
    eng::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

WalkerSpawn::WalkerSpawn() {
    Bind("SpawnGeneral", [this] { SpawnGeneral(); });
    Bind("SpawnWalker1", [this] { SpawnWalker1(); });
    Bind("SpawnWalker2", [this] { SpawnWalker2(); });
}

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
    choosedCharacter1 = engine().random.Range(1, 3) == 1 ? character1 : character2;
    const bool first = engine().random.Range(1, 3) == 1;
    choosedTransform1 = first ? pos1 : pos2;
    scaleX1 = first ? -0.4f : 0.4f;
    if (!choosedCharacter1 || !choosedTransform1) return;
    choosedCharacter1->transform.SetPosition(choosedTransform1->transform.position());
    choosedCharacter1->transform.localScale = {scaleX1, 0.4f, 1};
    choosedCharacter1->SetActive(true);
    walker1Ready = true;
}

void WalkerSpawn::SpawnWalker2() {
    choosedCharacter2 = engine().random.Range(1, 3) == 1 ? character3 : character4;
    const bool first = engine().random.Range(1, 3) == 1;
    choosedTransform2 = first ? pos3 : pos4;
    scaleX2 = first ? -0.5f : 0.5f;
    if (!choosedCharacter2 || !choosedTransform2) return;
    choosedCharacter2->transform.SetPosition(choosedTransform2->transform.position());
    choosedCharacter2->transform.localScale = {scaleX2, 0.5f, 1};
    choosedCharacter2->SetActive(true);
    walker2Ready = true;
}

void WalkerSpawn::Update(float deltaTime) {
    struct Lane {
        bool& ready;
        eng::GameObject* character;
        eng::GameObject* goal;
        float speed;
        void (WalkerSpawn::*respawn)();
    };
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
        if (SqrDistance(at, goal) >= 1e-10f) {
            lane.character->transform.SetPosition(eng::MoveTowards(at, goal, lane.speed * deltaTime));
        } else {
            lane.character->SetActive(false);
            lane.ready = false;
            (this->*lane.respawn)();
        }
    }
}

WalkersManager::WalkersManager() {
    Bind("SpawnWalkers1", [this] { SpawnWalkers1(); });
    Bind("SpawnWalkers2", [this] { SpawnWalkers2(); });
}

void WalkersManager::Start() {
    SpawnWalkers1();
    Invoke("SpawnWalkers2", 2);
}

void WalkersManager::SpawnWalkers1() {
    eng::GameObject* const chars[] = {character01, character02, character03};
    choosedChar1 = chars[engine().random.Range(1, 4) - 1];
    eng::SetShown(choosedChar1, true);
    const bool first = engine().random.Range(1, 3) == 1;
    targetPos1 = first ? pos2 : pos1;
    eng::GameObject* start = first ? pos1 : pos2;
    speed1 = engine().random.Range(0.7f, 0.8f);
    if (!walker1 || !start) return;
    walker1->transform.SetPosition(start->transform.position());
    walker1->transform.localScale = {first ? -1.f : 1.f, 1, 1};
    walker1->SetActive(true);
    moveWalker1 = true;
}

void WalkersManager::SpawnWalkers2() {
    eng::GameObject* const chars[] = {character04, character05, character06};
    choosedChar2 = chars[engine().random.Range(1, 4) - 1];
    eng::SetShown(choosedChar2, true);
    const bool first = engine().random.Range(1, 3) == 1;
    targetPos2 = first ? pos2 : pos1;
    eng::GameObject* start = first ? pos1 : pos2;
    speed2 = engine().random.Range(0.9f, 1.0f);
    if (!walker2 || !start) return;
    walker2->transform.SetPosition(start->transform.position());
    walker2->transform.localScale = {first ? -1.f : 1.f, 1, 1};
    walker2->SetActive(true);
    moveWalker2 = true;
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
        if (at.x != goal.x) {
            c.walker->transform.SetPosition(eng::MoveTowards(at, goal, c.speed * step));
        } else {
            c.moving = false;
            eng::SetShown(c.character, false);
            c.walker->SetActive(false);
            Invoke(c.respawn, static_cast<float>(engine().random.Range(1, 6)));
        }
    }
}
