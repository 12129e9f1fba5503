// A save past every tutorial, for tests of the scenes themselves: the tutorials lock
// buttons, hide customers and cover the screen, and have tests of their own.
#pragma once
#include "engine/prefs.h"
#include "state/keys.h"

namespace testsupport {

inline void PastTheTutorials(eng::KeyValueStore& p) {
    p.SetInt(state::key::TutorialCity1, 2);
    p.SetInt(state::key::Tutorialfarm, 1);
    p.SetInt(state::key::TutorialStore1, 1);
    p.SetInt(state::key::TutorialStore2, 1);
}

}  // namespace testsupport
