// The templates of the screens that end a battle: every field the code reads is bound (the
// groups the code shows and hides are where it looks for them), every button has a key and no
// two buttons of a screen share one, and at 1280x720, 1920x1080 and 2400x1080 every button and
// text lies on the screen, inside its panel, with no two buttons over each other.
#include <set>

#include "ResultFixture.h"
#include "battle_screens/BoosterPopup.h"
#include "battle_screens/UIKeyButton.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "menus/AdsMessagePopup.h"

namespace {
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}
bool Inside(const eng::Rect& r, const eng::Rect& outer) {
    const float e = 0.5f;
    return r.x >= outer.x - e && r.y >= outer.y - e && r.xMax() <= outer.xMax() + e &&
           r.yMax() <= outer.yMax() + e;
}
template <class T>
bool Bound(const std::vector<eng::Ref<T>>& v, size_t n) {
    if (v.size() != n) return false;
    for (auto& r : v)
        if (!r) return false;
    return true;
}
// Made as the screen stack makes them, without a showing (Init needs a battle).
BaseUIMenu* Make(const char* path) {
    eng::GameObject* tpl = eng::Resources::LoadTemplate(std::string(GlobalInfo::UIDefaultPath) + path);
    if (!tpl) return nullptr;
    return eng::Instantiate(tpl, CanvasManager::LayerRoot(eUILayer::Popup)->transform())
        ->GetComponent<BaseUIMenu>();
}
}  // namespace

TEST_F(ResultTest, ResultScreensBindEveryFieldTheyRead) {
    auto* lose = dynamic_cast<LosePopup*>(Make(GlobalInfo::UIPopupLose));
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(lose->ButtonMenu && lose->ButtonReborn && lose->ButtonButtonFastForward &&
                lose->AdsWaitTimeImage && lose->CountdownText && lose->Content);
    EXPECT_EQ(lose->AdsWaitTimeImage->type, eng::ui::Image::Type::Filled);
    EXPECT_EQ(lose->ButtonMenu->transform()->localScale().x, 1.f);

    auto* win = dynamic_cast<WinPopup*>(Make(GlobalInfo::UIPopupWin));
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Bound(win->AdsRewardImage, 4));
    ASSERT_TRUE(Bound(win->RewardIcon, 1));
    EXPECT_TRUE(win->ButtonNormal && win->ButtonAds && win->ButtonRequireAds && win->NormalRewardText &&
                win->AdsRewardText && win->ContentText);
    // The code shows the ad reward group as the first ad image's parent, the others under it.
    eng::Transform* group = win->AdsRewardImage[0]->transform()->parent();
    EXPECT_EQ(group->gameObject()->name(), "AdsRewardGroup");
    for (auto& img : win->AdsRewardImage) EXPECT_TRUE(img->transform()->IsChildOf(group));
    EXPECT_EQ(win->ButtonAds->transform()->parent()->gameObject()->name(), "ButtonAdsGroup");
    EXPECT_FALSE(win->ButtonRequireAds->transform()->parent()->gameObject()->activeSelf());

    auto* story = dynamic_cast<WinStoryPopup*>(Make(GlobalInfo::UIPopupWinStory));
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(Bound(story->StoryRankImage, 3));
    EXPECT_TRUE(Bound(story->CharacterAvatarObj, 4) && Bound(story->HeroBackground, 4) &&
                Bound(story->HeroImage, 4) && Bound(story->DeadIcon, 4));
    EXPECT_TRUE(Bound(story->RewardArea, 2));
    EXPECT_TRUE(Bound(story->RewardTypeObject, 6) && Bound(story->RewardImage, 6) &&
                Bound(story->RewardAmount, 6));
    for (size_t j = 0; j < 6; ++j)  // slot j = type + 3 x area
        EXPECT_TRUE(story->RewardTypeObject[j]->transform()->IsChildOf(story->RewardArea[j / 3]->transform()))
            << j;
    EXPECT_EQ(story->GoldSprites.size(), 4u);
    EXPECT_EQ(story->DiamondSprites.size(), 4u);
    for (auto& s : story->GoldSprites) EXPECT_TRUE(s);
    for (auto& s : story->DiamondSprites) EXPECT_TRUE(s);
    EXPECT_TRUE(story->ExitButton && story->AdsButton && story->TextExitButton && story->TextAdsButton &&
                story->ReplayButton && story->NextButton && story->MissionText);

    auto* booster = dynamic_cast<BoosterPopup*>(Make(GlobalInfo::UIPopupBooster));
    ASSERT_NE(booster, nullptr);
    EXPECT_TRUE(Bound(booster->RemainText, 3) && Bound(booster->ButtonText, 3) &&
                Bound(booster->UseButton, 3));
    EXPECT_TRUE(booster->BackButton && booster->NextButton);

    auto* ask = dynamic_cast<AdsMessagePopup*>(Make(GlobalInfo::UIPopupAdsMessage));
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(Bound(ask->AdsRewardImage, 3));
    EXPECT_TRUE(ask->PopupTitleText && ask->ContentText && ask->ButtonNo && ask->ButtonYes);
    EXPECT_EQ(ask->UILayer(), eUILayer::Popup);  // never closes the screen that asks
    for (auto& img : ask->AdsRewardImage)
        EXPECT_EQ(img->transform()->parent(), ask->AdsRewardImage[0]->transform()->parent());
}

