// SIGINT and SIGTERM as a request to quit: the runner polls the request once a frame and ends
// the run the way closing the window does (quit hooks, the quit save). A second signal while
// the first is being handled ends the process at once (the default action is restored).
#pragma once

namespace eng::stop_signals {

// Installs (again) the handlers and clears an earlier request; once per run.
void Install();
// True once a stop signal arrived since Install.
bool Requested();
// The signal that asked (0 when none).
int Signal();

}  // namespace eng::stop_signals
