// Start-up paths: a fresh save goes through the policy notice into the first story mission,
// a returning save lands on the main menu; the save sections' order and the notice's reports; a
// content error stops the start.
#include "StartupFixture.h"
#include "engine/app/App.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/device/Files.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ContentLoader.h"
#include "foundation/data/SafeJson.h"
#include "foundation/ui/FlashScreen.h"

namespace {
// The pre-battle screen of these tests. Init copies the game's static choices into gPreBattle at
// the moment the screen opens, so a test can check later which fighters, mode and mission the
// start-up path had set by then, and the counter shows whether the screen opened twice. Init reads
// the statics rather than its parameters, so whoever opens the screen must set them first.
class PreBattleProbe : public BaseUIMenu {
public:
    void Init(const UIParams&) override {
        ++gPreBattle.opened;
        gPreBattle.p1 = GameManager::P1FighterID;
        gPreBattle.p2 = GameManager::P2FighterID;
        gPreBattle.mode = GameData::I()->CurrentGameMode();
        // With no current mission the two mission fields keep what they held before, so they mean
        // something only when a mission was chosen.
        if (const StoryModeMission* m = StoryModeMenu::CurrentMission()) {
            gPreBattle.missionId = m->MissionID;
            gPreBattle.missionFighters = m->CharacterIds;
        }
    }
};
}  // namespace
KORVANE_COMPONENT(PreBattleProbe);

namespace {

BaseUIMenu* Shown(const std::string& id) {
    return CanvasManager::IsSpecificUIShown(id);
}

enum class CloseBy { OkButton, BackKey };
const char* Name(CloseBy c) {
    return c == CloseBy::OkButton ? "OkButton" : "BackKey";
}
// GoogleTest finds this overload by the argument's type and prints the case's name in failure
// messages instead of a bare enum value.
void PrintTo(CloseBy c, std::ostream* os) {
    *os << Name(c);
}

class FirstPlay : public StartupTest, public ::testing::WithParamInterface<CloseBy> {};

// Follows the first-play path in time: splash, main menu at 0.5 s, policy notice by 0.7 s, then a
// wait until the notice is closed. It runs once per way of closing, and both ways must lead to the
// same first mission and the same reports.
TEST_P(FirstPlay, PolicyNoticeThenFirstStoryMissionWithFighters0And2) {
    Boot();
    GameManager* gm = Manager();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->inited());
    // The pair is still {-1, -1} here, so the {0, 2} found at the end must have been set on the
    // way to the battle.
    EXPECT_EQ(GameManager::P1FighterID, (std::array<int, 2>{-1, -1}));
    ASSERT_NE(Shown("FlashScreen"), nullptr);
    EXPECT_EQ(Shown("MainMenu"), nullptr);

