// The HUD's bars, KI numbers, portraits, switch button, assist cool-down, damage notice and timer.
#include <cmath>

#include "HudFixture.h"
#include "battle/team/BattleInformation.h"
#include "battle_screens/UISpriteAnimation.h"
#include "engine/core/Hash.h"

using eng::ui::Image;

namespace {
float Fill(const eng::Ref<Image>& i) {
    return i ? i->fillAmount : -1.f;
}
}  // namespace

TEST_F(HudTest, DelayedBarHoldsThroughQuickHitsThenDrainsEveryFrameEvenPaused) {
    BattleMenu* hud = PushHud();
    ASSERT_NE(hud, nullptr);
    const auto& cur = hud->P1CurrentHP[0];
    const auto& delay = hud->P1DelayHP;
    // -20 % and, 0.5 s later, -10 %: the delayed bar keeps the full bar until 0.8 s after the second hit.
    hud->SetHPP1(0.8f);
    Seconds(0.5f);
    hud->SetHPP1(0.7f);
    EXPECT_FLOAT_EQ(Fill(cur), 0.7f);
    EXPECT_FLOAT_EQ(Fill(delay), 1.f);
    Seconds(0.78f);
    EXPECT_FLOAT_EQ(Fill(delay), 1.f);
    Frame(4);  // the hold ran out two frames ago: 0.001 a frame since
    EXPECT_NEAR(Fill(delay), 0.997f, 1e-5f);
    // At time scale 0 the drain goes on frame by frame.
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
    Frame(20);
    EXPECT_NEAR(Fill(delay), 0.977f, 1e-5f);
    Frame(400);
    EXPECT_FLOAT_EQ(Fill(delay), 0.7f);  // never below the current bar
    eng::Time::ClearLayer(eng::TimeLayer::Pause);

    // A heal: the current bar rises at once; the delayed bar behind it waits the hold, then
    // catches up within one frame.
    hud->SetHPP1(0.9f);
    EXPECT_FLOAT_EQ(Fill(cur), 0.9f);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(Fill(delay), 0.7f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Fill(delay), 0.9f);

    // A pause inside the hold stops the hold (game time), so nothing drains until it resumes.
    hud->SetHPP1(0.5f);
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
    Frame(200);
    EXPECT_FLOAT_EQ(Fill(delay), 0.9f);
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
    Seconds(0.85f);
    EXPECT_LT(Fill(delay), 0.9f);
    // The other side has bars of its own.
    EXPECT_FLOAT_EQ(Fill(hud->P2CurrentHP[0]), 1.f);
    EXPECT_FLOAT_EQ(Fill(hud->P2DelayHP), 1.f);
}

TEST_F(HudTest, KiNumbersAreTruncatedTowardZero) {
    BattleMenu* hud = PushHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->P1KiText->text(), "50%");  // a fresh showing, before the first KI call
    EXPECT_EQ(hud->P2KiText->text(), "50%");
    struct Case {
        float ki;
        const char* shown;
    } cases[] = {{49.99f, "49%"}, {99.9f, "99%"}, {125.f, "125%"},       {0.4f, "0%"},
                 {-0.7f, "0%"},   {NAN, "0%"},    {1e12f, "2147483647%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ki);
        hud->SetKIP1(c.ki);
        hud->SetKIP2(c.ki);
        EXPECT_EQ(hud->P1KiText->text(), c.shown);
        EXPECT_EQ(hud->P2KiText->text(), c.shown);
    }
}

