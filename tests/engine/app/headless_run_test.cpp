// Headless runs: they end at --frames, on a quit and on SIGINT/SIGTERM (quit hooks run each
// time), write the last frame as the screenshot and fail when the run ends before the frame
// asked for, open no sound device, keep the null renderer's recording to one frame, and draw
// new random numbers unless --seed fixes them.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"

namespace fs = std::filesystem;

namespace {

// Acts at a given frame: raises a signal or quits; counts quit hooks and watches the run.
class Probe : public eng::Behaviour {
public:
    static inline int frames = 0, quits = 0, signalAt = -1, quitAt = -1, signal = SIGTERM;
    static inline size_t mostCalls = 0;
    static inline bool silent = false;
    static inline int firstDraw = -1;
    void Update() override {
        if (firstDraw < 0) firstDraw = eng::Random::Range(0, 1 << 30);
        ++frames;
        silent = eng::Audio::IsSilent();
        if (auto* r = dynamic_cast<eng::NullRenderer*>(eng::Graphics::renderer()))
            mostCalls = std::max(mostCalls, r->calls().size());
        if (frames == signalAt) ::raise(signal);
        if (frames == quitAt) eng::App::Quit();
    }
    void OnApplicationQuit() override { ++quits; }
};

struct RunCase {
    const char* name;
    int frames;         // --frames, -1 for none
    int signalAt = -1;  // raise the signal at this frame
    int signal = SIGTERM;
    int quitAt = -1;  // App::Quit at this frame
    bool screenshot = false;
    int exitCode = 0;
    int framesRun = 0;
};

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("korvane_app_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        eng::log::SetConsoleLevel(eng::log::Level::Error);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Start(const eng::AppOptions& o, int signalAt, int signal, int quitAt) {
        Probe::frames = Probe::quits = 0;
        Probe::signalAt = signalAt;
        Probe::signal = signal;
        Probe::quitAt = quitAt;
        Probe::mostCalls = 0;
        Probe::firstDraw = -1;
        eng::World::Get().ResetForTests();
        int code = eng::App::Run(o, [] {
            eng::GameObject::Create("probe")->AddComponent<Probe>();
            return true;
        });
        eng::World::Get().ResetForTests();
        return code;
    }
    eng::AppOptions Options(int frames) const {
        eng::AppOptions o;
        o.headless = true;
        o.frames = frames;
        o.dataDir = (dir_ / "data").string();
        o.width = 160;
        o.height = 90;
        return o;
    }
    fs::path dir_;
};

}  // namespace

TEST_F(HeadlessRun, EndsAtFramesOnQuitAndOnStopSignals) {
    const RunCase runs[] = {
        {"frames reached", 30, -1, SIGTERM, -1, false, 0, 30},
        {"SIGTERM", -1, 12, SIGTERM, -1, false, 0, 12},
        {"SIGINT", 500, 7, SIGINT, -1, false, 0, 7},
        {"quit", -1, -1, SIGTERM, 9, false, 0, 9},
        {"screenshot at the frame asked for", 5, -1, SIGTERM, -1, true, 0, 5},
        {"screenshot of a run that ends first", 500, -1, SIGTERM, 6, true, 1, 6},
        {"screenshot of a run stopped by a signal", 500, 4, SIGTERM, -1, true, 1, 4},
    };
    for (const RunCase& r : runs) {
        SCOPED_TRACE(r.name);
        eng::AppOptions o = Options(r.frames);
        const fs::path shot = dir_ / "shot.png";
        fs::remove(shot);
        if (r.screenshot) o.screenshot = shot.string();
        EXPECT_EQ(Start(o, r.signalAt, r.signal, r.quitAt), r.exitCode);
        EXPECT_EQ(Probe::frames, r.framesRun);
        EXPECT_EQ(Probe::quits, 1) << "every way out runs the quit hooks (the quit save)";
        EXPECT_TRUE(Probe::silent) << "a headless run opens no sound device";
        EXPECT_EQ(fs::exists(shot), r.screenshot) << "the last frame is written however the run ends";
        eng::Audio::Shutdown();
    }
    // A screenshot that cannot be written is refused before the run starts.
    eng::AppOptions o = Options(3);
    o.screenshot = (dir_ / "no-such-folder" / "shot.png").string();
    EXPECT_NE(Start(o, -1, SIGTERM, -1), 0);
    EXPECT_EQ(Probe::frames, 0);
}

TEST_F(HeadlessRun, NullRecordingStaysOneFrameAndSeedsRepeatOnlyWhenGiven) {
    EXPECT_EQ(Start(Options(600), -1, SIGTERM, -1), 0);
    EXPECT_LE(Probe::mostCalls, 2u) << "the recording holds one frame's calls";

    eng::AppOptions seeded = Options(1);
    seeded.seed = 42;
    Start(seeded, -1, SIGTERM, -1);
    const int a = Probe::firstDraw;
    Start(seeded, -1, SIGTERM, -1);
    EXPECT_EQ(Probe::firstDraw, a);
    eng::AppOptions clock = Options(1);
    std::set<int> draws;
    for (int i = 0; i < 3; ++i) {
        Start(clock, -1, SIGTERM, -1);
        draws.insert(Probe::firstDraw);
    }
    EXPECT_GT(draws.size(), 1u) << "without --seed every run draws differently";
}
