#include "scenes/scene_tables.h"

#include "farm/scroll_camera_manager.h"
#include "state/keys.h"
#include "state/store_table.h"

namespace scenes {

namespace {

RowValue Number(int n) { return static_cast<double>(n); }
RowValue Text(std::string_view s) { return std::string(s); }

// The fields a row of a fruit is known by, with `stem` before each name ("fruit1", say).
void FruitFields(TableRow& row, const std::string& stem, state::Fruit f) {
    const state::FruitRow& fruit = state::FruitRowOf(f);
    row.fields.emplace_back(stem, Text(fruit.lowerName));
    row.fields.emplace_back(stem + "Name", Text(fruit.name));
}

}  // namespace

std::map<std::string, SceneTable, std::less<>> GameSceneTables() {
    std::map<std::string, SceneTable, std::less<>> tables;
    // The four stores, from the table the stores play by (which a what-if may change, so
    // its rows are made again each time: four of them).
    tables["stores"] = []() -> const std::vector<TableRow>& {
        static std::vector<TableRow> rows;
        rows.clear();
        for (const state::StoreRow& store : state::ActiveStoreTable()) {
            TableRow row;
            row.fields = {{"number", Number(store.number)}, {"scene", Number(state::ToInt(store.scene))},
                          {"cost", Number(store.cost)},     {"levelNeeded", Number(store.levelNeeded)},
                          {"bought", store.bought},         {"spots", Number(store.spots)}};
            for (int i = 0; i < 3; ++i) FruitFields(row, "fruit" + std::to_string(i + 1), store.fruits[i]);
            rows.push_back(std::move(row));
        }
        return rows;
    };
    // The store being built, which its builder puts in place (AddSceneTable): none till then.
    tables["store"] = []() -> const std::vector<TableRow>& {
        static const std::vector<TableRow> none;
        return none;
    };
    // The fruits in index order (`index` from 1), with the keys of their stock.
    tables["fruits"] = []() -> const std::vector<TableRow>& {
        static const std::vector<TableRow> rows = [] {
            std::vector<TableRow> rows;
            for (const state::FruitRow& fruit : state::kFruitTable) {
                TableRow row;
                FruitFields(row, "fruit", fruit.fruit);
                row.fields.insert(row.fields.end(),
                                  {{"index", Number(state::FruitIndex(fruit.fruit))},
                                   {"sprite", Text(fruit.sprite)},
                                   {"openingStore", Number(fruit.openingStore)},
                                   {"starterStock", Number(fruit.starterStock)},
                                   // The farm screen its plant row stands on, from 1, and the
                                   // other name of its row's panel ('' for none).
                                   {"screen", Number(ScrollCameraManager::ScreenOf(fruit.fruit))},
                                   {"panelAlias", Text(fruit.panelAlias)},
                                   {"stockKey", state::StockKey(fruit.fruit)},
                                   // The city's count of it, where it kept an older name.
                                   {"cityStockName", fruit.cityStockName.empty() ? state::StockKey(fruit.fruit)
                                                                                 : std::string(fruit.cityStockName)}});
                rows.push_back(std::move(row));
            }
            return rows;
        }();
        return rows;
    };
    // The city's task entries in tier order: a sale in a store, or a harvest (store 0).
    tables["tasks"] = []() -> const std::vector<TableRow>& {
        static const std::vector<TableRow> rows = [] {
            std::vector<TableRow> rows;
            for (const state::TaskInfo& task : state::Tasks()) {
                TableRow row;
                FruitFields(row, "fruit", task.fruit);
                row.fields.insert(row.fields.end(), {{"store", Number(task.store)},
                                                     {"counterKey", state::TaskCounterKey(task)},
                                                     {"targetKey", state::TaskTargetKey(task)},
                                                     {"sprite", Text(state::FruitRowOf(task.fruit).sprite)}});
                rows.push_back(std::move(row));
            }
            return rows;
        }();
        return rows;
    };
    return tables;
}

}  // namespace scenes
