// One team of the tournament bracket: its two portraits, its name, and its path through the
// bracket (the line images from its start line up to the final, cut at each match node), drawn
// as won, about to be played, lost or not reached yet.
#pragma once
#include <array>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class TournamentCharacterItem : public BaseUIComp {
public:
    static constexpr const char* NodeName = "MatchStatusIcon";
    static constexpr float LostAlpha = 0.5f;

    eng::Ref<eng::ui::Image> ItemBG;
    std::vector<eng::Ref<eng::ui::Image>> AvatarBackground;
    std::vector<eng::Ref<eng::ui::Image>> FighterAvatar;
    std::vector<eng::Ref<eng::ui::Image>> LostImage;
    eng::Ref<eng::ui::Text> FighterName;
    eng::Ref<eng::ui::Image> StartLine;
    std::array<int, 2> CharacterIds{-1, -1};
    int WinCount = 0;
    // The path cut into segments; segment d ends with the d-th match node. Built once.
    std::vector<std::vector<eng::Ref<eng::ui::Image>>> mLinkLine;

    void Awake() override;
    // Shows the team of fighters `ids`; portraits and the name are loaded only when they change.
    void SetTeam(const std::array<int, 2>& ids);
    void UpdateUI();
    void Serialize(eng::Archive& ar) override;

private:
    void BuildPath();
};
