// The start scene's UI canvas (canvas, event system, screen stack) on a fresh world, with a
// log file to read what the screens wrote.
#pragma once
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Display.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "support/WorldFixture.h"

class ScreenTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        eng::Input::ResetForTests();
        eng::ui::Display::SetSize(1920, 1080);
        logPath_ = ::testing::TempDir() + "ui_screens_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        std::remove(logPath_.c_str());
        eng::log::SetFile(logPath_);
        eng::GameObject* tpl = eng::Resources::LoadTemplate("Managers/UICanvas");
        ASSERT_NE(tpl, nullptr);
        eng::Instantiate(tpl);
        CanvasManager::DefaultDataPath = "UI/";
    }
    void TearDown() override {
        eng::log::SetFile("");
        eng::Input::ResetForTests();
        WorldTest::TearDown();
    }
    std::string LogText() const {
        std::ifstream f(logPath_);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Taps an object through the real input path and runs the frame that handles it.
    static void Tap(eng::GameObject* g) {
        ASSERT_TRUE(eng::input::ScriptedInput::Tap(g));
        Step();
    }
    static void HoldBack(int frames) {
        eng::Input::PushKey("Escape", true);
        Step(frames);
        eng::Input::PushKey("Escape", false);
        Step();
    }
    std::string logPath_;
};
