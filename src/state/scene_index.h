// The game's scenes by index. Every loader and the command line use these names.
#pragma once

namespace state {

enum class SceneIndex : int { MainMenu = 0, City = 1, Farm = 2, Store1 = 3, Store2 = 4, Store3 = 5, Store4 = 6 };

constexpr int ToInt(SceneIndex s) { return static_cast<int>(s); }
// Store n lives in scene n + 2; the stores come last, so the scene count (kSceneCount, beside
// the store table) follows from the number of stores. A store past the named ones needs no
// name here.
constexpr SceneIndex StoreScene(int store) { return static_cast<SceneIndex>(ToInt(SceneIndex::Store1) + store - 1); }

}  // namespace state
