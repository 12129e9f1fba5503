/*
 * Collects ingredients that touch the blender's trigger, one of each kind, and turns a full jar
 * into a ready cup at a free pouring position. Contacts set the jar's flags and raise
 * processIndex; the fourth starts the mixing delay, and only after it does the empty cup lead to
 * PourIt, which clears the jar for the next round. The counter shares this state: it reads the
 * position flags and the fruit flag to decide whether the day may end, and its `released` flag
 * sends the water bottle home.
 */
#include "stores/ingredient_blender.h"

#include "audio/audio_manager.h"
#include "engine/collider2d.h"
#include "state/money.h"
#include "stores/juice_counter.h"

IngredientBlender::IngredientBlender(const state::StoreRow& storeRow) : row(storeRow) {}

void IngredientBlender::Start() {
    gameManager = FindObjectOfType<JuiceCounter>();
    audioManager = FindObjectOfType<AudioManager>();
    // The first fruit's cups give the places for all three juices. They are saved here because the
    // counter later drags the cups away from them.
    eng::Vec3* pos[3] = {&pos1, &pos2, &pos3};
    for (int p = 0; p < 3; ++p)
        if (readyCup[0][p]) *pos[p] = readyCup[0][p]->transform.position();
}

void IngredientBlender::PlaySound(const char* name) {
    if (audioManager) audioManager->PlaySound(name);
}

bool* IngredientBlender::PosEmpty(int pos) {
    switch (pos) {
        case 1:
            return &pos1Empty;
        case 2:
            return &pos2Empty;
        case 3:
            return &pos3Empty;
        default:
            return nullptr;
    }
}

void IngredientBlender::EmptyPos(int pos) {
    if (bool* empty = PosEmpty(pos)) *empty = true;
}

void IngredientBlender::AddIngredient(eng::GameObject* piece, eng::GameObject* inside, eng::GameObject* mark, bool& in,
                                      const char* sound) {
    // A second helping leaves the piece active, so the counter takes it back as an ordinary
    // release.
    if (in) return;
    PlaySound(sound);
    eng::SetShown(inside, true);
    // Switching the piece off also tells JuiceCounter::Update that it was taken. The water bottle
    // stays visible because it has to fly home.
    if (piece != water) piece->SetActive(false);
    in = true;
    ++processIndex;
    if (piece == water && gameManager) gameManager->released = true;  // the bottle goes back to its shelf
    eng::SetShown(mark, true);
    CheckIfReady();
}

void IngredientBlender::OnTriggerEnter2D(eng::Collider2D* other) {
    eng::GameObject* x = other ? other->gameObject : nullptr;
    if (!x) return;
    // Every position holds a juice: nothing is taken until a customer takes one.
    if (!pos1Empty && !pos2Empty && !pos3Empty) return;
    for (int i = 0; i < 3; ++i) {
        if (x != fruit[i]) continue;
        // A second fruit costs no stock, as this returns before the subtraction.
        if (fruitIn) return;
        PlaySound("addFruit");
        eng::SetShown(inFruit[i], true);
        x->SetActive(false);
        fruitIn = true;
        ++processIndex;
        // The stock must drop before SetCounters, which reads it again for the labels.
        state::SubtractFromKey(*engine().prefs, state::StockKeyOf(row, i), 1);
        if (gameManager) gameManager->SetCounters();
        eng::SetShown(correctFruit, true);
        CheckIfReady();
        return;
    }
    if (x == ice) return AddIngredient(x, inIce, correctIce, iceIn, "addIce");
    if (x == sugar) return AddIngredient(x, inSugar, correctSugar, sugarIn, "addSugar");
    if (x == water) return AddIngredient(x, inWater, correctWater, waterIn, "addWater");
    if (x == cup && juiceReady) {
        PlaySound("pouring");
        x->SetActive(false);
        PourIt();
        for (eng::GameObject* mark : {correctFruit, correctIce, correctSugar, correctWater}) eng::SetShown(mark, false);
    }
}

void IngredientBlender::CheckIfReady() {
    // The flags let each kind count once, so 4 means a full jar: fruit, ice and sugar give 3 and
    // wait for water.
    if (processIndex != 4) return;
    for (eng::GameObject* o : {inSugar, inWater, inIce}) eng::SetShown(o, false);
    for (int i = 0; i < 3; ++i) {
        // The picture in the jar tells which fruit went in, so it is read before being hidden.
        if (!eng::IsShown(inFruit[i])) continue;
        choosedJuice = std::string(state::FruitName(row.fruits[i]));
        eng::SetShown(inFruit[i], false);
        eng::SetShown(anim[i], true);
        break;
    }
    PlaySound("blender");
    // Until this delay ends juiceReady is false and an empty cup does nothing.
    Invoke("SetReady", 2.f);
}

void IngredientBlender::SetReady() { juiceReady = true; }

void IngredientBlender::PourIt() {
    processIndex = 0;
    fruitIn = iceIn = sugarIn = waterIn = false;
    juiceReady = false;
    int juice = -1;
    for (int i = 0; i < 3; ++i)
        if (choosedJuice == state::FruitName(row.fruits[i])) juice = i;
    if (juice < 0) return;
    const eng::Vec3 at[3] = {pos1, pos2, pos3};
    // With position 1 taken and 2 free, the loop stops at p = 2 and shows readyCup[juice][1] at
    // pos2.
    for (int p = 1; p <= 3; ++p) {
        bool* empty = PosEmpty(p);
        if (!*empty) continue;
        if (eng::GameObject* c = readyCup[juice][p - 1]) {
            // The cup may still lie where it was last dragged, so it is put back before it shows.
            c->transform.SetPosition(at[p - 1]);
            c->SetActive(true);
        }
        *empty = false;
        break;
    }
    eng::SetShown(anim[juice], false);
    PlaySound("readyCup");
}
