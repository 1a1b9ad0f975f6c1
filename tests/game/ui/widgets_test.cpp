/*
 * Drives four small UI widgets through simulated frames and reads back scales, texts, rects and
 * tweens. The tests hang their elements under the menu layer root, set the widget's fields, then
 * advance frames with Step, since the widgets act on frames, pointer events or being enabled. The
 * time scale and the GameData balances are reached through static calls, so tests restore the
 * scale or compare against a balance read first.
 */
#include <string>

#include "ScreenFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "foundation/progress/GameData.h"
#include "foundation/ui/TopBar.h"
#include "foundation/ui/UIButtonScaleOnTouch.h"
#include "foundation/ui/UIFlashFX.h"
#include "foundation/ui/UIScaleToFit.h"

using namespace eng;

namespace {
GameObject* Element(const std::string& name, Transform* parent, Vector2 size) {
    auto* g = GameObject::Create(name, parent);
    ui::RectOf(g)->SetSizeDelta(size);
    return g;
}
Transform* MenuRoot() { return CanvasManager::LayerRoot(eUILayer::Menu)->transform(); }
}  // namespace

TEST_F(ScreenTest, ScaleOnTouchGrowsInRealTimeOnlyForInteractableButtons) {
    auto* g = Element("button", MenuRoot(), {200, 100});
    g->AddComponent<ui::Image>();
    auto* b = g->AddComponent<ui::Button>();
    auto* s = g->AddComponent<UIButtonScaleOnTouch>();
    Time::SetTimeScale(0);  // the game is paused: still animates
    Vector2 p = ui::ScreenCenterOf(g);
    // Pointer input counts y from the top of the 1080-high screen while the UI centre counts from
    // the bottom, hence the flip: a centre at y 300 is pressed at 780.
    Input::PushPointer(Input::Pointer::Down, 0, p.x, 1080 - p.y);
    Step(6, 1.f / 64);  // 0.09 s > 0.08 s
    EXPECT_NEAR(g->transform()->localScale().x, 1.15f, 1e-4f);
    EXPECT_TRUE(s->mOnSelect);
    Input::PushPointer(Input::Pointer::Up, 0, p.x, 1080 - p.y);
    Step(6, 1.f / 64);
    EXPECT_NEAR(g->transform()->localScale().x, 1.f, 1e-4f);
    // The same press on a button that is not interactable must leave the scale at 1.
    b->interactable = false;
    Input::PushPointer(Input::Pointer::Down, 0, p.x, 1080 - p.y);
    Step(6, 1.f / 64);
    EXPECT_NEAR(g->transform()->localScale().x, 1.f, 1e-4f);
    Input::PushPointer(Input::Pointer::Up, 0, p.x, 1080 - p.y);
    Time::SetTimeScale(1);
}

TEST_F(ScreenTest, TopBarShowsBalancesOnlyWhileEnabled) {
    GameObject* tpl = Resources::LoadTemplate("UI/Widgets/TopBar");
    ASSERT_NE(tpl, nullptr);
    auto* bar = Instantiate(tpl, MenuRoot())->GetComponent<TopBar>();
    ASSERT_NE(bar, nullptr);
    // The starting balance is read rather than assumed, so the check holds for whatever the save
    // begins with.
    int gold = GameData::I()->GetSoftCurrency();
    EXPECT_EQ(bar->SoftCurrencyText->text(), std::to_string(gold));
    GameData::I()->AddSoftCurrency(25);
    EXPECT_EQ(bar->SoftCurrencyText->text(), std::to_string(gold + 25));
    bar->gameObject()->SetActive(false);
    GameData::I()->AddHardCurrency(3);
    // Read after the 3 were added, so this is the new balance, which the hidden bar must not show
    // yet.
    int dia = GameData::I()->GetHardCurrency();
    EXPECT_NE(bar->HardCurrencyText->text(), std::to_string(dia));  // hidden: not listening
    bar->gameObject()->SetActive(true);
    EXPECT_EQ(bar->HardCurrencyText->text(), std::to_string(dia));  // refreshed on enabling
}

TEST_F(ScreenTest, ScaleToFitFillsTheParentHeightAndKeepsTheWidth) {
    auto* parent = Element("parent", MenuRoot(), {300, 200});
    auto* child = Element("child", parent->transform(), {120, 50});
    auto* fit = child->AddComponent<UIScaleToFit>();
    fit->ScaleMode = eRectOption::Height;
    fit->KeepSize = eRectOption::Width;
    Step();  // Start
    EXPECT_NEAR(child->transform()->localScale().x, 1.f, 1e-5f);  // waits one frame for layouts
    Step();
    // The parent is 200 high and the child 50, so the scale becomes 200 / 50 = 4. To keep its
    // width, the child's own rect shrinks to 120 / 4 = 30.
    EXPECT_NEAR(child->transform()->localScale().x, 4.f, 1e-5f);
    EXPECT_NEAR(ui::RectOf(child)->rect().width, 30.f, 1e-4f);
    EXPECT_NEAR(ui::RectOf(child)->worldRect().width, 120.f, 1e-3f);  // looks as wide as before
    auto* other = Element("other", parent->transform(), {10, 10});
    auto* bad = other->AddComponent<UIScaleToFit>();
    bad->ScaleMode = eRectOption::Width;
    bad->Fit();
    EXPECT_NE(LogText().find("TODO"), std::string::npos);
    EXPECT_NEAR(other->transform()->localScale().x, 1.f, 1e-5f);
}

TEST_F(ScreenTest, FlashFxStartsAtOnceWithNoDelayAndStopsWhenHidden) {
    auto* item = Element("item", MenuRoot(), {200, 200});
    // Inactive while it is put together, so the widget is first enabled with its image, start
    // position and timings already set.
    item->SetActive(false);
    auto* shine = Element("UIFlashFX", item->transform(), {40, 200});
    auto* img = shine->AddComponent<ui::Image>();
    ui::RectOf(shine)->SetAnchoredPosition({-80, 0});
    auto* fx = item->AddComponent<UIFlashFX>();
    fx->DelayTime = 0;
    fx->Duration = 0.5f;
    fx->Interval = 1;
    item->SetActive(true);
    EXPECT_EQ(fx->mFXInitPos, (Vector2{-80, 0}));
    Step();  // a zero wait still takes one frame
    EXPECT_TRUE(Tweens::IsTweening(&img->color));
    Step(20);
    EXPECT_GT(ui::RectOf(shine)->anchoredPosition().x, -80.f);  // sweeping towards +80
    EXPECT_GT(img->color.a, 0.f);
    EXPECT_GT(item->transform()->localScale().x, 1.f) << "mid-pulse";
    item->SetActive(false);
    Step(40);  // the pulse under way (0.5 s in all) has ended
    int busyFrames = 0;
    for (int f = 0; f < 200; ++f) {  // three Intervals: a live routine would start three more
        Step();
        // Adds at most 1 per frame, even when both the shine and the pulse are tweening.
        busyFrames += Tweens::IsTweening(&img->color) || Tweens::IsTweening(item->transform());
    }
    EXPECT_EQ(busyFrames, 0) << "no new shine while hidden";
    EXPECT_NEAR(item->transform()->localScale().x, 1.f, 1e-4f) << "the pulse ended where it began";
    item->SetActive(true);
    Step();
    EXPECT_TRUE(Tweens::IsTweening(item->transform())) << "shown again, it starts over at once";
}
