// The mode rules' small world (ModesTest) with the start scene's screen stack on top: the mode
// screens open from their real templates, the screens the rules ask for open for real and are
// recorded, and the offline ad network serves rewarded videos that a test watches to the end,
// closes early or never fills.
#pragma once
#include <cmath>
#include <memory>
#include <string>

#include "ModesFixture.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdService.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "game/OfflineAds.h"
#include "modes/popups/MessagePopup.h"

class ModeScreensTest : public ModesTest {
protected:
    static constexpr float kDt = 1.f / 64.f;
    static constexpr double kVideoSeconds = 1.0;

    void SetUp() override {
        ModesTest::SetUp();
        eng::Input::ResetForTests();
        eng::ui::Display::SetSize(1920, 1080);
        eng::GameObject* canvas = eng::Resources::LoadTemplate("Managers/UICanvas");
        ASSERT_NE(canvas, nullptr);
        eng::Instantiate(canvas);
        CanvasManager::DefaultDataPath = "UI/";
        // The screens the rules ask for open for real, and are recorded.
        ProgressScreens::SetPush([this](const std::string& path, std::vector<std::any> params) {
            pushes.push_back(path);
            return CanvasManager::Push(path, params) != nullptr;
        });
    }
    void TearDown() override {
        eng::sdk::InstallAdNetwork(nullptr);
        eng::Input::ResetForTests();
        ModesTest::TearDown();
    }

    static void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt)), kDt); }

    // The start scene's ad facade over an offline network whose rewarded videos fill (or never
    // do) and last kVideoSeconds; a video is ready once this returns.
    void Videos(bool fill) {
        eng::sdk::AdNetworkOptions o;
        o.initDelay = 0;
        o.videoSeconds = kVideoSeconds;
        for (auto k :
             {eng::sdk::AdKind::Banner, eng::sdk::AdKind::Interstitial, eng::sdk::AdKind::Rewarded}) {
            o.For(k).loadSeconds = 0.1;
            o.For(k).fillRate = fill ? 1 : 0;
        }
        // A facade made on demand before (without units) gives way to the start scene's.
        for (AdsManager* old : eng::FindObjectsOfType<AdsManager>(true)) eng::Destroy(old->gameObject());
        network = std::make_shared<eng::sdk::AdNetwork>(o);
        eng::sdk::InstallAdNetwork(network);
        GameAds* ads = MakeOfflineAdsFacade();
        ASSERT_EQ(AdsManager::I(), ads);
        if (fill)
            WaitForVideo();
        else
            Run(1);
        ASSERT_EQ(ads->IsRewardAvailable(), fill);
    }
    // Runs until a video is ready (the ad loop asks for one some seconds after start or a show).
    static void WaitForVideo() {
        for (int i = 0; i < 200 && !AdsManager::I()->IsRewardAvailable(); ++i) Run(0.25f);
        ASSERT_TRUE(AdsManager::I()->IsRewardAvailable()) << "no video loaded";
    }
    // The video on screen, watched to its end or closed early.
    void EndVideo(bool watched) {
        ASSERT_TRUE(network && network->Showing()) << "no video on screen";
        Run(static_cast<float>(watched ? kVideoSeconds + 0.1 : kVideoSeconds / 3));
        ASSERT_TRUE(network->UserClose());
        Run(0.2f);
    }

    template <class T>
    static T* Open(const std::string& path) {
        return dynamic_cast<T*>(CanvasManager::Push(path));
    }
    static BaseUIMenu* Front() { return CanvasManager::GetCurrentMenu(); }
    static bool IsOpen(const std::string& path) { return CanvasManager::IsSpecificUIShown(path) != nullptr; }
    static void Tap(eng::Component* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(eng::input::ScriptedInput::Tap(c->gameObject())) << c->gameObject()->name();
        Step(1, kDt);
    }
    static void BackKey() {
        eng::Input::PushKey("Escape", true);
        Step(1, kDt);
        eng::Input::PushKey("Escape", false);
        Run(0.2f);
    }
    static bool Shown(eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // The title of the message popup in front ("" when the front screen is not one).
    static std::string FrontTitle() {
        auto* m = dynamic_cast<MessagePopup*>(Front());
        return m && m->PopupTitleText ? m->PopupTitleText->text() : "";
    }

    std::shared_ptr<eng::sdk::AdNetwork> network;
};
