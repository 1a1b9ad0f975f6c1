// A save section kept as its JSON record, for sections whose full record comes with a later
// subsystem: what a save holds is read back and written out unchanged, so a newer build's
// members survive; only the defaults of a new record are filled in.
#pragma once
#include <functional>
#include <string>

#include "foundation/data/SafeJson.h"
#include "foundation/save/ISaveData.h"
#include "foundation/save/SaveGameManager.h"

class JsonRecordSection : public ISaveData {
public:
    using Defaults = std::function<void(nlohmann::ordered_json& record)>;
    // `markNew`: whether a new record (no saved text) is marked for the next save.
    JsonRecordSection(std::string key, bool markNew, Defaults defaults = {})
        : mKey(std::move(key)), mMarkNew(markNew), mDefaults(std::move(defaults)) {}

    nlohmann::ordered_json GetData() override { return mRecord; }
    void SetData(const std::string& data) override {
        auto j = data.empty() ? std::nullopt : safejson::Parse(data);
        bool fresh = !j || !j->is_object();
        mRecord = fresh ? nlohmann::ordered_json::object() : *j;
        if (mDefaults) mDefaults(mRecord);
        if (fresh && mMarkNew) mDataChanged = true;
    }
    // A section with defaults always writes them, so an empty object is damage, not a record.
    std::string ReadError(const std::string& data) const override {
        auto j = safejson::Parse(data);
        if (!j || !j->is_object()) return "not a JSON object";
        if (mDefaults && j->empty()) return "an empty record";
        return {};
    }
    void RegisterSaveData() override { SaveGameManager::I()->RegisterMandatoryData(mKey, this); }
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool changed) override { mDataChanged = changed; }

    const std::string& key() const { return mKey; }
    nlohmann::ordered_json& record() { return mRecord; }

private:
    std::string mKey;
    bool mMarkNew;
    Defaults mDefaults;
    nlohmann::ordered_json mRecord = nlohmann::ordered_json::object();
    bool mDataChanged = false;
};
