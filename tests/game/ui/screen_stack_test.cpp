#include <unistd.h>
#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/ui/FlashScreen.h"

namespace {
std::vector<std::string> gEvents;

// A screen that records what the stack does to it.
class ProbeMenu : public BaseUIMenu {
public:
    static inline std::function<void(ProbeMenu*, const UIParams&)> onInit;
    int inits = 0, backs = 0;
    size_t lastParams = 0;
    void OnEnable() override { gEvents.push_back("show " + UIIdentifier); }
    void OnDisable() override { gEvents.push_back("hide " + UIIdentifier); }
    void Init(const UIParams& p) override {
        ++inits;
        lastParams = p.size();
        gEvents.push_back("init " + UIIdentifier);
        if (onInit) onInit(this, p);
    }
    void HandleSafeChoice() override { ++backs; }
};
KORVANE_COMPONENT(ProbeMenu);

// Screens of each layer, written to a scratch asset folder.
class StackTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        gEvents.clear();
        ProbeMenu::onInit = nullptr;
        root_ = eng::Resources::root();
        // Per process: CTest runs the cases of this suite in parallel.
        std::string dir = ::testing::TempDir() + "ui_stack_assets_" + std::to_string(::getpid());
        std::filesystem::create_directories(dir + "/UI/Popup");
        std::filesystem::create_directories(dir + "/Managers");
        std::filesystem::copy_file(root_ + "/Managers/UICanvas.json", dir + "/Managers/UICanvas.json",
                                   std::filesystem::copy_options::overwrite_existing);
        auto write = [&](const std::string& path, const char* layer) {
            std::ofstream(dir + "/UI/" + path + ".json")
                << R"({"name": ")" << path << R"(", "components": [{"type": "RectTransform"},
                   {"type": "ProbeMenu", "_UILayer": ")" << layer << "\"}]}";
        };
        write("MainMenu", "Menu");
        write("Shop", "Menu");
        write("Backdrop", "Background");
        write("Popup/A", "Popup");
        write("Popup/B", "Popup");
        write("Overlay", "AlwaysOnTop");
        eng::Resources::SetRoot(dir);
    }
    void TearDown() override {
        ProbeMenu::onInit = nullptr;
        eng::Resources::SetRoot(root_);
        ScreenTest::TearDown();
    }
    static ProbeMenu* PushProbe(const std::string& id, const UIParams& p = {}) {
        return dynamic_cast<ProbeMenu*>(CanvasManager::Push(id, p));
    }
    std::string root_;
};
}  // namespace

TEST_F(StackTest, PushReusesTheHiddenInstanceAndCallsInitAgain) {
    ProbeMenu* a = PushProbe("Popup/A", {1});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->UIIdentifier, "Popup/A");
    EXPECT_TRUE(CanvasManager::PopSelf(a, false));
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(CanvasManager::PopSelf(a, false));  // not open any more
    ProbeMenu* again = PushProbe("Popup/A", {1, 2, 3});
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->inits, 2);
    EXPECT_EQ(a->lastParams, 3u);
    // An open path pushed again makes a second instance; the look-up finds the older one.
    ProbeMenu* second = PushProbe("Popup/A");
    EXPECT_NE(second, a);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown("Popup/A"), a);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), second);
    // Screens are shown before Init and brought to the front after it.
    EXPECT_EQ(second->transform()->GetSiblingIndex(), second->transform()->parent()->childCount() - 1);
    EXPECT_EQ(gEvents.back(), "init Popup/A");
}

TEST_F(StackTest, AMenuPushHidesEveryPopupNewestFirstBeforeItsInit) {
    // A first push shows the new instance as it is made (like any instance); from then on the
    // stack's own order holds: popups hidden, screen shown, Init.
    CanvasManager::PopSelf(PushProbe("MainMenu"), false);
    PushProbe("Popup/A");
    PushProbe("Popup/B");  // a popup over a popup leaves the first one open
    EXPECT_EQ(CanvasManager::OpenScreens(eUILayer::Popup).size(), 2u);
    gEvents.clear();
    PushProbe("MainMenu");
    EXPECT_EQ(gEvents, (std::vector<std::string>{"hide Popup/B", "hide Popup/A", "show MainMenu", "init MainMenu"}));
    EXPECT_FALSE(CanvasManager::IsPopupShown());
    // Opening a full screen does not hide the one below.
    PushProbe("Shop");
    EXPECT_EQ(CanvasManager::OpenScreens(eUILayer::Menu).size(), 2u);
    CanvasManager::PopAllLayer(eUILayer::Popup);  // empty layer: nothing happens
    CanvasManager::PopAllLayer(eUILayer::Menu);
    EXPECT_TRUE(CanvasManager::OpenScreens(eUILayer::Menu).empty());
}

