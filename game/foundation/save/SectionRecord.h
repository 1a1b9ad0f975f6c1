// Reading a save section's text into its record: "" keeps the new record, text that is not a
// JSON object is logged and keeps it too, and fields of the wrong type or out of range keep
// their defaults one by one.
#pragma once
#include <string>

#include "engine/core/Log.h"
#include "foundation/data/RecordIO.h"
#include "foundation/data/SafeJson.h"

template <class T>
void ReadSectionRecord(const std::string& data, const char* key, T& record) {
    if (data.empty()) return;
    if (auto j = safejson::Parse(data); j && j->is_object()) {
        record::RecordReader::ReadRecord(*j, record, key, nullptr);
    } else {
        eng::log::Warning("save section ", key, " is unreadable: starting from a new record");
    }
}
