// The city's task list: the panel that slides down into view and back, the twenty
// entries in four tiers by level, and their order by what is still missing.
#pragma once
#include <array>
#include <vector>

#include "city/task_script.h"
#include "engine/component.h"

class TaskPanel : public eng::Component {
public:
    static constexpr int kEntries = 20;

    // Slide.
    eng::GameObject* TargetPos = nullptr;  // pulled down
    eng::GameObject* firstPos = nullptr;   // retracted
    bool pullDown = false, pullUp = false;
    bool pulledUp = true;  // retracted or sliding down
    float currentTime = 0;
    const float timeToMove = 0.6f;
    // List.
    eng::GameObject* templateTask = nullptr;
    std::array<taskScript*, kEntries> tasksScripts{};
    std::vector<taskScript*> taskList;

    void Start() override { SortLis(); }
    void FixedUpdate(float step) override;
    void PullTask();
    void SortLis();
    void SortStep2();
    void SortStep3();
    static int SortFunc(const taskScript* a, const taskScript* b);
    // How many entries the tiers offer at a level.
    static int OfferedAt(int level);

    PULPORA_OPERATIONS(TaskPanel, PullTask, SortStep2, SortStep3)
    PULPORA_FIELDS(TaskPanel, firstPos, TargetPos, templateTask, tasksScripts)
};

// Lays the shown children of its object out in a grid, left to right and top down, in
// child order; hidden children take no room.
class TaskGrid : public eng::Component {
public:
    int columns = 2;
    float cellWidth = 700, cellHeight = 88;
    // The panel's back, a sibling of the grid: it keeps its top edge and ends `backMargin`
    // below the last row shown, so a short list is not lost in an empty panel.
    eng::GameObject* back = nullptr;
    float backMargin = 0;
    void Update(float) override { Arrange(); }
    void Arrange();

    PULPORA_FIELDS(TaskGrid, columns, cellWidth, cellHeight, back, backMargin)
};
