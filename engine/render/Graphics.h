// The renderer of the running game (set by the app's runner before the first frame). Render
// passes (world sprites, skeletons, particles, UI) draw through it in FramePhase::Render; it is
// null when nothing draws (logic-only tests).
#pragma once

namespace eng {

class Renderer;

class Graphics {
public:
    static Renderer* renderer() { return current_; }
    static void SetRenderer(Renderer* r) { current_ = r; }

private:
    static inline Renderer* current_ = nullptr;
};

}  // namespace eng
