// Every screen and popup template under UI/, opened on the start scene's screen stack: each shown
// button has keyboard keys (rows of a scrolled list may go without), no key presses two buttons
// shown at once, none is bound to Escape, and Escape closes the screen or leaves it. One case per
// template, so the cases run side by side.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SideScreensFixture.h"
#include "battle_screens/BattleMenu.h"
#include "battle_screens/UIKeyButton.h"
#include "engine/ui/ScrollRect.h"

namespace fs = std::filesystem;

namespace {
// Templates under UI/ that are not screens of the stack: the HUD's touch controls and the
// tutorial overlay are loaded beside the screens, the splash leaves by itself once loaded.
const std::set<std::string> kNotStackScreens = {"TouchControls", "TutorialCanvas", "FlashScreen"};

// The lose screen leaves only with a lost battle behind it (without one it is already leaving):
// its back key is checked over a real battle by the lose screen's own tests.
const std::set<std::string> kBackNeedsABattle = {"LosePopup"};

// Buttons that are touch controls with their own keys (the fighter switch answers the tag key).
const std::set<std::pair<std::string, std::string>> kTouchControls = {
    {"BattleMenu", "ChangeCharacterButton"}};

// Screens not checked here: the pre-battle screen has no buttons and leaves at once without a
// battle to start; the debug fighter picker (a development tool) has no keys yet.
const std::set<std::string> kUncheckedScreens = {"PreBattle", "CheatNPCPopup"};

// What a screen needs to be seen as the player sees it: its init parameters, and for the HUD a
// running fight (its pause button shows only then).
struct Setup {
    UIParams params;
    std::function<void(BaseUIMenu*)> ready;
};
const std::map<std::string, Setup>& Setups() {
    static const std::map<std::string, Setup> setups = {
        {"Popup/BuyFighterPopup", {{4}, nullptr}},
        {"Popup/SpecialPackPopup", {{0}, nullptr}},
        {"BattleMenu", {{}, [](BaseUIMenu* m) { dynamic_cast<BattleMenu*>(m)->SetPauseButtonActive(true); }}},
    };
    return setups;
}

bool InScrolledList(const eng::Component* c) {
    for (eng::Transform* t = c->transform()->parent(); t; t = t->parent())
        if (t->GetComponent<eng::ui::ScrollRect>()) return true;
    return false;
}

// "Popup/PausePopup" for <root>/UI/Popup/PausePopup.json.
std::vector<std::string> ScreenTemplates() {
    fs::path ui = fs::path(eng::Resources::root()) / "UI";
    std::vector<std::string> paths;
    for (const char* dir : {"", "Popup"})
        for (auto& e : fs::directory_iterator(ui / dir)) {
            if (e.path().extension() != ".json") continue;
            std::string name = e.path().stem().string();
            if (kNotStackScreens.count(name)) continue;
            paths.push_back(*dir ? std::string(dir) + "/" + name : name);
        }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string NameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// The templates a case is made for: every one but those left unchecked.
std::vector<std::string> CheckedTemplates() {
    std::vector<std::string> paths = ScreenTemplates();
    std::erase_if(paths, [](const std::string& p) { return kUncheckedScreens.count(NameOf(p)) > 0; });
    return paths;
}
}  // namespace

TEST(ScreenTemplates, AreFoundUnderTheAssetRoot) {
    EXPECT_GT(ScreenTemplates().size(), 20u) << "templates not found under " << eng::Resources::root();
}

class ScreenKeysTest : public SideScreensTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Closes every screen opened since `before` was taken, top first.
    static void CloseAllBut(const std::map<eUILayer, std::vector<BaseUIMenu*>>& before) {
        for (int l = kUILayerCount - 1; l >= 0; --l) {
            auto layer = static_cast<eUILayer>(l);
            auto open = CanvasManager::OpenScreens(layer);
            const auto& keep = before.at(layer);
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if (std::find(keep.begin(), keep.end(), *it) == keep.end()) (*it)->Pop();
        }
        Frame();
    }
};

TEST_P(ScreenKeysTest, AnswersTheKeyboardAndTheBackKey) {
    const std::string& path = GetParam();
    const std::string name = NameOf(path);
    std::map<eUILayer, std::vector<BaseUIMenu*>> before;
    for (int l = 0; l < kUILayerCount; ++l)
        before[static_cast<eUILayer>(l)] = CanvasManager::OpenScreens(static_cast<eUILayer>(l));

    auto setup = Setups().find(path);
    BaseUIMenu* screen = CanvasManager::Push(path, setup != Setups().end() ? setup->second.params : UIParams{});
    ASSERT_NE(screen, nullptr) << "not a screen: add it to kNotStackScreens if it is loaded otherwise";
    if (setup != Setups().end() && setup->second.ready) setup->second.ready(screen);
    Seconds(2);  // past the opening animations: some buttons take back only once shown whole
    EXPECT_EQ(Top(), screen) << "it closed itself on opening";

    std::map<std::string, std::string> owner;  // key -> button
    for (auto* b : screen->gameObject()->GetComponentsInChildren<eng::ui::Button>(false)) {
        const std::string button = b->gameObject()->name();
        if (kTouchControls.count({name, button})) continue;
        auto* k = b->GetComponent<UIKeyButton>();
        if (!k || k->keys.empty()) {
            EXPECT_TRUE(InScrolledList(b)) << button << " has no key";
            continue;
        }
        for (const std::string& key : k->keys) {
            EXPECT_NE(key, "escape") << button << ": Escape is the back key";
            auto [it, fresh] = owner.emplace(key, button);
            EXPECT_TRUE(fresh) << "\"" << key << "\" presses " << it->second << " and " << button;
        }
    }

    if (kBackNeedsABattle.count(name)) return CloseAllBut(before);
    HoldBack();
    EXPECT_TRUE(Top() != screen || !Shown(screen->gameObject())) << "Escape left the screen on top";
    CloseAllBut(before);
    EXPECT_FALSE(CanvasManager::IsPopupShown()) << "a popup outlived the check";
}

INSTANTIATE_TEST_SUITE_P(Templates, ScreenKeysTest, ::testing::ValuesIn(CheckedTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string id = info.param;
                             std::replace(id.begin(), id.end(), '/', '_');
                             return id;
                         });
