// The one-time start-up of the analytics-and-configuration service, shared by everything that
// needs it. ChecAndTryInit runs a callback once the service is ready: at once on the caller's
// thread when it already is, otherwise when a dependency check succeeds, on that check's worker,
// with the other waiting callbacks in the order they came. A failed check logs the status and
// keeps the callbacks waiting; the next call starts a new check. Thread-safe: the decision is
// made under one lock and the callbacks run outside it, each exactly once.
#pragma once
#include <functional>

class FirebaseInstance {
public:
    static bool HasInstance();
    static void ChecAndTryInit(std::function<void()> callback);
    // Back to no instance and no waiting callbacks; a check still running is ignored (tests).
    static void ResetForTests();
    static bool IsInitializing();
    static size_t WaitingCount();
};