    // The two runs bracket the delay: at 0.4 s the menu must be absent, at 0.6 s it must be there.
    Run(0.4f);
    EXPECT_EQ(Shown("MainMenu"), nullptr) << "the main menu comes 0.5 s after the load";
    Run(0.2f);
    ASSERT_NE(Shown("MainMenu"), nullptr);
    EXPECT_NE(Shown("FlashScreen"), nullptr) << "the first-play path leaves the splash to the stack";
    Run(0.1f);
    BaseUIMenu* policy = Shown(GlobalInfo::UIPopupPolicy);
    ASSERT_NE(policy, nullptr);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), policy);
    EXPECT_FALSE(PolicyPopup::IsClosedPolicyPopup);
    EXPECT_EQ(gPreBattle.opened, 0);

    Run(1.0f);  // nothing goes on while the notice is open
    EXPECT_EQ(gPreBattle.opened, 0);
    if (GetParam() == CloseBy::OkButton) {
        auto* popup = dynamic_cast<PolicyPopup*>(policy);
        ASSERT_TRUE(popup && popup->ButtonOk);
        ASSERT_TRUE(eng::input::ScriptedInput::Tap(popup->ButtonOk->gameObject()));
    } else {
        // The key is pressed, one frame passes, then it is released. Without the frame in between
        // no update would run while the key is down.
        eng::Input::PushKey("Escape", true);
        Step(1, kDt);
        eng::Input::PushKey("Escape", false);
    }
    Run(0.1f);
    EXPECT_EQ(Shown(GlobalInfo::UIPopupPolicy), nullptr);
    EXPECT_TRUE(PolicyPopup::IsClosedPolicyPopup);

    const auto& mission0 = GlobalInfo::I()->GetConfigStoryMode().Data.at(0);
    // An ASSERT, because elements 0 and 1 are read below and a shorter list would be indexed past
    // its end.
    ASSERT_GE(mission0.CharacterIds.size(), 2u);
    ASSERT_EQ(gPreBattle.opened, 1);
    // The player's side is the fixed pair of 0 and 2, while the opponents are the first two
    // fighters of mission 0 as the story table lists them. A changed table moves only the second
    // expectation.
    EXPECT_EQ(gPreBattle.p1, (std::array<int, 2>{0, 2}));
    EXPECT_EQ(gPreBattle.p2, (std::array<int, 2>{mission0.CharacterIds[0], mission0.CharacterIds[1]}));
    EXPECT_EQ(gPreBattle.mode, GameMode::STORY);
    EXPECT_EQ(gPreBattle.missionId, 0);
    EXPECT_EQ(gPreBattle.missionFighters, mission0.CharacterIds);
    EXPECT_EQ(EventCount("ENTER_POLICY"), 1);
    EXPECT_EQ(EventCount("EXIT_POLICY"), 1);
    EXPECT_EQ(EventCount("game_session"), 1) << "the main menu's first showing counts a session";

    // Both analytics back ends heard it all; the analytics one logged in first.
    auto names = [](const eng::sdk::RecordingSink& sink) {
        std::vector<std::string> out;
        for (auto& r : sink.Events()) out.push_back(r.name);
        return out;
    };
    using V = std::vector<std::string>;
    // The session event stands between the two policy events because it is sent while the notice
    // is still open. Both lists are compared whole, so an extra, missing or reordered event fails
    // here.
    EXPECT_EQ(names(*appEventsLog_), (V{"ENTER_POLICY", "game_session", "EXIT_POLICY"}));
    EXPECT_EQ(names(*analyticsLog_), (V{"login", "ENTER_POLICY", "game_session", "EXIT_POLICY"}));
    auto app = appEventsLog_->Records();
    // Records also holds entries that are not events, such as these two, which come first. The
    // size is asserted before they are read by index.
    ASSERT_GE(app.size(), 2u);
    EXPECT_EQ(app[0].type, "init");
    EXPECT_EQ(app[1].type, "activate");
}

// The lambda gives each case its suffix, so they are listed as OkButton and BackKey instead of 0
// and 1. GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Close, FirstPlay, ::testing::Values(CloseBy::OkButton, CloseBy::BackKey),
                         [](const auto& info) { return std::string(Name(info.param)); });

// The notice is opened and closed while the analytics start-up is held back. The game must go on
// at once, and both reports must be kept and arrive in their order when the service is ready.
TEST_F(StartupTest, PolicyReportsWaitForTheAnalyticsService) {
    holdWorkers_ = true;  // the service start-up's check does not end
    Boot();
    Run(1.0f);
    ASSERT_NE(Shown(GlobalInfo::UIPopupPolicy), nullptr);
    // Closes the notice directly, with no touch or key, since the input paths have their own test.
    Shown(GlobalInfo::UIPopupPolicy)->HandleSafeChoice();
    Run(1.0f);
    EXPECT_TRUE(PolicyPopup::IsClosedPolicyPopup);
    EXPECT_EQ(gPreBattle.opened, 1) << "the first battle does not wait for analytics";
    EXPECT_EQ(EventCount("ENTER_POLICY") + EventCount("EXIT_POLICY"), 0);

    holdWorkers_ = false;
    Run(0.1f);
    std::vector<std::string> policy;
    // Other events may be released at the same time, so only the policy ones are kept for the
    // comparison of order.
    for (auto& n : EventNames())
        if (n.find("POLICY") != std::string::npos) policy.push_back(n);
    EXPECT_EQ(policy, (std::vector<std::string>{"ENTER_POLICY", "EXIT_POLICY"}));
}

