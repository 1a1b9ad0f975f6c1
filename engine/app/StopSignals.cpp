// Async-signal-safe stop request: the handler only stores the signal number.
#include "engine/app/StopSignals.h"

#include <signal.h>

namespace eng::stop_signals {
namespace {
volatile sig_atomic_t gSignal = 0;

void OnSignal(int sig) {
    gSignal = sig;
}
}  // namespace

void Install() {
    gSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;  // a second signal takes the default action
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool Requested() {
    return gSignal != 0;
}
int Signal() {
    return gSignal;
}

}  // namespace eng::stop_signals