TEST_F(ResultTest, ResultScreensFitEveryScreenShapeAndEveryButtonHasItsOwnKey) {
    const char* paths[] = {GlobalInfo::UIPopupLose, GlobalInfo::UIPopupWin, GlobalInfo::UIPopupWinStory,
                           GlobalInfo::UIPopupBooster, GlobalInfo::UIPopupAdsMessage};
    struct Size {
        int w, h;
    } sizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        BaseUIMenu* screen = Make(path);
        ASSERT_NE(screen, nullptr);
        std::vector<eng::ui::Button*> buttons;
        std::set<std::string> keys;
        for (auto& t : screen->gameObject()->GetComponentsInChildren<eng::ui::Button>(true)) {
            buttons.push_back(t);
            auto* k = t->GetComponent<UIKeyButton>();
            ASSERT_NE(k, nullptr) << t->gameObject()->name();
            EXPECT_FALSE(k->keys.empty()) << t->gameObject()->name();
            for (auto& key : k->keys) EXPECT_TRUE(keys.insert(key).second) << key << " twice";
        }
        EXPECT_FALSE(keys.count("escape"));  // the back key is the screen's own answer
        eng::Transform* panel = screen->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        for (const Size& sz : sizes) {
            SCOPED_TRACE(std::to_string(sz.w) + "x" + std::to_string(sz.h));
            eng::ui::Display::SetSize(sz.w, sz.h);
            eng::ui::UpdateLayout();
            eng::Rect screenRect{0, 0, static_cast<float>(sz.w), static_cast<float>(sz.h)};
            eng::Rect panelRect = eng::ui::RectOf(panel->gameObject())->worldRect();
            EXPECT_TRUE(Inside(panelRect, screenRect));
            for (size_t i = 0; i < buttons.size(); ++i) {
                eng::Rect r = eng::ui::RectOf(buttons[i]->gameObject())->worldRect();
                EXPECT_TRUE(Inside(r, panelRect)) << buttons[i]->gameObject()->name();
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    // The video question's two choices and the win screen's second video button
                    // share places with buttons shown instead of them, never at the same time.
                    if (!buttons[i]->transform()->parent()->gameObject()->activeSelf() ||
                        !buttons[j]->transform()->parent()->gameObject()->activeSelf())
                        continue;
                    EXPECT_FALSE(Overlap(r, eng::ui::RectOf(buttons[j]->gameObject())->worldRect()))
                        << buttons[i]->gameObject()->name() << " over " << buttons[j]->gameObject()->name();
                }
            }
            for (auto* t : screen->gameObject()->GetComponentsInChildren<eng::ui::Text>(true)) {
                if (!t->gameObject()->activeInHierarchy()) continue;
                EXPECT_TRUE(Inside(eng::ui::RectOf(t->gameObject())->worldRect(), panelRect))
                    << t->gameObject()->name();
            }
        }
    }
    eng::ui::Display::SetSize(1920, 1080);
}