TEST_F(StartupTest, ReturningSaveClosesTheSplashAndShowsTheMainMenu) {
    WriteSave([](GameData& gd) { gd.SetLastSelectFighter({4, 7}); });
    Boot();
    // Every frame shows a screen: the splash until the main menu takes its place.
    for (int i = 0; i < 40 && !Shown("MainMenu"); ++i) {
        ASSERT_NE(CanvasManager::GetCurrentMenu(), nullptr) << "an empty screen at frame " << i;
        EXPECT_NE(Shown("FlashScreen"), nullptr) << "frame " << i;
        Step(1, kDt);
    }
    // The loop above also ends after 40 frames without a menu, and this assertion tells the two
    // endings apart.
    ASSERT_NE(Shown("MainMenu"), nullptr);
    EXPECT_EQ(Shown("FlashScreen"), nullptr) << "the main menu replaces the splash";
    // Leaving the stack is not enough: the splash object itself must be gone, not just hidden.
    EXPECT_EQ(eng::FindObjectOfType<FlashScreen>(true), nullptr) << "a closed splash is destroyed";
    Run(0.6f);
    // The main menu's pack offer of a returning player's first visit is over it.
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Menu), Shown("MainMenu"));
    // Much longer than the 0.7 s within which a first play shows the notice, so a late notice or
    // battle would be caught too.
    Run(3.0f);
    EXPECT_EQ(Shown(GlobalInfo::UIPopupPolicy), nullptr);
    EXPECT_EQ(gPreBattle.opened, 0);
    // The save holds the pair {4, 7}, yet the current choice stays at -1: loading the last
    // selection does not select it for a battle.
    EXPECT_EQ(GameManager::P1FighterID, (std::array<int, 2>{-1, -1}));
}

TEST_F(StartupTest, SectionsAreSavedInStartUpOrderAndKeepWhatTheyDoNotKnow) {
    // A save from a build whose services keep more than this one knows about.
    GameData::I()->SetData("");
    GameData::I()->SetLastSelectFighter({0, 2});
    LoadGameDictionary dict;
    dict.Set("SaveGameData", safejson::Dump(GameData::I()->GetData()));
    dict.Set("ads", R"({"RemoveAds":true,"RewardAdsViewed":12})");
    dict.Set("tournament",
             R"({"SAVE_VERSION":2,"PlayerFighterIds":[4,9],"CurrentRound":2,"CurrentDifficult":2})");
    ASSERT_TRUE(SaveGameManager::I()->SaveToFile(SaveGameManager::MANDATORY_SAVE_NAME,
                                                 SaveGameManager::Serialize(dict), false));

    Boot();
    Run(0.6f);
    GameData::I()->AddSoftCurrency(5);  // something to write
    Manager()->OnApplicationQuit();
    auto sections = SavedSections();
    std::vector<std::string> keys;
    for (auto& s : sections) keys.push_back(s.first);
    // The save above was built with SaveGameData first, but the written one has it last, after the
    // services in their start-up order. The dailytask, tracking and gameiap sections were not in
    // that save and are added with their starting values.
    EXPECT_EQ(keys, (std::vector<std::string>{"ads", "tournament", "dailytask", "tracking", "gameiap",
                                              "SaveGameData"}));
    for (auto& [k, v] : sections) {
        // The false turns exceptions off: text that is not JSON gives a discarded value here
        // instead of throwing.
        auto j = nlohmann::ordered_json::parse(v, nullptr, false);
        if (k == "ads") {
            EXPECT_EQ(j, nlohmann::ordered_json::parse(R"({"RemoveAds":true,"RewardAdsViewed":12})"));
        }
        if (k == "tournament") {
            // The section went in as version 2 and comes out as version 3. Its fighters are
            // dropped, while its round number, 2, is kept.
            EXPECT_EQ(j.value("SAVE_VERSION", 0), 3);
            EXPECT_TRUE(!j.contains("PlayerFighterIds") || j["PlayerFighterIds"].empty())
                << "an older tournament is abandoned";
            EXPECT_EQ(j.value("CurrentRound", 0), 2);
        }
        if (k == "dailytask") {
            EXPECT_EQ(j.value("CurrentDay", 0), -1);
            EXPECT_EQ(j.value("DailyRewardDayChecked", 0), -1);
        }
        if (k == "gameiap") {
            EXPECT_TRUE(j.value("FirstPurchaseBonus", false));
        }
        if (k == "tracking") {
            // Compared as raw text, so the names, their order and the spacing all count.
            EXPECT_EQ(v, R"({"InterstitialViewed":0,"RewardedVideoViewed":0,"BannerClicked":0,)"
                         R"("InterstitialClicked":0,"RewardedVideoClicked":0})");
        }
    }
    // Each line must be somewhere in the log; their order among themselves is not checked.
    std::string log = LogText();
    for (const char* step :
         {"start-up: screen stack", "start-up: content tables", "start-up: save sections registered",
          "start-up: save loaded", "start-up done", "[CanvasManager] push MainMenu",
          "[CanvasManager] pop FlashScreen (destroyed)", "sections ads, tournament, dailytask"})
        EXPECT_NE(log.find(step), std::string::npos) << step;
}

}  // namespace

