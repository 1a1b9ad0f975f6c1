// "Popup/RewardPopup": shows one granted reward (gold, diamonds or a fighter) and runs the
// caller's callback when closed. Parameters: [RewardType, amount (a fighter id for
// CHARACTER), callback or nothing].
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class RewardPopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Button> CloseButton;
    std::vector<eng::Ref<eng::GameObject>> RewardTypeObject;  // one panel per RewardType
    eng::Ref<eng::ui::Image> GoldBigIcon;
    eng::Ref<eng::ui::Image> DiamondBigIcon;
    eng::Ref<eng::ui::Image> CharacterIcon;
    std::vector<eng::Ref<eng::ui::Text>> RewardAmount;  // 0 gold, 1 diamonds
    std::vector<eng::SpritePtr> GoldSprites;            // by size of the amount
    std::vector<eng::SpritePtr> DiamondSprites;
    std::function<void()> mCallback;

    void Awake() override;
    void Init(const UIParams& parameters) override;
    void Pop() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    // Index of the big icon for an amount: 0..3 by the bounds of the kind.
    static int GoldIconIndex(int amount);
    static int DiamondIconIndex(int amount);
};
