// The process's offline ad network and its frame hook. The network is made on first use with the
// "ads" knobs of the stand-ins' settings file (platform/services.json); unattended runs
// (headless, or the --auto development option) close their ads by themselves unless the file says
// otherwise, so a scripted run never waits on an ad. A test installs its own; a new set of
// stand-ins drops the network, so the next use makes one from the new set's settings.
// The hook runs once a frame in the input phase, after the input events and before the touch
// controls and every behaviour: it ticks the network with the last frame's unscaled time (its
// callbacks therefore reach the game on the main thread, in the frame's input phase) and keeps
// the overlay in step, making it when there is first something to show.
#pragma once
#include <memory>

#include "engine/sdk/AdNetwork.h"

namespace eng::sdk {

class AdOverlay;

inline constexpr int kAdHookOrder = 10;
inline constexpr double kUnattendedCloseSeconds = 1;

// The knobs of a network made on first use: those of the settings, over DefaultAdOptions.
AdNetworkOptions DefaultAdOptions();
AdNetworkOptions CurrentAdOptions();
std::shared_ptr<AdNetwork> CurrentAdNetwork();
// Replaces the network (null: the next CurrentAdNetwork() makes a fresh one).
void InstallAdNetwork(std::shared_ptr<AdNetwork> network);
// The overlay, or null before anything was shown (or after a world reset).
AdOverlay* CurrentAdOverlay();
// One run of the hook (tests without frames call it themselves).
void TickAds(float unscaledDt);

}  // namespace eng::sdk
