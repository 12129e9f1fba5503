// The game's components that a scene file names by type.
#pragma once
#include <string_view>

#include "engine/object.h"

namespace scenes {

// Adds a component of the named type to the object; null when no type has that name.
eng::Component* AddComponentOfType(eng::GameObject* object, std::string_view type);

}  // namespace scenes
