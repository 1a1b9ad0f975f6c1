// The battle's ad calls (hiding the banner at set-up, the pre-battle interstitial behind its
// remote switch) answered by the live ad facade and remote values. Installed once, when the first
// facade is set up; while no facade is alive it answers as the battle's quiet defaults do.
#pragma once

namespace ads_battle_seam {

void Install();

}  // namespace ads_battle_seam
