// Vibration as a log line.
#include "engine/device/Haptics.h"

#include "engine/core/Log.h"

namespace eng::haptics {

void Vibrate(int milliseconds) { log::Info("haptics: vibrate ", milliseconds, " ms"); }

}  // namespace eng::haptics
