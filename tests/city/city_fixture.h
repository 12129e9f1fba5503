// The real city scene, headless, with its house video, on an in-memory save.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/money_reward_manager.h"
#include "app/session.h"
#include "city/city_manager.h"
#include "city/level.h"
#include "city/loading_manager.h"
#include "city/task_panel.h"
#include "city/task_script.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/house_video.h"
#include "support/scene_fixture.h"

namespace citytest {

struct CityFixture : testsupport::SceneFixture {
    // Opens the city and waits out its loading screen.
    void Open(bool waitForLoading = true) {
        ASSERT_TRUE(s.Load(1));
        if (waitForLoading) s.Wait(3.1f);
    }
    CityManager* City() { return s.engine().FindObjectOfType<CityManager>(); }
    TaskPanel* Panel() { return s.engine().FindObjectOfType<TaskPanel>(); }
    Level* LevelBar() { return s.engine().FindObjectOfType<Level>(); }
    std::vector<std::string> Log() { return s.engine().TakeLog(); }
    // Pulls the task list down and waits until it has arrived.
    void OpenTasks() {
        Tap("PullTask");
        ASSERT_TRUE(WaitUntil([&] { return !Panel()->pulledUp; }, 2));
    }
};

}  // namespace citytest
