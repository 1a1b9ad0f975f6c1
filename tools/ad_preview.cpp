// Shows one ad through the game's ad facade over the real start scene and saves a screenshot, to
// look at the ad screens as a player sees them (windowed, e.g. under xvfb-run -a, or headless):
//   ad_preview --ad banner|interstitial|rewarded [--at SECONDS] --screenshot out.png [--size WxH]
// The shot is taken SECONDS (unscaled, default 1.5) after the ad went on screen.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/app/Options.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/sdk/AdService.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "menus/MainMenu.h"
#include "modes/popups/PolicyPopup.h"
#include "services/AdsManager.h"

namespace {
std::string gAd;
float gAt = 1.5f;
bool gShoot = false;

class AdPreview : public eng::Behaviour {
public:
    void Start() override { StartCoroutine(Show()); }
    static eng::Routine Show() {
        auto menu = eng::WaitUntil([] { return MainMenu::HasVisitMainMenu(); });
        co_await menu;
        CanvasManager::PopAllLayer(eUILayer::Popup);  // the first play's notice, so the menu shows
        // Through the game's facade, once its request loops have an ad of the kind ready.
        AdsManager* ads = AdsManager::I();
        if (gAd == "banner") ads->ShowBanner();
        auto ready = eng::WaitUntil([ads] {
            if (gAd == "banner") return eng::sdk::CurrentAdNetwork()->VisibleBanner().has_value();
            return gAd == "interstitial" ? ads->IsInterstitialAvailabie() : ads->IsRewardAvailable();
        });
        co_await ready;
        if (gAd == "interstitial")
            ads->ShowInterstitial([] { eng::log::Info("interstitial closed"); }, "Preview");
        if (gAd == "rewarded")
            ads->ShowRewardVideo(
                [](bool earned) { eng::log::Info("rewarded video closed, earned: ", earned); }, "Preview");
        co_await eng::WaitForSecondsRealtime(gAt);
        gShoot = true;
    }
};
}  // namespace

int main(int argc, char** argv) {
    eng::AppOptions options;
    std::string error;
    const std::vector<eng::OptionSpec> toolOptions = {
        eng::OptionSpec::OneOf("ad", "KIND", "the ad to show", {"banner", "interstitial", "rewarded"}),
        eng::OptionSpec::Text("at", "SECONDS", "seconds after the ad opens to take the shot"),
    };
    if (!eng::ParseOptions(argc, argv, options, error, toolOptions)) {
        std::fprintf(stderr, "ad_preview: %s\n", error.c_str());
        return 2;
    }
    gAd = options.Get("ad");
    if (options.Has("at")) gAt = std::strtof(options.Get("at").c_str(), nullptr);
    if ((gAd != "banner" && gAd != "interstitial" && gAd != "rewarded") || options.screenshot.empty()) {
        std::fprintf(
            stderr,
            "usage: ad_preview --ad banner|interstitial|rewarded [--at SECONDS] --screenshot out.png\n");
        return 2;
    }
    std::string out = options.screenshot;
    options.frames = -1;  // the shot is taken here when it is due (the option keeps a headless run's pixels)
    PolicyPopup::IsClosedPolicyPopup = true;
    eng::FrameHooks::Add(eng::FramePhase::EndOfFrame, 500, [out] {
        if (!gShoot) return;
        gShoot = false;
        eng::Renderer* r = eng::Graphics::renderer();
        if (!r || !eng::SaveScreenshot(*r, out))
            eng::log::Error("screenshot failed: ", out);
        else
            eng::log::Info("screenshot written: ", out);
        eng::App::Quit();
    });
    return eng::App::Run(options, [] {
        eng::SceneManager::SetBuildScenes({"Scenes/Start"});
        if (!eng::SceneManager::LoadScene(0)) return false;
        eng::GameObject* g = eng::GameObject::Create("AdPreview");
        eng::DontDestroyOnLoad(g);
        g->AddComponent<AdPreview>();
        return true;
    });
}
