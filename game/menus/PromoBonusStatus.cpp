// Promo switches.
#include "menus/PromoBonusStatus.h"

namespace {
// Guards the array index: NUM and values cast from outside the enum are refused.
bool InRange(ePromoBonusType t) {
    return static_cast<int>(t) >= 0 && t < ePromoBonusType::NUM;
}
}  // namespace

bool PromoBonusStatus::Get(ePromoBonusType type) {
    return InRange(type) && sStatus[static_cast<size_t>(type)];
}

void PromoBonusStatus::Set(ePromoBonusType type, bool status) {
    if (!InRange(type)) return;
    sStatus[static_cast<size_t>(type)] = status;
    // Raised after the write, so listeners that call Get see the new value; setting an unchanged
    // value raises it too.
    EventOnChanged();
}
