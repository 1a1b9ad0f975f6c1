// The installed battle link.
#include "battle/fighter/BattleLink.h"

namespace {
BattleLink gDefaults;
BattleLink* gLink = nullptr;
}  // namespace

BattleLink& BattleLink::I() { return gLink ? *gLink : gDefaults; }
void BattleLink::Set(BattleLink* link) { gLink = link; }
