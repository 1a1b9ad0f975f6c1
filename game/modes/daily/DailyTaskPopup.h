// "Popup/DailyTaskPopup": one row per daily mission (progress, reward, claim), a claim once or
// doubled after a rewarded video, and, once every mission is claimed, a start-over of all
// missions after a video. Rows are made once, from the mission table, by copying the template
// row; the popup refreshes whenever the missions change while it is shown.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

// One mission row.
class DailyTaskPopup_Item : public BaseUIComp {
public:
    eng::Ref<eng::ui::Text> TaskDescription;
    eng::Ref<eng::ui::Text> PriceText;
    eng::Ref<eng::ui::Image> PriceIcon;
    eng::Ref<eng::ui::Image> ProgressBar;
    eng::Ref<eng::ui::Text> ProgressText;
    eng::Ref<eng::ui::Button> ClaimButton;
    eng::Ref<eng::ui::Text> ClaimedText;
    eng::Ref<eng::GameObject> UnClaimObject;
    int MissionId = 0;

    void Serialize(eng::Archive& ar) override;
};

class DailyTaskPopup : public BaseUIMenu {
public:
    static constexpr const char* Location = "Popup/DailyTaskPopup";
    eng::Ref<DailyTaskPopup_Item> DailyTaskItemPrefab;
    eng::Ref<eng::ui::Button> RefreshTasks;
    eng::Ref<eng::ui::Button> BackButton;
    std::vector<eng::Ref<DailyTaskPopup_Item>> mItemList;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const UIParams& initParams) override;
    void Pop() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    void UpdateUI();
    void UpdateAdsButton(bool available);
    void OnClaim(int missionId);
    static void ShowAdsDoubleReward(int missionId);
    static void ShowAdsRefreshTask();
};
