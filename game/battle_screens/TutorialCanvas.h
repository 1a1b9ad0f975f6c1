// "UI/TutorialCanvas": the overlay both tutorials draw over the game, above every screen and the
// touch controls. It holds two highlight windows (masks), the touch blockers around the first,
// a hand per mask that shows whether to tap, drag or hold, the message box with the
// instruction, a progress line and the skip button, and a dimming layer. It has no tutorial
// logic: TutorialManager tells it what to show. One object of the start scene, kept across
// scene loads. Positions arrive as world positions (screen pixels, y up); blockers are laid
// out in the overlay's own canvas units, origin at its centre.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

enum class eTutorialInputType { None = -1, Touch = 0, Drag = 1, Hold = 2, NUM = 3 };

class TutorialCanvas : public BaseUIComp {
public:
    static constexpr float kFadeAlpha = 180.f / 255.f;
    static constexpr float kFadeInTime = 0.5f;
    static constexpr float kFadeOutTime = 0.3f;
    static constexpr float kZoomTime = 0.2f;
    static constexpr float kMaskZoomFrom = 1.5f;
    static constexpr float kMessageZoomFrom = 0.5f;

    // Template fields.
    std::vector<eng::Ref<eng::ui::Image>> Mask;
    eng::Ref<eng::ui::Graphic> FadeBG;
    std::vector<eng::Ref<eng::ui::Image>>
        IgnoreImage;  // 0 right, 1 left, 2 below, 3 above; 4-6 a second window
    std::vector<eng::Ref<eng::ui::RectTransform>> HandHolder;
    eng::Ref<eng::ui::RectTransform> MC;
    eng::Ref<eng::ui::Text> TutorialText;
    eng::Ref<eng::ui::Text> TutorialProgressText;
    eng::Ref<eng::ui::Button> SkipButton;
    // Our own additions: each mask's lit window (the target size, without the mask scale: what
    // can be touched is what is lit) and the shade that dims everything around the windows
    // while a mask shows and the menu's dimming does not.
    std::vector<eng::Ref<eng::ui::RectTransform>> MaskWindow;
    eng::Ref<eng::ui::HoleMask> MaskShade;
    float ShadeAlpha = 0.55f;

    eng::Vector2 mCanvasSize;

    int NumMask() const { return static_cast<int>(Mask.size()); }
    eng::Vector2 TutorialCanvasSize() const { return mCanvasSize; }
    // The overlay's world scale along x (screen pixels per canvas unit).
    float WorldScale() const;

    void ShowTutorial();
    void ShowFadeBG();
    void SetMessage(bool isShow, const std::string& message, eng::Vector2 pos, bool zoomFX);
    void SetMask(int maskIndex, eng::Vector2 targetPos, eng::Vector2 targetSize, bool zoomFX,
                 eng::Vector2 handPos, eTutorialInputType inputType, float maskScale);
    void DoneTutorial(const std::string& content);
    void HideTutorial();
    void HideSkipButton();
    void DisableAllMask();

    // The overlay of the run (the first one created), or null.
    static TutorialCanvas* Current();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::ui::RectTransform* Blocker(size_t i) const;
    void PlaceBlocker(size_t i, eng::Vector2 center, eng::Vector2 size);
    void HideHands();
    void HideMasks();
};
