// The headless runner: it steps every frame but draws none, except the frame --screenshot
// takes, which is still written as a picture of the scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct Counts {
    int updates = 0, draws = 0;
};

class HeadlessRunTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps two test processes running at once from sharing
    // files, and the first remove_all clears leftovers of an earlier process that had the same id.
    // Both hooks capture this, so they may not outlive the fixture.
    void SetUp() override {
        log::SetConsoleLevel(log::Level::Warning);
        World::Get().ResetForTests();
        dir_ = fs::temp_directory_path() / ("korvane_headless_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        hooks_[0] = FrameHooks::Add(FramePhase::AfterLateUpdate, 0, [this] { ++counts_.updates; });
        hooks_[1] = FrameHooks::Add(FramePhase::Render, 5, [this] { ++counts_.draws; });
    }
    void TearDown() override {
        // The hooks go first, since their callbacks write to counts_ of this fixture and would
        // otherwise stay registered after it is destroyed.
        for (HookId h : hooks_) FrameHooks::Remove(h);
        World::Get().ResetForTests();
        fs::remove_all(dir_);
    }
    // Runs the app headless over a scene with one camera of a known background.
    int Run(int frames, const std::string& screenshot) {
        AppOptions o;
        o.headless = true;
        o.frames = frames;
        o.screenshot = screenshot;
        o.dataDir = dir_.string();
        o.width = 96;
        o.height = 64;
        return App::Run(o, [] {
            GameObject* g = GameObject::Create("Camera");
            g->AddComponent<Camera>()->backgroundColor = {1, 0.5f, 0, 1};
            return true;
        });
    }
    fs::path dir_;
    Counts counts_;
    HookId hooks_[2] = {};
};

TEST_F(HeadlessRunTest, DrawsOnlyTheScreenshotFrameAndWritesIt) {
    std::string shot = (dir_ / "shot.png").string();
    ASSERT_EQ(Run(30, shot), 0);
    // The first hook counts stepped frames, so the frame that is also drawn is still one of the
    // 30.
    EXPECT_EQ(counts_.updates, 30);
    EXPECT_EQ(counts_.draws, 1) << "only the frame the screenshot takes is drawn";
    ASSERT_TRUE(fs::exists(shot));
    Image img = LoadImageFile(shot);
    ASSERT_EQ(img.width, 96);
    ASSERT_EQ(img.height, 64);
    // The pixel is the centre of the 96 by 64 picture. The green background of 0.5 becomes 0.5 *
    // 255 = 127.5, stored as 128, so a blank or black picture can't pass.
    EXPECT_EQ(img.at(48, 32), (Pixel{255, 128, 0, 255})) << "the picture is the scene's, not an empty canvas";
}

TEST_F(HeadlessRunTest, WithoutAScreenshotNothingIsDrawn) {
    // The empty screenshot path is what asks for no picture, and then the Render hook never fires
    // while all 20 frames still step.
    ASSERT_EQ(Run(20, ""), 0);
    EXPECT_EQ(counts_.updates, 20);
    EXPECT_EQ(counts_.draws, 0);
}

}  // namespace
}  // namespace eng