TEST_F(HudTest, PortraitsNamesAndTheSwitchButtonFollowTheTeam) {
    BattleManager* m = Begin({0, 2}, {4, -1});
    ASSERT_TRUE(m);
    BattleMenu* hud = BattleMenu::Current();
    ASSERT_NE(hud, nullptr);
    auto* kai = ConfigDataManager::configFighter->GetRecord(0);
    auto* tavo = ConfigDataManager::configFighter->GetRecord(2);
    EXPECT_EQ(hud->P1Name->text(), kai->name);
    ASSERT_TRUE(hud->P1Avatar[0]->sprite);
    // Placed by the sprite: its pixel size doubled, at the clip's centre.
    EXPECT_EQ(hud->P1Avatar[0]->rectTransform()->sizeDelta(), hud->P1Avatar[0]->sprite->pixelSize() * 2.f);
    EXPECT_EQ(hud->P1Avatar[0]->rectTransform()->anchoredPosition(), eng::Vector2(0, 0));
    // A one-fighter enemy: its reserve slot is empty.
    EXPECT_FALSE(Shown(hud->P2Avatar[1].get()));
    EXPECT_TRUE(Shown(hud->P2Avatar[0].get()));
    eng::ui::Button* change = hud->ChangeCharacterButton[0].get();
    ASSERT_TRUE(Shown(change));

    // The switch button brings in the partner: name, portrait, bars and KI follow.
    m->PlayerInfo->At(1)->SetHP(m->PlayerInfo->At(1)->maxHP / 2);
    ASSERT_TRUE(Tap(change->gameObject()));
    Seconds(1.5f);
    ASSERT_EQ(m->PlayerInfo->CurrentCharacter()->CharacterId, 2);
    EXPECT_EQ(hud->P1Name->text(), tavo->name);
    EXPECT_FLOAT_EQ(hud->P1CurrentHP[0]->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(hud->P1DelayHP->fillAmount, 0.5f);
    EXPECT_EQ(hud->P1Avatar[1]->sprite, eng::LoadSprite(kai->avatar_full));  // the one who left
    EXPECT_FALSE(hud->P1Avatar[1]->grey);
    // The active fighter KO'd: the partner comes in, the one who fell waits grey, and there is
    // nobody to switch to.
    KO(m->PlayerInfo->CurrentCharacter());
    Seconds(2.f);
    ASSERT_EQ(m->PlayerInfo->CurrentCharacter()->CharacterId, 0);
    EXPECT_EQ(hud->P1Name->text(), kai->name);
    EXPECT_TRUE(hud->P1Avatar[1]->grey);
    EXPECT_FALSE(hud->P1Avatar[0]->grey);
    EXPECT_FALSE(Shown(change));
}

TEST_F(HudTest, AHudShownAgainBringsBackASlotThatWasEmpty) {
    BattleMenu* hud = PushHud({0, 2}, {4, -1});
    EXPECT_FALSE(Shown(hud->P2Avatar[1].get()));
    hud->Pop();
    hud = PushHud({1, -1}, {4, 5});
    EXPECT_TRUE(Shown(hud->P2Avatar[1].get()));
    EXPECT_FALSE(Shown(hud->P1Avatar[1].get()));
    EXPECT_FALSE(Shown(hud->ChangeCharacterButton[0].get()));  // no partner to switch to
    EXPECT_FALSE(Shown(hud->PauseButton.get()));
}

TEST_F(HudTest, AssistBannerSlidesInAndTheSideWaitsFiveSeconds) {
    BattleMenu* hud = PushHud();
    eng::ui::RectTransform* banner = hud->P1AssistObject.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(Shown(banner));
    EXPECT_TRUE(hud->IsAssistReadyP1());
    banner->SyncChain();
    float home = banner->transform()->position().x;
    hud->NotifyAssistP1(2);
    EXPECT_TRUE(Shown(banner));
    EXPECT_FALSE(hud->IsAssistReadyP1());
    EXPECT_TRUE(hud->IsAssistReadyP2());
    EXPECT_NEAR(banner->transform()->position().x,
                home - banner->size().x * CanvasManager::UICanvas()->scaleFactor(), 0.5f);
    EXPECT_EQ(hud->P1AssistAvatar->sprite,
              eng::LoadSprite(ConfigDataManager::configFighter->GetRecord(2)->avatar_full));
    EXPECT_EQ(hud->P1Avatar[1]->color, (eng::Color{0.4f, 0.4f, 0.4f, 1}));  // the reserve waits
    Seconds(0.45f);
    EXPECT_NEAR(banner->transform()->position().x, home, 0.5f);
    EXPECT_TRUE(Shown(banner));
    Seconds(0.3f);
    EXPECT_FALSE(Shown(banner));  // slid in (0.4 s), held (0.3 s), gone

    // A second banner 3 s after the first: the side is ready 5 s after the first one.
    Seconds(2.25f);
    hud->NotifyAssistP1(0);
    EXPECT_TRUE(Shown(banner));
    Seconds(1.9f);
    EXPECT_FALSE(hud->IsAssistReadyP1());
    Seconds(0.2f);
    EXPECT_TRUE(hud->IsAssistReadyP1());
    EXPECT_EQ(hud->P1Avatar[1]->color, eng::Color::white());
    // A banner while one slides: the running one ends at home first, so the new one starts from there.
    hud->NotifyAssistP2(4);
    Seconds(0.2f);
    float p2home = hud->P2AssistObject->transform()->position().x;
    hud->NotifyAssistP2(5);
    Seconds(0.45f);
    EXPECT_TRUE(Shown(hud->P2AssistObject.get()));
    EXPECT_GT(p2home, hud->P2AssistObject->transform()->position().x - 200);
    Seconds(0.3f);
    EXPECT_FALSE(Shown(hud->P2AssistObject.get()));
}

TEST_F(HudTest, DamageNoticeNamesTheModifierShrinksAwayAndRestarts) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    BattleMenu* hud = BattleMenu::Current();
    EXPECT_FALSE(Shown(hud->x2DamageNotice.get()));
    for (auto& t : hud->HPThunder) EXPECT_FALSE(Shown(t.get()));
    m->x2DamageTimeCount = 0.01f;
    Frame();
    EXPECT_EQ(m->GlobalDamageModifier(), 2.f);
    ASSERT_TRUE(Shown(hud->x2DamageNotice.get()));
    EXPECT_EQ(hud->x2DamageText->text(), "DAMAGE x2");
    Frame(2);
    EXPECT_EQ(hud->DamageText->text(), "DAMAGE x2");
    EXPECT_EQ(hud->TimerText->text(), "34");  // 35 s again, truncated
    for (auto& t : hud->HPThunder) EXPECT_TRUE(Shown(t.get()));
    Seconds(3.1f);
    float shrinking = hud->x2DamageNotice->transform()->localScale().x;
    EXPECT_LT(shrinking, 1.f);
    EXPECT_GT(shrinking, 0.f);
    Seconds(0.15f);
    EXPECT_FALSE(Shown(hud->x2DamageNotice.get()));
    for (auto& t : hud->HPThunder) EXPECT_TRUE(Shown(t.get()));  // for the rest of the battle
    // Raised again: the notice pops up at full size and stays its 3 s.
    m->x2DamageTimeCount = 0.01f;
    Frame();
    EXPECT_EQ(hud->x2DamageText->text(), "DAMAGE x3");
    EXPECT_FLOAT_EQ(hud->x2DamageNotice->transform()->localScale().x, 1.f);
    hud->Startx2DamageNotice();  // a restart while shown: full size again, 3 s from now
    Seconds(2.9f);
    EXPECT_TRUE(Shown(hud->x2DamageNotice.get()));
    EXPECT_FLOAT_EQ(hud->x2DamageNotice->transform()->localScale().x, 1.f);
}