// A start-scene table that cannot be loaded stops the start before the save is read: the saved
// story progress is not clamped to the missing table, nothing is written, and the run ends with
// a failure.
TEST_F(StartupTest, ABrokenStoryTableStopsTheStartAndLeavesTheSave) {
    namespace fs = std::filesystem;
    WriteSave([](GameData& gd) { gd.SetStoryModeProgress(4); });
    // Makes sure the 4 really reached the file, or the comparison at the end would prove nothing.
    ASSERT_EQ(SavedProgress("StoryModeProgress"), 4);
    std::string saved;
    ASSERT_TRUE(eng::file::Read(MainFile().string(), saved).ok);
    eng::Destroy(GlobalInfo::I()->gameObject());  // the scene's own object loads the content
    Step(1, kDt);

    // The asset tree with the story table damaged.
    const std::string before = eng::Resources::root();
    const fs::path broken = dir_ / "assets";
    // Config is made as a real folder while its neighbours become links. Were Config itself a
    // link, writing the damaged table would change the real assets.
    fs::create_directories(broken / "Config");
    for (auto& e : fs::directory_iterator(before))
        if (e.path().filename() != "Config")
            fs::create_directory_symlink(e.path(), broken / e.path().filename());
    for (auto& e : fs::directory_iterator(fs::path(before) / "Config"))
        if (e.path().filename() != "ConfigStoryMode.json")
            fs::create_symlink(e.path(), broken / "Config" / e.path().filename());
    // The text is valid JSON, but Data is a string where the table of missions belongs. The start
    // must therefore stop on the field's content, which is why the expected log line names Data.
    std::ofstream(broken / "Config" / "ConfigStoryMode.json")
        << R"({"type":"ConfigStoryMode","Data":"none"})";
    content::SetAssetRoot(broken.string());

    Boot();
    Run(12.f);  // two auto-save rounds
    Manager()->OnApplicationQuit();
    // The root is put back before the first ASSERT that could leave the test early, so a failure
    // does not leave it on the damaged tree.
    content::SetAssetRoot(before);

    std::string after;
    ASSERT_TRUE(eng::file::Read(MainFile().string(), after).ok);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole save files.
    EXPECT_TRUE(after == saved) << "the save is left as it was";
    EXPECT_EQ(SavesWritten(), 1) << "only the set-up's own save";
    EXPECT_TRUE(eng::App::quitting());
    EXPECT_EQ(Count("start-up stopped: Config/ConfigStoryMode.Data"), 1) << LogText();
}