TEST_F(StackTest, CurrentMenuIsTheNewestOfTheHighestLayer) {
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
    ProbeMenu* back = PushProbe("Backdrop");
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), back);
    ProbeMenu* menu = PushProbe("MainMenu");
    ProbeMenu* pop = PushProbe("Popup/A");
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), pop);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Menu), menu);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(static_cast<eUILayer>(-1)), nullptr);
    // Layer roots draw in enum order under "UI", the "Ads" strip after it.
    EXPECT_EQ(pop->transform()->parent()->name(), "Popup");
    EXPECT_EQ(CanvasManager::LayerRoot(eUILayer::Popup)->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(CanvasManager::AdsRoot()->transform()->GetSiblingIndex(), 1);
}

TEST_F(StackTest, PushAndPopFromInsideInit) {
    // A screen that closes itself in Init (as the reward popup does for an unknown kind).
    ProbeMenu::onInit = [](ProbeMenu* m, const UIParams&) {
        if (m->UIIdentifier == "Popup/A") m->Pop();
    };
    ProbeMenu* a = PushProbe("Popup/A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(CanvasManager::OpenScreens(eUILayer::Popup).empty());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // A screen that opens another in Init: the other opens first, both stay open.
    ProbeMenu::onInit = [](ProbeMenu* m, const UIParams&) {
        if (m->UIIdentifier == "Popup/B") CanvasManager::Push("Overlay");
    };
    ProbeMenu* b = PushProbe("Popup/B");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_NE(CanvasManager::IsSpecificUIShown("Overlay"), nullptr);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), CanvasManager::IsSpecificUIShown("Overlay"));
}

TEST_F(StackTest, MissingTemplateFailsThePushAndChangesNothing) {
    PushProbe("MainMenu");
    EXPECT_EQ(CanvasManager::Push("NoSuchScreen"), nullptr);
    EXPECT_NE(LogText().find("NoSuchScreen"), std::string::npos);
    EXPECT_EQ(CanvasManager::OpenScreens(eUILayer::Menu).size(), 1u);
    EXPECT_EQ(CanvasManager::Pop("NoSuchScreen"), false);
}

TEST_F(StackTest, BackKeyAnswersTheFrontScreenEveryFifteenHundredthsWhileHeldAndFocused) {
    ProbeMenu* menu = PushProbe("MainMenu");
    ProbeMenu* pop = PushProbe("Popup/A");
    eng::Time::SetTimeScale(0);  // real time: works while the game is paused
    HoldBack(64);                // one second at 1/64 s per frame
    EXPECT_EQ(pop->backs, 7);
    EXPECT_EQ(menu->backs, 0);
    eng::Time::SetTimeScale(1);
    eng::World::Get().BroadcastFocus(false);
    HoldBack(32);
    EXPECT_EQ(pop->backs, 7);
    eng::World::Get().BroadcastFocus(true);
    eng::Input::SetFocus(false);  // the window lost focus
    HoldBack(32);
    EXPECT_EQ(pop->backs, 7);
    eng::Input::SetFocus(true);
    CanvasManager::PopAllLayer(eUILayer::Popup);
    CanvasManager::PopAllLayer(eUILayer::Menu);
    HoldBack(10);  // nothing open: nobody is asked
    EXPECT_EQ(menu->backs, 0);
}

TEST_F(StackTest, BannerInsetMovesOneLayerAndComesBack) {
    auto* popup = CanvasManager::LayerRoot(eUILayer::Popup);
    auto* menu = CanvasManager::LayerRoot(eUILayer::Menu);
    CanvasManager::SetAdsBannerSize(false, 70, eUILayer::Popup);
    eng::Rect r = popup->worldRect();
    EXPECT_NEAR(r.y, 70, 0.01f);
    EXPECT_NEAR(r.height, 1010, 0.01f);
    EXPECT_NEAR(menu->worldRect().height, 1080, 0.01f);
    EXPECT_NEAR(CanvasManager::AdsRoot()->worldRect().height, 70, 0.01f);
    CanvasManager::SetAdsBannerSize(false, 0, eUILayer::Popup);
    r = popup->worldRect();
    EXPECT_NEAR(r.y, 0, 0.01f);
    EXPECT_NEAR(r.height, 1080, 0.01f);
    CanvasManager::SetAdsBannerSize(true, 50, eUILayer::Popup);
    EXPECT_NEAR(popup->worldRect().yMax(), 1030, 0.01f);
}

TEST_F(ScreenTest, SplashIsDestroyedWhenItCloses) {
    BaseUIMenu* splash = CanvasManager::Init("UI/", "FlashScreen");
    ASSERT_NE(dynamic_cast<FlashScreen*>(splash), nullptr);
    // On the menu layer: a fresh save never closes it, and the first-play screens must show over it.
    EXPECT_EQ(splash->UILayer(), eUILayer::Menu);
    eng::Ref<BaseUIMenu> ref = splash;
    splash->Pop();
    EXPECT_FALSE(ref);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
}
