// The menus on the real start scene of a returning player (or a save shaped by the test), with
// helpers to open a screen as the road opens it and to read a screen's state.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../e2e/RoadFixture.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/data/SafeJson.h"
#include "menus/GameModeMenu.h"
#include "menus/MainMenu.h"

class MenuTest : public RoadTest {
protected:
    // Boots on a save of a player past the first battles and the menu tours with `team` last played; `edit`
    // may change the record first, `progress` the saved record's JSON (fighters locked again...).
    void BootReturning(std::vector<int> team = {0, 2}, const std::function<void(GameData&)>& edit = {},
                       const std::function<void(nlohmann::ordered_json&)>& progress = {}) {
        ConfigDataManager::I()->Init(nullptr);  // the record lists every fighter of the table
        GameData* gd = GameData::I();
        gd->SetData("");
        gd->SetLastSelectFighter(team);
        gd->SetIsDoneTutorial(true);
        gd->CompleteTutorial(2);
        while (gd->GetMatchCount() < 2) gd->StartBattle();
        if (edit) edit(*gd);
        nlohmann::ordered_json j = gd->GetData();
        if (progress) progress(j);
        LoadGameDictionary dict;
        dict.Set(GameData::SAVE_KEY, safejson::Dump(j));
        ASSERT_TRUE(SaveGameManager::I()->SaveToFile(SaveGameManager::MANDATORY_SAVE_NAME,
                                                     SaveGameManager::Serialize(dict), false));
        Boot();
        ClosePackOffer();
        ASSERT_TRUE(WaitFor(GlobalInfo::UIMenuMain, 1)) << FrontId();
    }
    // Every fighter locked but `keep` (as a record whose progress says level 0).
    static std::function<void(nlohmann::ordered_json&)> OnlyUnlocked(std::vector<int> keep) {
        return [keep](nlohmann::ordered_json& j) {
            for (auto& e : j["CharacterProgress"])
                if (std::find(keep.begin(), keep.end(), e.value("_Id", -1)) == keep.end())
                    e["_CurrentLevel"] = 0;
        };
    }

    // Opens `id` as the screen before it would (the mode set first), then lets it bind.
    template <class T = BaseUIMenu>
    T* Open(const std::string& id, GameMode mode = GameMode::VERSUS) {
        GameData::I()->SetCurrentGameMode(mode);
        auto* s = dynamic_cast<T*>(CanvasManager::Push(id));
        Frames(1);
        return s;
    }
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    template <class T>
    static bool Shown(const eng::Ref<T>& r) {
        return Shown(r.get());
    }
    static const ConfigFighterRecord& Record(int id) {
        return *ConfigDataManager::configFighter->GetRecord(id);
    }
};
