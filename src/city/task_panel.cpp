/*
 * Slides the task list in and out, offers its entries by level and puts the nearest to done first.
 * PullTask just requests a slide, and FixedUpdate moves the panel and changes pulledUp at the end.
 * Sorting runs in three timed steps, SortLis, SortStep2 and SortStep3, the last of which reorders
 * the children that TaskGrid lays out.
 */
#include "city/task_panel.h"

#include <algorithm>

#include "city/task_script.h"
#include "engine/math.h"
#include "state/keys.h"
#include "state/money.h"

namespace {
// First entry index and level of each tier.
struct Tier {
    int first;
    int level;
};
// Levels must rise from tier to tier. Level 1 offers entries 0 to 5, level 4 the first 11, level 8
// the first 15 and level 12 all 20.
constexpr Tier kTiers[] = {{0, 1}, {6, 4}, {11, 8}, {15, 12}};
static_assert(TaskPanel::kEntries == state::kTaskCount);
}  // namespace

// The last tier reached decides: at level 5 the count goes to 6, then 11, and stays there. Below
// level 1 it is 0.
int TaskPanel::OfferedAt(int level) {
    int count = 0;
    for (size_t i = 0; i < std::size(kTiers); ++i)
        if (level >= kTiers[i].level) count = i + 1 < std::size(kTiers) ? kTiers[i + 1].first : kEntries;
    return count;
}

void TaskPanel::PullTask() {
    if (pulledUp)
        pullDown = true;
    else
        pullUp = true;
}

void TaskPanel::FixedUpdate(float step) {
    struct Slide {
        bool& active;
        eng::GameObject* destination;
        bool pulledUpAtEnd;
    };
    // `active` refers to the member flag, so clearing it ends the request. Both slides share
    // currentTime, which works because PullTask cannot start one while the other runs.
    Slide slides[] = {{pullDown, TargetPos, false}, {pullUp, firstPos, true}};
    for (Slide& s : slides) {
        if (!s.active) continue;
        if (currentTime < timeToMove) {
            if (s.destination) {
                // Still: the panel is at once where it goes; it takes the same time to be there.
                const eng::Vec3 to = s.destination->transform.position();
                transform().SetPosition(
                    engine().lessMotion ? to : eng::Lerp(transform().position(), to, currentTime / timeToMove));
            }
            currentTime += step;
        } else {
            currentTime = 0;
            s.active = false;
            pulledUp = s.pulledUpAtEnd;
        }
    }
}

void TaskPanel::SortLis() {
    const int offered = OfferedAt(state::ReadInt(*engine().prefs, state::key::Level));
    taskList.clear();
    for (int i = 0; i < offered; ++i)
        if (tasksScripts[i]) taskList.push_back(tasksScripts[i]);
    for (taskScript* t : taskList) t->gameObject->SetActive(true);
    // The wait gives newly shown entries time to run Start, which works out the `remain` that
    // SortStep2 compares.
    Invoke("SortStep2", 1);
}

int TaskPanel::SortFunc(const taskScript* a, const taskScript* b) {
    if (a->remain < b->remain) return -1;
    if (a->remain > b->remain) return 1;
    return 0;
}

void TaskPanel::SortStep2() {
    // Least remaining comes first; the stable sort keeps entries with equal `remain` in their tier
    // order.
    std::stable_sort(taskList.begin(), taskList.end(),
                     [](const taskScript* a, const taskScript* b) { return SortFunc(a, b) < 0; });
    Invoke("SortStep3", 0.5f);
}

void TaskPanel::SortStep3() {
    for (taskScript* t : taskList) {
        // Taking each entry out and putting it back in list order gives templateTask's children
        // the sorted order.
        t->transform().SetParent(gameObject);
        if (templateTask) t->transform().SetParent(templateTask);
        t->gameObject->SetActive(true);
    }
}

void TaskGrid::Arrange() {
    // Cells from the grid's centre, filled row by row from the top left.
    const float left = -cellWidth * (columns - 1) / 2;
    // Cell positions are centres: with 2 columns of 700 they lie at x -350 and 350, the first row
    // half a cell below the top edge.
    const float top = gameObject->height / 2 - cellHeight / 2;
    int slot = 0;
    for (eng::GameObject* child : transform().children()) {
        if (!child->activeSelf()) continue;
        const int row = slot / columns, col = slot % columns;
        child->transform.SetLocalPosition({left + col * cellWidth, top - row * cellHeight, 0});
        ++slot;
    }
    if (!back || slot == 0) return;
    const float backTop = back->transform.localPosition().y + back->height / 2;
    // Rounds up, so 5 entries in 2 columns take 3 rows.
    const int rows = (slot + columns - 1) / columns;
    const float bottom = transform().localPosition().y + gameObject->height / 2 - rows * cellHeight - backMargin;
    // Height and centre are both worked out from the same top edge, so repeating this each update
    // does not make the back drift.
    back->height = backTop - bottom;
    back->transform.SetLocalPosition({back->transform.localPosition().x, (backTop + bottom) / 2, 0});
}
