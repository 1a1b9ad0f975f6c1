// Haptic feedback stand-in: a desktop has no vibration motor, so a vibration is a log line.
#pragma once

namespace eng::haptics {

void Vibrate(int milliseconds = 40);

}  // namespace eng::haptics