TEST_F(HudTest, TimerShowsWholeSecondsToTheNextRaiseOrNoneWhenOff) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    BattleMenu* hud = BattleMenu::Current();
    m->x2DamageTimeCount = 10.5f;
    Frame();
    EXPECT_EQ(hud->TimerText->text(), "10");
    EXPECT_EQ(hud->DamageText->text(), "DAMAGE x1");
    m->x2DamageTimeCount = -1;  // training and the first battle: no raise
    Frame();
    EXPECT_EQ(hud->TimerText->text(), "\u221e");
}

TEST_F(HudTest, LightningFramesCycleOnGameTimeFromARandomPhase) {
    BattleMenu* hud = PushHud();
    UISpriteAnimation* a = hud->HPThunder.at(0).get();
    ASSERT_NE(a, nullptr);
    ASSERT_GE(a->SpriteList.size(), 2u);
    a->gameObject()->SetActive(true);
    int n = static_cast<int>(a->SpriteList.size());
    for (int i = 0; i < 12; ++i) {
        Frame();
        int expect = (eng::Mathf::RoundToInt(eng::Time::time() / a->SwapDelay) + a->mOffsetIndex) % n;
        EXPECT_EQ(a->mUIImage->sprite, a->SpriteList[static_cast<size_t>(expect)]);
    }
    // Held still while paused.
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
    auto shown = a->mUIImage->sprite;
    Frame(30);
    EXPECT_EQ(a->mUIImage->sprite, shown);
}
