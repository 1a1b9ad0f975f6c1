// Tournament bracket team.
#include "modes/tournament/TournamentCharacterItem.h"

#include "battle_screens/HudDisplay.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "modes/tournament/TournamentManager.h"

// Draws a bracket team from the ids given to SetTeam, its WinCount and the manager's current
// round. The first UpdateUI gathers the path by climbing from the start line through its parents,
// and each UpdateUI then colours it. WinCount has to be set before UpdateUI, because comparing it
// with the current round decides whether the team is still in play.
KORVANE_COMPONENT(TournamentCharacterItem);

namespace {
eng::ui::Image* ImageOf(eng::Transform* t) {
    return t ? t->gameObject()->GetComponent<eng::ui::Image>() : nullptr;
}
}  // namespace

void TournamentCharacterItem::Awake() {
    // A team has two fighters, so the frames around further backgrounds are switched off.
    for (size_t i = 0; i < AvatarBackground.size(); ++i)
        if (eng::ui::Image* bg = AvatarBackground[i].get())
            if (eng::Transform* p = bg->transform()->parent()) p->gameObject()->SetActive(i < 2);
    CharacterIds = {-1, -1};
}

void TournamentCharacterItem::SetTeam(const std::array<int, 2>& ids) {
    for (size_t k = 0; k < 2; ++k) {
        if (CharacterIds[k] == ids[k]) continue;
        CharacterIds[k] = ids[k];
        // A negative id or a table that is not loaded gives no record, which hides the portrait
        // and, in slot 0, blanks the name.
        const ConfigFighterRecord* rec = ConfigDataManager::configFighter && ids[k] >= 0
                                             ? ConfigDataManager::configFighter->GetRecord(ids[k])
                                             : nullptr;
        eng::ui::Image* avatar = k < FighterAvatar.size() ? FighterAvatar[k].get() : nullptr;
        if (avatar) {
            avatar->gameObject()->SetActive(rec != nullptr);
            if (rec) PlacePortrait(avatar, *rec, 0.8f);
        }
        if (k < AvatarBackground.size())
            if (eng::ui::Image* bg = AvatarBackground[k].get(); bg && rec && rec->HasBackgroundColor())
                bg->color = rec->BackgroundColor();
        // The team goes by its first fighter's name.
        if (k == 0)
            if (eng::ui::Text* name = FighterName.get()) name->SetText(rec ? rec->name : "");
    }
}

void TournamentCharacterItem::BuildPath() {
    std::vector<eng::Ref<eng::ui::Image>> segment;
    eng::ui::Image* start = StartLine.get();
    // The climb ends at the first ancestor without an image. A node found under a line closes the
    // segment so far, and that line opens the next one: for start A and parent B holding node N,
    // the segments are {A, N} and {B}.
    for (eng::Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
        eng::ui::Image* own = ImageOf(t);
        if (!own) break;
        for (int c = t->childCount() - 1; c >= 0; --c) {
            eng::Transform* child = t->GetChild(c);
            if (child->gameObject()->name() != NodeName) continue;
            if (eng::ui::Image* node = ImageOf(child)) segment.push_back(node);
            mLinkLine.push_back(std::move(segment));
            // A moved-from vector has no promised content, so it is cleared before reuse.
            segment.clear();
            break;
        }
        segment.push_back(own);
    }
    // Added even when empty, so mLinkLine is never empty afterwards and UpdateUI does not build
    // the path twice.
    mLinkLine.push_back(std::move(segment));
}

void TournamentCharacterItem::UpdateUI() {
    if (mLinkLine.empty()) BuildPath();
    GlobalInfo* info = GlobalInfo::I();
    int current = TournamentManager::I()->CurrentRound();
    int w = WinCount;
    bool inPlay = current == w;
    for (auto* list : {&FighterAvatar, &AvatarBackground})
        for (auto& img : *list)
            if (eng::ui::Image* i = img.get()) i->grey = !inPlay;
    for (auto& img : LostImage)
        if (eng::ui::Image* i = img.get()) i->gameObject()->SetActive(!inPlay);
    if (eng::ui::Image* bg = ItemBG.get()) bg->color.a = inPlay ? 1.f : LostAlpha;

    const auto& status = info->TournamentNodeStatus;
    auto node = [&status](size_t i) { return i < status.size() ? eng::LoadSprite(status[i]) : nullptr; };
    // A team with w wins has reached segments 0 to w; later ones keep the look of the layout.
    for (size_t d = 0; d < mLinkLine.size() && static_cast<int>(d) <= w; ++d) {
        auto& segment = mLinkLine[d];
        for (size_t k = 0; k < segment.size(); ++k) {
            eng::ui::Image* img = segment[k].get();
            if (!img) continue;
            // Every image but the last of a segment is a line and takes the win colour; the last
            // one gets a status sprite instead.
            if (k + 1 < segment.size()) {
                img->color = info->TournamentWinColor;
                continue;
            }
            // With w = 1 and current round 2, segment 0 gets status 1 and segment 1, the lost
            // match, status 2. With both at 1 the team is still in play and both segments get
            // status 1.
            bool won = static_cast<int>(d) < w || (static_cast<int>(d) == w && w == current);
            if (eng::SpritePtr s = node(won ? 1 : 2)) img->sprite = s;
        }
    }
}

void TournamentCharacterItem::Serialize(eng::Archive& ar) {
    ar("ItemBG", ItemBG)("AvatarBackground", AvatarBackground)("FighterAvatar", FighterAvatar)(
        "LostImage", LostImage)("FighterName", FighterName)("StartLine", StartLine);
}
