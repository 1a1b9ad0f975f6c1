// Vibration as a log line.
#include "engine/device/Haptics.h"

#include "engine/core/Log.h"

namespace eng::haptics {

// Every hit vibrates: a debug line, not one per hit in the log.
void Vibrate(int milliseconds) {
    log::Debug("haptics: vibrate ", milliseconds, " ms");
}

}  // namespace eng::haptics
