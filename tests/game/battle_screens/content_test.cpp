// The battle screens' content: every field of the HUD and the popups bound, the effect clips
// with the states the code plays, the counters' displays active in the template, the touch
// controls the tutorial looks for, and a layout that fits 1280x720, 1920x1080 and 2400x1080
// with nothing off screen, the top bar's parts apart and no HUD part over a touch control.
#include <vector>

#include "HudFixture.h"
#include "battle_screens/ControlPopup.h"
#include "battle_screens/HitCountEffect.h"
#include "battle_screens/UISpriteAnimation.h"
#include "engine/anim/AnimatorData.h"
#include "engine/input/TouchButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "foundation/framework/Extensions.h"

namespace {
// Checks the battle HUD, its popups and the touch controls as they are built from their templates,
// with no mocked layout. One test walks the bound fields and the animator data, one checks that a
// popup covers the touch controls, and one lays the screen out at several sizes and compares
// rectangles. The geometry helpers here serve that last test, which works in screen pixels and
// changes the global display size, so it has to put the size back at the end.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge don't overlap: one from
    // x 0 to 10 and one from 10 to 20 fail on 10 < 10.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
bool Inside(const eng::Rect& r, float w, float h) {
    // Half a pixel of slack absorbs rounding in the layout. On a screen 1280 wide, a right edge at
    // 1280.4 passes and one at 1280.6 fails.
    const float e = 0.5f;
    return r.x >= -e && r.y >= -e && r.xMax() <= w + e && r.yMax() <= h + e;
}
eng::Rect RectOfPath(eng::GameObject* root, const char* path) {
    eng::Transform* t = root->transform()->Find(path);
    return t ? eng::ui::RectOf(t->gameObject())->worldRect() : eng::Rect{};
}
}  // namespace

TEST_F(HudTest, HudAndPopupsHaveEveryFieldAndEveryClipTheyPlay) {
    BattleMenu* hud = PushHud();
    ASSERT_NE(hud, nullptr);
    // Each side has two avatars, and both sides follow the same nesting below their slot group.
    for (auto* list : {&hud->P1Avatar, &hud->P2Avatar}) {
        ASSERT_EQ(list->size(), 2u);
        for (auto& a : *list) {
            ASSERT_TRUE(a);
            // The slot group is the third parent, and shown.
            eng::Transform* slot = a->transform()->parent()->parent()->parent();
            EXPECT_NE(slot->gameObject()->name().find("Slot"), std::string::npos)
                << slot->gameObject()->name();
            EXPECT_TRUE(slot->gameObject()->activeSelf());
        }
    }
    // The fields have different types, so they are cast to plain pointers to fit in one list. A
    // failure here doesn't name the field.
    for (const void* f :
         {(const void*)hud->P1DelayHP.get(), (const void*)hud->P2DelayHP.get(),
          (const void*)hud->P1Name.get(), (const void*)hud->P2Name.get(), (const void*)hud->P1KiText.get(),
          (const void*)hud->P2KiText.get(), (const void*)hud->P1KiBar.get(), (const void*)hud->P2KiBar.get(),
          (const void*)hud->P1AssistObject.get(), (const void*)hud->P2AssistObject.get(),
          (const void*)hud->P1AssistAvatar.get(), (const void*)hud->P2AssistAvatar.get(),
          (const void*)hud->PauseButton.get(), (const void*)hud->x2DamageNotice.get(),
          (const void*)hud->x2DamageText.get(), (const void*)hud->TimerText.get(),
          (const void*)hud->DamageText.get()})
        EXPECT_NE(f, nullptr);
    ASSERT_EQ(hud->P1CurrentHP.size(), 1u);
    ASSERT_EQ(hud->P2CurrentHP.size(), 1u);
    EXPECT_EQ(hud->P2CurrentHP[0]->fillOrigin, 1);  // the computer's bar empties towards the middle
    ASSERT_EQ(hud->HPThunder.size(), 2u);
    for (auto& t : hud->HPThunder) EXPECT_TRUE(t && !t->SpriteList.empty());
    ASSERT_EQ(hud->ChangeCharacterButton.size(), 1u);
    EXPECT_EQ(hud->ChangeCharacterButton[0]->gameObject()->name(), "ChangeCharacterButton");
    // A search by name must reach this very button. Another object with the same name found
    // earlier in the tree would be returned in its place.
    EXPECT_EQ(TranformExtensions::FindDeepChild(hud->transform(), "ChangeCharacterButton"),
              hud->ChangeCharacterButton[0]->transform());

    // Pairs an animator with the states its controller must contain. A state renamed in the
    // content has to be renamed here too.
    struct Effect {
        eng::Animator* animator;
        std::vector<const char*> states;
    } effects[] = {{hud->VFX_Fight.get(), {"VFX Fight 3"}},
                   {hud->VFX_KO.get(), {"VFX_K_O_UI"}},
                   {hud->VFX_Win.get(), {"VFX_YouWin_UI"}},
                   {hud->VFX_Lose.get(), {"VFX_YouLose_UI"}},
                   {hud->HitCounts.at(0)->EffectAnimator.get(), {"anim_01", "anim_02"}},
                   {hud->HitCounts.at(1)->EffectAnimator.get(), {"anim_01", "anim_02"}},
                   {hud->x2DamageNotice.get(), {"idle"}}};
    for (const Effect& e : effects) {
        ASSERT_NE(e.animator, nullptr);
        // The controller's data is loaded by the name set on the animator, so this checks the
        // content itself without playing a clip.
        auto data = eng::anim::LoadAnimatorController(e.animator->controller);
        ASSERT_TRUE(data) << e.animator->controller;
        for (const char* s : e.states) {
            int i = data->FindState(s);
            // A negative index means that the state is missing. The test has to stop there,
            // because the index is used to read the state below.
            ASSERT_GE(i, 0) << e.animator->controller << ": " << s;
            EXPECT_GT(data->states[static_cast<size_t>(i)].clip.length, 0.f) << s;
            // Every curve reaches an object below the animator.
            for (auto& c : data->states[static_cast<size_t>(i)].clip.curves)
                EXPECT_TRUE(c.path.empty() || e.animator->transform()->Find(c.path)) << s << ": " << c.path;
        }
    }
    for (auto& h : hud->HitCounts) EXPECT_TRUE(h->NUMBER_01 && h->NUMBER_02);
    // The counters' displays are active in the template (their first check hides them).
    eng::GameObject* tpl = eng::Resources::LoadTemplate("UI/BattleMenu");
    // The template is examined and not the HUD pushed above, whose displays may already have been
    // hidden by that first check.
    ASSERT_NE(tpl, nullptr);
    for (const char* d : {"HitCount0Display", "HitCount1Display"})
        EXPECT_TRUE(tpl->transform()->Find(d)->gameObject()->activeSelf()) << d;

    auto* pause = dynamic_cast<PausePopup*>(CanvasManager::Push(GlobalInfo::UIPopupPause));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->ButtonResume && pause->ButtonHelp && pause->ButtonExit);
    auto* help = dynamic_cast<ControlPopup*>(CanvasManager::Push(GlobalInfo::UIPopupControl));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->BackButton);
    // Help was pushed over the pause popup, so closing it must bring the pause popup back to the
    // top.
    ASSERT_TRUE(Tap(help->BackButton->gameObject()));
    EXPECT_EQ(Top(), pause);
}

