// Gather, sort, draw.
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <tuple>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SortingLayer.h"

namespace eng {
namespace {
// Draws one frame of the world: clear, gather the active components, sort them, draw them inside
// the camera's viewport. The frame hook reads the stored renderer on every call, so installing
// another one redirects it without a second hook.
Renderer* gRenderer = nullptr;
int gLastDrawn = 0;
}  // namespace

void RenderWorld(Renderer& r) {
    Camera::SetScreenSize(r.width(), r.height());
    Camera* cam = Camera::main();
    gLastDrawn = 0;
    if (!cam) {
        r.Clear(Color::black());
        return;
    }
    CameraView view = cam->view();
    r.Clear(view.backgroundColor);
    struct Item {
        int layer, order;
        uint64_t serial;
        RenderComponent* c;
    };
    std::vector<Item> items;
    for (RenderComponent* c : RenderComponent::All())
        if (c->isActiveAndEnabled())
            items.push_back({SortingLayer::ValueOf(c->sortingLayerName), c->sortingOrder, c->creationSerial(), c});
    // The unique creation serial settles ties, so the order is the same every frame although
    // std::sort is not stable.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.layer, a.order, a.serial) < std::tie(b.layer, b.order, b.serial);
    });
    Rect vp = view.pixelRect();
    bool clip = vp.x != 0 || vp.y != 0 || vp.width != r.width() || vp.height != r.height();
    // The viewport is measured from the bottom, clips from the top: on a 600-pixel-high target, y
    // 0 with height 300 becomes a clip starting at 300.
    if (clip) r.PushClip({vp.x, float(r.height()) - vp.yMax(), vp.width, vp.height});
    for (const Item& it : items) it.c->Draw(r, view);
    if (clip) r.PopClip();
    gLastDrawn = int(items.size());
}

void InstallRenderPass(Renderer* r) {
    gRenderer = r;
    if (!FrameHooks::Has("render.world"))
        FrameHooks::Add(FramePhase::Render, 0, [] { if (gRenderer) RenderWorld(*gRenderer); }, "render.world");
}

Renderer* CurrentRenderer() { return gRenderer; }
int LastDrawCount() { return gLastDrawn; }

}  // namespace eng
