// A persistent section of the save file: the save service asks each registered section for its
// record and hands it back its text at load. Sections live for the whole run.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/data/SafeJson.h"

class ISaveData {
public:
    virtual ~ISaveData() = default;
    // The section's record as JSON; the service writes its compact text.
    virtual nlohmann::ordered_json GetData() = 0;
    // Rebuilds the section from its text; "" means no saved state (make the defaults). The text
    // comes from a file anyone can edit: every value must be checked.
    virtual void SetData(const std::string& data) = 0;
    virtual void RegisterSaveData() = 0;
    virtual bool DataChanged() const = 0;
    virtual void SetDataChanged(bool changed) = 0;
    // Why a present, non-empty section text is not a whole record of this section ("" when it
    // is). Checked before SetData: a file with such a section counts as damaged and the service
    // tries the backup first. No side effects.
    virtual std::string ReadError(const std::string& data) const {
        auto j = safejson::Parse(data);
        return j && j->is_object() ? std::string() : std::string("not a JSON object");
    }
};
