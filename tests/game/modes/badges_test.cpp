// Notice badges: the pulse while visible (restarting from rest after a hide), the free-money
// badge's rules, the wheel badge and the daily tasks' badge, each lit exactly while its reward
// can be taken, and polled every 2 s of game time.
#include "ModesFixture.h"
#include "engine/ui/Image.h"
#include "modes/badges/FreeMoneyNotification.h"
#include "modes/badges/NotificationEffect.h"
#include "modes/casino/CasinoNotification.h"
#include "modes/daily/DailyTaskNotification.h"

namespace {

// A power of two is exact in binary, so 64 steps add up to one second without rounding drift.
constexpr float kDt = 1.f / 64.f;

class Badges : public ModesTest {
protected:
    // A badge image on an object of its own, with `T` added while the object is inactive.
    template <class T>
    T* Badge(bool lit = true, std::function<void(T*)> setUp = nullptr) {
        // The object stays inactive until setUp has run, so the badge first wakes with its rule
        // flags and its image state in place.
        eng::GameObject* g = eng::GameObject::Create("Badge");
        g->SetActive(false);
        g->AddComponent<eng::ui::Image>()->SetEnabled(lit);
        T* badge = g->AddComponent<T>();
        if (setUp) setUp(badge);
        g->SetActive(true);
        return badge;
    }
    // Reads the image's enabled flag and not whether the object is active, so a hidden badge can
    // still be asked for its last state.
    static bool Lit(eng::Component* c) { return c->GetComponent<eng::ui::Image>()->enabled(); }
    // Adding a half rounds to the nearest step: 0.8 s is 51.2 steps and runs 51, about 0.797 s.
    static void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f), kDt); }
};

TEST_F(Badges, PulseGrowsAndShrinksWhileVisibleAndRestartsFromRest) {
    auto* pulse = Badge<NotificationEffect>();
    eng::Transform* t = pulse->transform();
    // The scale goes from 1 to 1.2 in 0.8 s and back in another 0.8 s. The times are absolute, so
    // the loop runs the difference to the previous sample; the tolerance of 0.01 covers the
    // rounding to whole steps.
    struct Sample {
        float at;
        float scale;
    } samples[] = {{0.8f, 1.2f}, {1.6f, 1.f}, {2.4f, 1.2f}, {3.2f, 1.f}};
    float now = 0;
    EXPECT_FLOAT_EQ(t->localScale().x, 1.f);
    for (const Sample& s : samples) {
        Run(s.at - now);
        now = s.at;
        EXPECT_NEAR(t->localScale().x, s.scale, 0.01f) << s.at;
    }
    // From rest at 3.2 s, 0.4 s more is halfway up, so the hide below catches the pulse between
    // its two ends.
    Run(0.4f);
    float mid = t->localScale().x;
    EXPECT_GT(mid, 1.05f);
    pulse->gameObject()->SetActive(false);
    Run(0.5f);
    EXPECT_FLOAT_EQ(t->localScale().x, mid) << "stopped where it was";
    pulse->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.f) << "shown again: from rest";
    Run(0.8f);
    EXPECT_NEAR(t->localScale().x, 1.2f, 0.01f);
}

TEST_F(Badges, FreeMoneyBadgeFollowsTheRulesItWatches) {
    // The badge is lit when gold is ready and its rule is on, or diamonds are ready and their rule
    // is on. In the third row gold is ready, but just the diamond rule is on, so it stays dark.
    struct Case {
        bool goldReady, diamondReady, goldRule, diamondRule, lit;
    } cases[] = {
        {true, false, true, true, true},   {true, false, true, false, true},
        {true, false, false, true, false}, {false, true, true, true, true},
        {false, true, false, true, true},  {false, true, true, false, false},
        {false, false, true, true, false}, {true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goldReady << c.diamondReady << c.goldRule << c.diamondRule);
        // The argument is the wait in seconds: 0 makes the gold ready now, 3600 an hour from now.
        GameData::I()->UseFreeGold(c.goldReady ? 0 : 3600);
        GameData::I()->UseFreeDiamond(c.diamondReady ? 0 : 3600);
        // Starts in the opposite state, so a badge that did not look at once would fail.
        auto* badge = Badge<FreeMoneyNotification>(!c.lit, [&](FreeMoneyNotification* b) {
            b->GoldNotice = c.goldRule;
            b->DiamondNotice = c.diamondRule;
        });
        EXPECT_EQ(Lit(badge), c.lit) << "at once when shown";
    }
    // With both rules off the badge keeps what its template says.
    for (bool templated : {true, false}) {
        auto* badge = Badge<FreeMoneyNotification>(
            templated, [](FreeMoneyNotification* b) { b->GoldNotice = b->DiamondNotice = false; });
        // Longer than the 2 s poll, so a poll that touched the image would show.
        Run(2.5f);
        EXPECT_EQ(Lit(badge), templated);
    }
}

