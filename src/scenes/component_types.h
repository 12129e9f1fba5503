// The game's components that a scene file names by type.
#pragma once
#include <string>
#include <string_view>

#include "engine/object.h"

namespace scenes {

// Adds a component of the named type to the object. A store's counter, blender or customer
// spot goes by the name its row of the store table gives it and is built with that row, and
// only in that store's scene. Null, with the reason in `fault`, when no type has that name or
// the scene is not the named component's store.
eng::Component* AddComponentOfType(eng::GameObject* object, std::string_view type, std::string& fault);

}  // namespace scenes
