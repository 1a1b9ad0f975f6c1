// The screen stack: opens screens by resource path on their layer, keeps closed screens
// hidden in a cache per path for reuse, closes every popup when a full screen opens, routes
// the device back key (Escape, held) to the newest screen of the highest layer at most once
// per 0.15 s of real time while the application has focus, and insets a layer for the ad
// banner. Main thread only. Screens may push or pop from inside Init: no list is held across
// a screen's own code.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/framework/Singleton.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class CanvasManager : public SingletonMono<CanvasManager> {
public:
    static BaseUIMenu* Init(const std::string& dataPath, const std::string& defaultMenuIdentifier);
    // Null (logged) when the path has no screen template.
    static BaseUIMenu* Push(const std::string& identifier, const UIParams& initParams = {});
    static bool PopSelf(BaseUIMenu* menu, bool destroy);
    static bool Pop(const std::string& identifier);
    static void PopTop(eUILayer layer);
    static void PopAllLayer(eUILayer layer);
    static BaseUIMenu* GetCurrentMenu(eUILayer topLayer);
    static BaseUIMenu* GetCurrentMenu() { return GetCurrentMenu(eUILayer::AlwaysOnTop); }
    static BaseUIMenu* IsSpecificUIShown(const std::string& identifier);
    static bool IsPopupShown();
    static void SetRenderCamera(eng::Component* camera);
    static eng::ui::Canvas* UICanvas() { return _UICanvas.get(); }
    static void SetAdsBannerSize(bool top, int height, eUILayer layer);
    static void SetAdsBannerSize(bool top, int height);
    static void SetAdsBannerSizeByRatio(bool top, float ratioByWidth);
    static void SetBannerBackgroundColor(eng::Color color);
    static void SetBannerBackgroundSprite(eng::SpritePtr sprite);

    // Open screens of a layer, oldest first (tests and tools).
    static std::vector<BaseUIMenu*> OpenScreens(eUILayer layer);
    static eng::ui::RectTransform* LayerRoot(eUILayer layer);
    static eng::ui::RectTransform* AdsRoot() { return _AdsRectTrans.get(); }

    static inline std::string DefaultDataPath;
    static constexpr float kBackKeyInterval = 0.15f;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override { mHasFocus = focused; }

    float mLastBackeyTime = -1;

private:
    static void Inset(eng::ui::RectTransform* root, bool top, int height);
    static std::vector<eng::Ref<BaseUIMenu>>* OpenList(eUILayer layer);
    static void Prune();

    static inline eng::Ref<eng::ui::Canvas> _UICanvas;
    static inline eng::Ref<eng::ui::RectTransform> _UIRectTrans;
    static inline eng::Ref<eng::ui::RectTransform> _AdsRectTrans;
    static inline std::vector<eng::Ref<eng::ui::RectTransform>> mLayerRoots;
    static inline std::map<std::string, std::vector<eng::Ref<BaseUIMenu>>> UICached;
    static inline std::vector<std::vector<eng::Ref<BaseUIMenu>>> OpenedUIStack;
    bool mHasFocus = true;
};