TEST_F(HudTest, BattleSceneHoldsTheTouchControlsUnderThePopups) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    auto* panel = eng::FindObjectOfType<eng::input::TouchControlPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->shown());  // shown with the fight
    for (const char* name : {"DynamicRegion", "Joystick-0", "ATK-Button", "BLOCK-Button", "CHARGE-Button",
                             "KI-Button", "ULTIMATE-Button", "ASSIST-ULTIMATE-Button", "TELEPORT-Button"})
        EXPECT_NE(TranformExtensions::FindDeepChild(panel->transform(), name), nullptr) << name;
    for (auto* b : eng::input::TouchButton::All()) {
        // This control is exempt from the naming rule. For the others the object's name follows
        // from the control, so "ATK" must sit on "ATK-Button".
        if (b->control == "SCREEN_TAB") continue;
        EXPECT_EQ(b->gameObject()->name(), b->control + "-Button");
    }
    // Drawn and hit below the screen stack's canvas: a popup's blocker covers the controls.
    auto* touchCanvas = panel->gameObject()->GetComponentInParent<eng::ui::Canvas>(true);
    ASSERT_NE(touchCanvas, nullptr);
    // A lower sorting order puts the touch canvas beneath the popups, which the raycast further
    // down relies on.
    EXPECT_LT(touchCanvas->sortingOrder, CanvasManager::UICanvas()->sortingOrder);
    // Pausing through the HUD's own button opens a popup over the running battle.
    ASSERT_TRUE(eng::input::ScriptedInput::TapPath("UICanvas(Clone)/UI/Menu/BattleMenu(Clone)/PauseButton"));
    Frame();
    // Bring the rectangles up to date before the raycast, which depends on where things now lie.
    eng::ui::UpdateLayout();
    eng::GameObject* atk = TranformExtensions::FindDeepChild(panel->transform(), "ATK-Button")->gameObject();
    // Aim at the centre of the attack button, a spot the control would take if nothing covered it.
    // The topmost graphic there must be the popup's blocker.
    eng::ui::Graphic* top = eng::ui::RaycastTop(eng::ui::ScreenCenterOf(atk));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject()->name(), "Blocker");
}

