// Default openings of the popups other parts of the game build.
#include "battle_screens/ResultPopups.h"

#include <any>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "shop/FighterMessagePopup.h"
#include "shop/FighterUnlock.h"

namespace {
// Callers reach the popups through I(), which returns the object given to Set or else gDefault.
// The suggestions, the rating request and the two offers go through PushWhenBuilt, which opens a
// popup only when its template exists; the fighter message is pushed directly.
ResultPopups gDefault;
ResultPopups* gPopups = nullptr;

// When the template is missing, the parameters are dropped together with any callback in them, so
// a declined function is not called from here.
void PushWhenBuilt(const char* path, const UIParams& params) {
    if (!eng::Resources::Exists(CanvasManager::DefaultDataPath + path)) {
        eng::log::Info("[ResultPopups] ", path, " is not in the game yet");
        return;
    }
    CanvasManager::Push(path, params);
}
}  // namespace

ResultPopups& ResultPopups::I() {
    return gPopups ? *gPopups : gDefault;
}
// The pointer is only stored, so the object must outlive its use here; passing null brings the
// default back.
void ResultPopups::Set(ResultPopups* popups) {
    gPopups = popups;
}

void ResultPopups::SuggestCharacters(const std::vector<ConfigFighterRecord*>& records) {
    UIParams params;
    // Each record becomes one parameter in the order given, so the length of the list tells how
    // many there are.
    for (ConfigFighterRecord* r : records) params.emplace_back(r);
    PushWhenBuilt(GlobalInfo::UIPopupSuggestCharacter, params);
}

void ResultPopups::AskForRating() {
    PushWhenBuilt(GlobalInfo::UIPopupRate, {});
}

std::optional<std::string> ResultPopups::DurablePackWithFighter(int id) {
    return fighter_unlock::FirstDurablePackWithFighter(id);
}

void ResultPopups::OfferPack(const std::string& packId, std::function<void()> declined) {
    PushWhenBuilt(GlobalInfo::UIPopupIAPPack, {packId, std::move(declined)});
}

void ResultPopups::OfferFighter(int id, std::function<void()> declined) {
    PushWhenBuilt(GlobalInfo::UIPopupBuyFighter, {id, std::move(declined)});
}

void ResultPopups::ShowFighterMessage(const std::string& text, int id) {
    UIParams params{std::string(), text, std::function<void()>{}};
    // The parameters carry only an empty title, the text and an empty callback, so the fighter is
    // set on the popup after the push. The cast skips this when the push yields no popup of that
    // type.
    if (auto* popup = dynamic_cast<FighterMessagePopup*>(
            CanvasManager::Push(GlobalInfo::UIPopupFighterMessage, params)))
        popup->SetCharacter(id);
}
