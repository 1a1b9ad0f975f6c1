// Whether the analytics-and-configuration service has finished starting. The desktop build
// has no such service to wait for, so it reads as ready unless a test holds it back.
#pragma once
#include <atomic>

class FirebaseInstance {
public:
    static bool HasInstance() { return sReady.load(); }
    static void SetReady(bool ready) { sReady.store(ready); }

private:
    static inline std::atomic<bool> sReady{true};
};
