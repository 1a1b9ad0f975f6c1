// The save section of the pack catalogue ("gameiap"), kept as its saved record until that
// service keeps its own: nothing a save holds for it is lost, and its new record is made as the
// service would make it.
#pragma once
#include "foundation/save/JsonRecordSection.h"

namespace service_sections {

JsonRecordSection& GameIAP();

}  // namespace service_sections
