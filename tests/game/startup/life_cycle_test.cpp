// Life cycle: the auto-save's timing and its battle guard, one save per interruption without a
// backup, sessions after a long absence, notifications while paused, the "Free Hero" launch.
#include "StartupFixture.h"

#include "engine/core/World.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"

namespace {

namespace notif = eng::notifications;

// A running returning-player game with the main menu shown and the first auto-save behind it.
class LifeCycle : public StartupTest {
protected:
    // Brings every test here to the same point. The save is written before Boot so that start-up
    // finds it, the menu must have been shown because the auto-save waits for it, and the last run
    // passes the first auto-save. Exactly two writes have happened by then, so a later write comes
    // from the test's own steps.
    void SetUp() override {
        StartupTest::SetUp();
        WriteSave([](GameData& gd) { gd.SetLastSelectFighter({0, 2}); });
        Boot();
        Run(0.7f);
        ASSERT_TRUE(MainMenu::HasVisitMainMenu());
        ASSERT_NE(Manager(), nullptr);
        gm = Manager();
        Run(5.0f);  // the first auto-save writes what the load repaired
        ASSERT_EQ(SavesWritten(), 2) << "the earlier run's save and the first auto-save";
    }
    static void Pause(bool p) { eng::World::Get().BroadcastPause(p); }
    static void Focus(bool f) { eng::World::Get().BroadcastFocus(f); }
    static int Gold() {
        return GameData::I()->GetSoftCurrency();
    }
    // Reads the gold from the save file, where Gold reads the live value. A missing or non-integer
    // entry gives -1, so a comparison fails with a number instead of throwing.
    int SavedGold() const {
        auto v = SavedProgress("SoftCurrency");
        return v.is_number_integer() ? v.get<int>() : -1;
    }
    GameManager* gm = nullptr;
};

TEST_F(LifeCycle, AutoSaveWritesWithinFiveSecondsOfAChange) {
    int before = SavesWritten();
    GameData::I()->AddSoftCurrency(250);
    // Just over one five-second round, so the change is saved wherever in the round it fell.
    Run(5.1f);
    EXPECT_EQ(SavedGold(), 250);
    EXPECT_EQ(SavesWritten(), before + 1);
    EXPECT_TRUE(std::filesystem::exists(BackupFile())) << "the auto-save keeps the previous file";
    Run(10.f);
    EXPECT_EQ(SavesWritten(), before + 1) << "nothing changed, nothing written";
}

TEST_F(LifeCycle, AutoSaveWaitsWhileABattleExists) {
    bool battle = true;
    // The guard reads the local flag by reference, so clearing the flag below ends the battle
    // without setting the guard again.
    GameManager::BattleExists = [&battle] { return battle; };
    GameData::I()->AddSoftCurrency(40);
    Run(12.f);
    EXPECT_NE(SavedGold(), 40);
    battle = false;
    // Far shorter than a round: the save must come from the round that was already waiting, not
    // from a new five-second wait.
    Run(0.1f);
    EXPECT_EQ(SavedGold(), 40) << "the waiting round saves as soon as the battle is gone";
}

TEST_F(LifeCycle, AutoSaveWaitsForTheMainMenu) {
    MainMenu::ResetForTests();  // as before the menu's first showing
    GameData::I()->AddSoftCurrency(60);
    Run(12.f);
    EXPECT_NE(SavedGold(), 60);
    // Showing the menu marks it as visited again, which lets the waiting round save.
    CanvasManager::Push(GlobalInfo::UIMenuMain);
    Run(0.1f);
    EXPECT_EQ(SavedGold(), 60);
}

struct Interruption {
    const char* name;
    std::vector<std::string> steps;  // "pause", "resume", "blur", "focus", "quit", "change"
    // Saves expected from the steps alone, not counting those made by SetUp.
    int writes;
};

// The value part of a test's listed name: the case's name, never its bytes (they hold pointers).
void PrintTo(const Interruption& i, std::ostream* os) {
    *os << i.name;
}

class Interruptions : public LifeCycle, public ::testing::WithParamInterface<Interruption> {};

// Plays the case's steps with no frames between them, so the auto-save's timer cannot add a write
// and each one counted comes from an interruption or a quit.
TEST_P(Interruptions, SaveOncePerInterruptionWithoutBackup) {
    // The auto-save leaves a backup file, so it is removed first. One found at the end would have
    // been made by these steps.
    std::filesystem::remove(BackupFile());
    int before = SavesWritten();
    int gold = Gold();
    for (const std::string& s : GetParam().steps) {
        if (s == "pause") Pause(true);
        if (s == "resume") Pause(false);
        if (s == "blur") Focus(false);
        if (s == "focus") Focus(true);
        if (s == "quit") eng::World::Get().BroadcastQuit();
        if (s == "change") {
            GameData::I()->AddSoftCurrency(1);
            ++gold;
        }
    }
    EXPECT_EQ(SavesWritten() - before, GetParam().writes);
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
}

// An interruption lasts until the game is back, and only its first event with something to save
// writes. In FocusLossAlone the first blur writes, the second does not because focus never
// returned, and the blur after the focus writes again: 2. In PauseWithFocusLoss the blur writes
// and the pause belongs to the same interruption, so the change between pause and resume adds
// nothing: 1.
INSTANTIATE_TEST_SUITE_P(
    LifeCycle, Interruptions,
    ::testing::Values(
        Interruption{"PauseWithFocusLoss", {"change", "blur", "pause", "change", "resume", "focus"}, 1},
        Interruption{"PauseThenFocusLoss", {"change", "pause", "blur", "focus", "resume"}, 1},
        Interruption{"TwoPauses", {"change", "pause", "resume", "change", "pause", "resume"}, 2},
        Interruption{"FocusLossAlone", {"change", "blur", "change", "blur", "focus", "change", "blur"}, 2},
        Interruption{"QuitAfterPauseWritesNoMore", {"change", "pause", "change", "quit"}, 1},
        Interruption{"QuitAlone", {"change", "quit"}, 1},
        Interruption{"NothingChanged", {"pause", "resume", "quit"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeCycle, PauseSavesTheProgressOfThatMoment) {
    GameData::I()->AddSoftCurrency(77);
    Pause(true);
    EXPECT_EQ(SavedGold(), 77);
    GameData::I()->AddSoftCurrency(1);
    // The focus loss comes while the game is still paused, so the file stays at 77 although the
    // live value is now 78.
    Focus(false);
    EXPECT_EQ(SavedGold(), 77) << "the same interruption is not written twice";
}

double gClock = 0;
double FakeClock() { return gClock; }

TEST_F(LifeCycle, AnAbsenceOfMoreThan900SecondsIsANewSession) {
    GameManager::ClockSeconds = &FakeClock;
    struct Case {
        double away;
        int sessions;
    };
    // The limit itself is not a new session: 900 seconds away gives none, 901 gives one. The short
    // absence after a long one shows that the count does not carry on from the case before.
    for (Case c : {Case{900, 0}, Case{901, 1}, Case{5, 0}, Case{3600, 1}}) {
        // Taken anew for each case, since the session number and the events add up over the loop.
        int before = GameData::I()->GetCurrentSessionNumber();
        int events = EventCount("game_session");
        // Each case starts from the same time, and only the seconds added between pause and return
        // make up the absence.
        gClock = 1e10;
        Pause(true);
        gClock += c.away;
        Pause(false);
        EXPECT_EQ(GameData::I()->GetCurrentSessionNumber() - before, c.sessions) << c.away;
        EXPECT_EQ(EventCount("game_session") - events, c.sessions) << c.away;
    }
}

TEST_F(LifeCycle, NotificationsScheduledOnPauseAndCancelledOnReturn) {
    GameData::I()->UseFreeCasino(3600);  // the free spin comes back in an hour
    Pause(true);
    auto scheduled = notif::Scheduled();
    std::vector<int> ids;
    for (auto& n : scheduled) ids.push_back(n.id);
    // The free resources of a fresh record are already available: nothing to announce.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3}));
    const std::string channel = GameManager::LocalNotificationChannelID;
    // rfind from position 0 can match only at the start, so 0 means the id begins with Korvane.
    // The next check requires something after that prefix.
    EXPECT_EQ(channel.rfind("Korvane", 0), 0u);
    EXPECT_GT(channel.size(), std::string("Korvane").size());
    for (auto& n : scheduled) {
        EXPECT_EQ(n.extra, "from_type=" + std::to_string(n.id));
        EXPECT_EQ(n.channel, channel);
        EXPECT_EQ(n.smallIcon, "notify_icon_small");
        // Only notice 0 repeats, every 86400 seconds, which is one day; the others fire once.
        EXPECT_EQ(n.repeatSeconds, n.id == 0 ? 86400.0 : 0.0);
        // Holds at whatever hour the test runs. At 23:00 the free spin due an hour later would
        // fall at midnight, and its notice must still be placed between 7:00 and 21:59.
        EXPECT_GE(n.fireLocal.Hour(), 7);
        EXPECT_LT(n.fireLocal.Hour(), 22);
    }
    // The indexes follow the id list checked above: entry 1 is id 1 and entry 2 is id 3, because
    // id 2 was not scheduled.
    EXPECT_EQ(scheduled[1].title, "Free Spin");
    EXPECT_EQ(scheduled[1].text, "Try you luck using free spin!");
    EXPECT_EQ(scheduled[2].title, "Free Hero");
    auto channels = notif::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, channel);
    EXPECT_EQ(channels[0].name, "Korvane");

    notif::Reload();  // what the record file holds
    EXPECT_EQ(notif::Scheduled().size(), 3u);
    Pause(false);
    EXPECT_TRUE(notif::Scheduled().empty());
}

TEST_F(LifeCycle, FreeHeroNoticeEndsOnceItsFighterIsGiven) {
    // With the gift already claimed, the pause must leave out id 3, which the test above finds
    // scheduled for an unclaimed one.
    GameData::I()->SetLocalPushHeroClaimed(true);
    Pause(true);
    for (auto& n : notif::Scheduled()) EXPECT_NE(n.id, 3);
}

}  // namespace
