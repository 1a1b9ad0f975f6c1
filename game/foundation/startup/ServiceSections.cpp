// Service section records.
#include "foundation/startup/ServiceSections.h"

namespace service_sections {

// Never freed: the save service may write it during exit.
JsonRecordSection& GameIAP() {
    static auto* s = new JsonRecordSection("gameiap", false, [](nlohmann::ordered_json& r) {
        if (!r.contains("FirstPurchaseBonus")) r["FirstPurchaseBonus"] = true;
    });
    return *s;
}

}  // namespace service_sections