TEST_F(HudTest, LayoutFitsEveryScreenShapeWithoutCoveringTheControls) {
    BattleManager* m = Begin({0, 2}, {4, 5});
    ASSERT_TRUE(m);
    BattleMenu* hud = BattleMenu::Current();
    auto* panel = eng::FindObjectOfType<eng::input::TouchControlPanel>();
    ASSERT_TRUE(hud && panel);
    // Both assist banners, both hit counters and the damage notice are brought up together, so the
    // layout is measured at its most crowded.
    hud->NotifyAssistP1(2);
    hud->NotifyAssistP2(4);
    Seconds(0.5f);  // the banners at home
    hud->OnHitCount(true);
    hud->OnHitCount(false);
    hud->Startx2DamageNotice();
    struct Size {
        int w, h;
    } sizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {2340, 1080}};
    for (const Size& sz : sizes) {
        SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
        // No frame runs between the change of size and the measuring, so the layout is updated by
        // hand. Without that, the rectangles would still belong to the previous size.
        eng::ui::Display::SetSize(sz.w, sz.h);
        eng::ui::UpdateLayout();
        eng::GameObject* root = hud->gameObject();
        const char* parts[] = {
            "P1Panel/P1Slot0",        "P1Panel/P1HPBar",        "P1Panel/P1Slot1", "P1Panel/P1KiText",
            "P1Panel/P1AssistObject", "P2Panel/P2Slot0",        "P2Panel/P2HPBar", "P2Panel/P2Slot1",
            "P2Panel/P2KiText",       "P2Panel/P2AssistObject", "Timer",           "PauseButton",
            "HitCount0Display",       "HitCount1Display",       "x2DamageNotice"};
        // Filled in the order of parts, so that an index into one names the entry in the other
        // when an overlap is reported.
        std::vector<eng::Rect> hudRects;
        for (const char* p : parts) {
            eng::Rect r = RectOfPath(root, p);
            EXPECT_TRUE(Inside(r, static_cast<float>(sz.w), static_cast<float>(sz.h))) << p;
            hudRects.push_back(r);
        }
        // The two halves of the top bar and the timer keep apart.
        eng::Rect p1hp = RectOfPath(root, "P1Panel/P1HPBar"), p2hp = RectOfPath(root, "P2Panel/P2HPBar");
        // The second slots count as part of the top bar, next to the health bars.
        eng::Rect p1res = RectOfPath(root, "P1Panel/P1Slot1"), p2res = RectOfPath(root, "P2Panel/P2Slot1");
        eng::Rect timer = RectOfPath(root, "Timer");
        for (const eng::Rect& r : {p1hp, p1res})
            EXPECT_FALSE(Overlap(r, timer) || Overlap(r, p2hp) || Overlap(r, p2res));
        // The pairs between the two sides were compared in the loop above, so only the timer is
        // left for this side.
        for (const eng::Rect& r : {p2hp, p2res}) EXPECT_FALSE(Overlap(r, timer));
        // The banners, the counters under them and the notice under the pause button keep apart.
        eng::Rect pause = RectOfPath(root, "PauseButton"), notice = RectOfPath(root, "x2DamageNotice");
        // The notice has two neighbours to keep clear of, the pause button and the timer.
        EXPECT_FALSE(Overlap(notice, pause));
        EXPECT_FALSE(Overlap(notice, timer));
        for (const char* b : {"P1Panel/P1AssistObject", "P2Panel/P2AssistObject"})
            for (const char* c : {"HitCount0Display", "HitCount1Display"})
                EXPECT_FALSE(Overlap(RectOfPath(root, b), RectOfPath(root, c))) << b << " over " << c;
        // No HUD part over a touch control.
        for (eng::Transform* t : panel->transform()->children()) {
            // The screen tap area is left out, both from the bounds check and from the overlap
            // check.
            if (t->gameObject()->name() == "ScreenTap") continue;
            std::vector<eng::Transform*> controls{t};
            // For the dynamic region the joystick inside it is measured and not the region itself,
            // so HUD parts may lie over the region as long as they keep off the stick.
            if (t->gameObject()->name() == "DynamicRegion") controls = {t->Find("Joystick-0")};
            for (eng::Transform* c : controls) {
                // Controls and HUD parts live on different canvases, and their world rectangles
                // are what makes them comparable.
                eng::Rect cr = eng::ui::RectOf(c->gameObject())->worldRect();
                EXPECT_TRUE(Inside(cr, static_cast<float>(sz.w), static_cast<float>(sz.h)))
                    << c->gameObject()->name();
                for (size_t i = 0; i < hudRects.size(); ++i)
                    EXPECT_FALSE(Overlap(cr, hudRects[i]))
                        << c->gameObject()->name() << " under " << parts[i];
            }
        }
    }
    // The display size is shared by whatever runs next. The loop above uses only EXPECT checks, so
    // this line is reached even when one fails; an ASSERT added there would return early and skip
    // it.
    eng::ui::Display::SetSize(1920, 1080);
}
