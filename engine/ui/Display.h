// The size of the window the UI lays out for, in pixels. The UI render pass sets it from the
// renderer every frame; headless tests set it themselves.
#pragma once

namespace eng::ui {

class Display {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }

private:
    static inline int width_ = 1280, height_ = 720;
};

}  // namespace eng::ui
