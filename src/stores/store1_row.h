// The first store's row of the store table, which its counter, blender, spots and scene
// read, and the names its three juices (0, 1, 2 in the row's order) go by.
#pragma once
#include <string>

#include "state/store_table.h"

namespace stores {

inline const state::StoreRow& Store1Row() { return *state::StoreRowOfScene(state::SceneIndex::Store1); }

// As keys and operations spell it: "Lemon".
inline std::string JuiceName(int juice) { return std::string(state::FruitName(Store1Row().fruits.at(juice))); }
// In lower case, as the cup's tag and the pictures spell it: "lemon".
inline std::string JuiceTag(int juice) {
    std::string tag = JuiceName(juice);
    for (char& c : tag)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tag;
}

}  // namespace stores
