// The save sections of the ad facade ("ads") and the pack catalogue ("gameiap"), kept as their
// saved records until those services keep their own: nothing a save holds for them is lost, and
// their new records are made as the services would make them.
#pragma once
#include "foundation/save/JsonRecordSection.h"

namespace service_sections {

JsonRecordSection& Ads();
JsonRecordSection& GameIAP();

}  // namespace service_sections
