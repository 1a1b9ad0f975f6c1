// What follows a shown win reward: the rate prompt or the trial-fighter promo.
#include "battle_screens/ResultPopups.h"
#include "battle_screens/WinPopup.h"
#include "engine/core/GameObject.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"
#include "modes/daily/DailyTaskManager.h"

void WinPopup::RateOrPromo() {
    GameData* game = GameData::I();
    int w = game->GetWinCount();
    if (!game->RateStatus() && w >= 1 && w <= 9 && w % 3 == 0)
        ResultPopups::I().AskForRating();
    else
        CheckFreeTryPromo();
}

void WinPopup::CheckFreeTryPromo() {
    GameData* game = GameData::I();
    auto& table = ConfigDataManager::configFighter;
    int trial = -1, candidate = -1;
    std::optional<std::string> pack;
    for (int id : GameManager::P1FighterID) {
        // An empty slot or an unknown id is no trial fighter (and must not reach the save).
        ConfigFighterRecord* rec = id >= 0 && table ? table->GetRecord(id) : nullptr;
        if (!rec || game->IsUnlockedFighter(id)) continue;
        trial = id;
        if ((pack = ResultPopups::I().DurablePackWithFighter(id))) break;
        if (candidate == -1 && static_cast<int>(rec->price_type) < static_cast<int>(CurrencyType::WIN))
            candidate = id;
    }
    if (trial == -1) return;

    std::function<void()> followUp;
    // Asked of the start scene's daily state only; without one, trials are not counted.
    auto* daily = eng::FindObjectOfType<DailyTaskManager>();
    if (daily && !daily->CanFreeTry()) {
        followUp = [trial] {
            std::string text = WinPopup::kTrialCooldownText;
            std::string left =
                Utility::TimeFormat(static_cast<float>(DailyTaskManager::NextResetRemainSeconds()));
            text.replace(text.find("{0}"), 3, left);
            ResultPopups::I().ShowFighterMessage(text, trial);
        };
    }
    if (pack)
        ResultPopups::I().OfferPack(*pack, followUp);
    else if (candidate >= 0)
        ResultPopups::I().OfferFighter(candidate, followUp);
    else if (followUp)
        followUp();
}