TEST_F(Badges, FreeMoneyBadgeGoesOffAtTheNextPollAndLooksAgainWhenShown) {
    GameData::I()->UseFreeGold(3600);
    GameData::I()->UseFreeDiamond(0);
    // With the gold rule off, the diamonds alone decide.
    auto* badge =
        Badge<FreeMoneyNotification>(false, [](FreeMoneyNotification* b) { b->GoldNotice = false; });
    EXPECT_TRUE(Lit(badge));
    Run(0.5f);
    GameData::I()->UseFreeDiamond(36000);  // the player takes the free diamonds
    // 0.5 s and 1.3 s make about 1.8 s, just short of the 2 s poll; the 0.3 s that follow carry
    // the clock past it.
    Run(1.3f);
    EXPECT_TRUE(Lit(badge)) << "until the next poll";
    Run(0.3f);
    EXPECT_FALSE(Lit(badge)) << "within 2 s";
    badge->gameObject()->SetActive(false);
    GameData::I()->UseFreeDiamond(0);
    // Time for two polls, had the hidden badge still been polling.
    Run(5);
    EXPECT_FALSE(Lit(badge)) << "hidden: keeps its last poll";
    badge->gameObject()->SetActive(true);
    EXPECT_TRUE(Lit(badge)) << "shown: a new first poll at once";
}

TEST_F(Badges, WheelBadgeIsLitWhileTheFreeSpinIsReady) {
    auto* badge = Badge<CasinoNotification>(false);
    EXPECT_TRUE(Lit(badge)) << "a fresh save has its free spin";
    GameData::I()->UseFreeCasino(CasinoRules::FreeCooldownTime);
    // Still short of the poll at 2 s, so the badge shows its old state; the next 0.6 s pass it.
    Run(1.5f);
    EXPECT_TRUE(Lit(badge));
    Run(0.6f);
    EXPECT_FALSE(Lit(badge));
    GameData::I()->UseFreeCasino(0);  // the four hours are over
    Run(2.1f);
    EXPECT_TRUE(Lit(badge));
}

// This badge switches its whole object on and off. No time is run between the changes and the
// checks, so it has to answer the mission events at once, and also while its object is inactive.
TEST_F(Badges, TaskBadgeShowsWhileSomeMissionCanBeClaimed) {
    auto* badge = Badge<DailyTaskNotification>();
    eng::GameObject* g = badge->gameObject();
    EXPECT_FALSE(g->activeSelf()) << "nothing to claim on a fresh day";
    daily->UpdateMissionProgress(4, 1);
    EXPECT_TRUE(g->activeSelf());
    daily->UpdateMissionProgress(1, 3);
    daily->ClaimMisson(4, 1);
    EXPECT_TRUE(g->activeSelf()) << "mission 1 still waits";
    daily->ClaimMisson(1, 1);
    EXPECT_FALSE(g->activeSelf()) << "the last claimable one was claimed";
    daily->UpdateMissionProgress(5, 1);  // two claims and one more: mission 5 reaches 3
    EXPECT_TRUE(g->activeSelf());
    daily->ResetDailyMission();
    EXPECT_FALSE(g->activeSelf());
    eng::Destroy(g);
    // A frame is run after the destroy, so that the mission event below comes when the badge is
    // gone.
    Step(1, kDt);
    daily->UpdateMissionProgress(4, 1);  // a destroyed badge listens no more
}

}  // namespace
