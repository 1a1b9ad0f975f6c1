// Service section records.
#include "foundation/startup/ServiceSections.h"

namespace service_sections {

// Never freed: the save service may write them during exit.
JsonRecordSection& Tracking() {
    static auto* s = new JsonRecordSection("tracking", false);
    return *s;
}

JsonRecordSection& GameIAP() {
    static auto* s = new JsonRecordSection("gameiap", false, [](nlohmann::ordered_json& r) {
        if (!r.contains("FirstPurchaseBonus")) r["FirstPurchaseBonus"] = true;
    });
    return *s;
}

}  // namespace service_sections
