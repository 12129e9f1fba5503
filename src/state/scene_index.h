// The game's scenes by index. Every loader and the command line use these names.
#pragma once

namespace state {

enum class SceneIndex : int { MainMenu = 0, City = 1, Farm = 2, Store1 = 3, Store2 = 4, Store3 = 5, Store4 = 6 };

inline constexpr int kSceneCount = 7;

constexpr int ToInt(SceneIndex s) { return static_cast<int>(s); }
// Store 1..4 lives in scenes 3..6.
constexpr SceneIndex StoreScene(int store) { return static_cast<SceneIndex>(ToInt(SceneIndex::Store1) + store - 1); }

}  // namespace state
