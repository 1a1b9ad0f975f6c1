// The save section of the ad facade ("ads"), kept as its saved record until the facade keeps
// its own: nothing a save holds for it is lost, and a new record is made as the facade would.
#pragma once
#include "foundation/save/JsonRecordSection.h"

namespace service_sections {

JsonRecordSection& Ads();

}  // namespace service_sections
