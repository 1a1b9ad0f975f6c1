// The real start scene on a fresh world with a data folder of its own, a recording stand-in for
// the pre-battle screen (its launch belongs to the menus), analytics and log capture. The
// service stand-ins record in memory and their worker jobs run after each frame (on a worker
// thread of their own) unless a test holds them back.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Notifications.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/sdk/StandIns.h"
#include "engine/ui/Display.h"
#include "foundation/GameEnums.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"
#include "foundation/startup/GameManager.h"
#include "menus/MainMenu.h"
#include "modes/popups/PolicyPopup.h"
#include "modes/story/StoryModeMenu.h"
#include "services/FirebaseInstance.h"
#include "services/TrackingManager.h"
#include "support/WorldFixture.h"

// What the pre-battle screen saw when it was opened.
struct PreBattleSeen {
    int opened = 0;
    std::array<int, 2> p1{}, p2{};
    GameMode mode = GameMode::VERSUS;
    int missionId = -1;
    std::vector<int> missionFighters;
};
inline PreBattleSeen gPreBattle;

class StartupTest : public WorldTest {
protected:
    static constexpr float kDt = 1.f / 64.f;

    void SetUp() override {
        WorldTest::SetUp();
        eng::Input::ResetForTests();
        eng::ui::Display::SetSize(1920, 1080);
        UseOverlayAssets();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("korvane_startup_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::SetDataFolder(dir_.string());
        Utility::ResetCaches();
        SaveGameManager::I()->SetSaveFolder(dir_.string());
        eng::log::SetFile((dir_ / "run.log").string());
        eng::notifications::Reload();
        eng::notifications::CancelAll();
        eng::notifications::SetLaunchExtra("");
        MainMenu::ResetForTests();
        PolicyPopup::IsClosedPolicyPopup = true;
        FirebaseInstance::ResetForTests();
        workers_ = std::make_shared<eng::sdk::ManualExecutor>();
        appEventsLog_ = std::make_shared<eng::sdk::RecordingSink>();
        analyticsLog_ = std::make_shared<eng::sdk::RecordingSink>();
        auto settings = eng::sdk::ServiceSettings::Load((dir_ / eng::sdk::kSettingsFile).string());
        settings.remote.serverFile = (dir_ / eng::sdk::kRemoteFile).string();
        eng::sdk::Install(eng::sdk::Make(workers_, appEventsLog_, analyticsLog_, settings));
        GameManager::BattleExists = nullptr;
        GameManager::ClockSeconds = &Utility::GetCurrentTimeSecond;
        gPreBattle = {};
        TrackingManager::I()->EventSent.Add(
            [this](const std::string& n, const TrackingParams& p) { events_.push_back({n, p}); }, this);
    }
    void TearDown() override {
        TrackingManager::I()->EventSent.RemoveOwner(this);
        eng::sdk::Install(nullptr);
        FirebaseInstance::ResetForTests();
        eng::log::SetFile("");
        GameManager::BattleExists = nullptr;
        GameManager::ClockSeconds = &Utility::GetCurrentTimeSecond;
        WorldTest::TearDown();
        eng::Input::ResetForTests();
        std::filesystem::remove_all(dir_);
    }

    // The real asset tree with a recording "PreBattle" screen added (links, nothing copied).
    static void UseOverlayAssets() {
        static const std::string overlay = [] {
            std::filesystem::path real = eng::Resources::root();
            std::filesystem::path dir =
                std::filesystem::temp_directory_path() / ("korvane_startup_assets_" + std::to_string(::getpid()));
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir / "UI");
            for (auto& e : std::filesystem::directory_iterator(real))
                if (e.path().filename() != "UI") std::filesystem::create_directory_symlink(e.path(), dir / e.path().filename());
            for (auto& e : std::filesystem::directory_iterator(real / "UI"))
                std::filesystem::create_symlink(e.path(), dir / "UI" / e.path().filename());
            std::ofstream(dir / "UI" / "PreBattle.json")
                << R"({"name": "PreBattle", "components": [{"type": "RectTransform"}, {"type": "PreBattleProbe"}]})";
            return dir.string();
        }();
        if (eng::Resources::root() != overlay) eng::Resources::SetRoot(overlay);
    }

    // Loads the start scene, as the game executable does, and runs its first frame (the
    // start-up runs before it).
    void Boot() {
        eng::SceneManager::SetBuildScenes({"Scenes/Start"});
        ASSERT_NE(eng::SceneManager::LoadScene(0), nullptr);
        Frames(1);
    }
    void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
    // Frames, each followed by the worker jobs it left (unless held).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step(1, kDt);
            if (!holdWorkers_) workers_->RunAll();
        }
    }
    static GameManager* Manager() { return eng::FindObjectOfType<GameManager>(); }

    // A mandatory save made from a fresh record changed by `edit`, as an earlier run left it.
    void WriteSave(const std::function<void(GameData&)>& edit) {
        GameData* gd = GameData::I();
        gd->SetData("");
        edit(*gd);
        gd->RegisterSaveData();
        gd->SetDataChanged(true);
        SaveGameManager::I()->Save(true, false, false);
        ASSERT_TRUE(std::filesystem::exists(MainFile()));
    }
    std::filesystem::path MainFile() const { return dir_ / SaveGameManager::MANDATORY_SAVE_NAME; }
    std::filesystem::path BackupFile() const {
        return dir_ / (std::string("_") + SaveGameManager::MANDATORY_SAVE_NAME);
    }
    // The sections of the mandatory file on disk, in file order.
    std::vector<std::pair<std::string, std::string>> SavedSections() const {
        std::string text;
        std::vector<std::pair<std::string, std::string>> out;
        if (!SaveGameManager::I()->LoadFromFile(SaveGameManager::MANDATORY_SAVE_NAME, text, false)) return out;
        auto dict = SaveGameManager::Parse(text);
        if (dict)
            for (auto& [k, v] : *dict) out.push_back({k, v});
        return out;
    }
    // The saved progress record's member, or null when the file or member is missing.
    nlohmann::ordered_json SavedProgress(const std::string& member) const {
        for (auto& [k, v] : SavedSections())
            if (k == GameData::SAVE_KEY) {
                auto j = nlohmann::ordered_json::parse(v, nullptr, false);
                if (j.is_object() && j.contains(member)) return j[member];
            }
        return nullptr;
    }
    std::string LogText() const {
        std::ifstream f(dir_ / "run.log");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    int Count(const std::string& needle) const {
        std::string log = LogText();
        int n = 0;
        for (size_t p = log.find(needle); p != std::string::npos; p = log.find(needle, p + 1)) ++n;
        return n;
    }
    int SavesWritten() const { return Count(std::string("save written: ") + SaveGameManager::MANDATORY_SAVE_NAME); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (auto& e : events_) out.push_back(e.first);
        return out;
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (auto& e : events_) n += e.first == name;
        return n;
    }
    static std::string Param(const TrackingParams& p, const std::string& key) {
        for (auto& [k, v] : p)
            if (k == key) return eng::sdk::TextForm(v);
        return "<missing>";
    }

    std::filesystem::path dir_;
    std::vector<std::pair<std::string, TrackingParams>> events_;
    std::shared_ptr<eng::sdk::ManualExecutor> workers_;
    std::shared_ptr<eng::sdk::RecordingSink> appEventsLog_, analyticsLog_;
    bool holdWorkers_ = false;
};
