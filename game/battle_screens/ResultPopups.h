// The popups the result screens open whose screens belong to other parts of the game: the
// fighter suggestions, the rate prompt, the pack and fighter offers of the trial promo, the
// trial cool-down message, and the store's durable packs. The defaults open each popup by its
// path with the parameters it takes (a popup whose screen is not in the game yet logs and does
// nothing) and search the pack catalogue; tests install a recorder with Set.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ConfigFighterRecord;

class ResultPopups {
public:
    virtual ~ResultPopups() = default;

    // "Popup/SuggestCharacterPopup", with the records (ConfigFighterRecord*) as the parameters.
    virtual void SuggestCharacters(const std::vector<ConfigFighterRecord*>& records);
    // "Popup/RatePopup", without parameters.
    virtual void AskForRating();
    // The first of the store's durable packs, in the store's order, whose rewards hold fighter `id`.
    virtual std::optional<std::string> DurablePackWithFighter(int id);
    // "Popup/IAPPackPopup" with [pack id, action when declined].
    virtual void OfferPack(const std::string& packId, std::function<void()> declined);
    // "Popup/BuyFighterPopup" with [fighter id, action when declined].
    virtual void OfferFighter(int id, std::function<void()> declined);
    // "Popup/FighterMessagePopup" with ["", text, none], showing fighter `id` (the default cannot
    // show the fighter: that needs the popup's own code).
    virtual void ShowFighterMessage(const std::string& text, int id);

    static ResultPopups& I();
    static void Set(ResultPopups* popups);
};
