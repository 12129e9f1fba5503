// Scene 0, the main menu: the juice stand under the title, the play button, the sound and
// music settings on the left, quit at the top right and the five link badges on the grass.
// All of it is the scene file; the menu's behaviour is MainMenuManager's.
#include "scenes/scene_file.h"
#include "scenes/scenes.h"

namespace scenes {

void BuildMainMenu(eng::Engine& e) { SceneFileNamed("menu").Build(e); }

}  // namespace scenes
