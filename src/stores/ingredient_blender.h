// The blender of the stores that mix juice from a fruit, ice, sugar and water (stores 2, 3
// and 4): takes the four ingredients in any order, mixes for 2 s, and pours into the first
// free of three pouring positions when the empty cup is dropped on it.
#pragma once
#include <array>
#include <string>

#include "engine/component.h"
#include "state/store_table.h"

class AudioManager;
class JuiceCounter;

class IngredientBlender : public eng::Component {
public:
    explicit IngredientBlender(const state::StoreRow& storeRow);

    const state::StoreRow& row;

    eng::GameObject* cup = nullptr;
    std::array<eng::GameObject*, 3> fruit{};  // the counter's draggable fruits
    eng::GameObject* sugar = nullptr;
    eng::GameObject* ice = nullptr;
    eng::GameObject* water = nullptr;
    std::array<eng::GameObject*, 3> inFruit{};
    eng::GameObject* inSugar = nullptr;
    eng::GameObject* inIce = nullptr;
    eng::GameObject* inWater = nullptr;
    std::array<eng::GameObject*, 3> anim{};  // each juice's blending animation
    // Ready cups: [fruit][pouring position], the counter's own.
    std::array<std::array<eng::GameObject*, 3>, 3> readyCup{};
    int processIndex = 0;
    bool juiceReady = false;
    std::string choosedJuice;
    bool pos1Empty = true, pos2Empty = true, pos3Empty = true;
    JuiceCounter* gameManager = nullptr;
    AudioManager* audioManager = nullptr;
    eng::Vec3 pos1, pos2, pos3;
    eng::GameObject* correctFruit = nullptr;
    eng::GameObject* correctIce = nullptr;
    eng::GameObject* correctSugar = nullptr;
    eng::GameObject* correctWater = nullptr;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    // Frees pouring position 1, 2 or 3; any other number does nothing.
    void EmptyPos(int pos);
    void CheckIfReady();
    void SetReady();
    void PourIt();

    // A fruit has gone in and its juice is not poured yet.
    bool HoldsFruit() const { return fruitIn; }

    // What is in the jar; the mixing tutorial watches them.
    bool fruitIn = false, iceIn = false, sugarIn = false, waterIn = false;

private:
    void AddIngredient(eng::GameObject* piece, eng::GameObject* inside, eng::GameObject* mark, bool& in,
                       const char* sound);
    bool* PosEmpty(int pos);
    void PlaySound(const char* name);

    PULPORA_OPERATIONS(IngredientBlender, CheckIfReady, SetReady, PourIt)
    PULPORA_FIELDS(IngredientBlender, water, inIce, inSugar, inWater, correctFruit, correctIce, correctSugar,
                   correctWater, cup, ice, sugar)
};
