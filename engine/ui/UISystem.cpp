// Tree walks of the canvases: layout, draw, raycast.
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"

namespace eng::ui {

namespace {
// Walks each root canvas's object tree depth first, parent before children, in separate passes for
// layout, drawing and hit testing. Each pass prepares a node before using it, syncing its root
// canvas or rect and then running its layout controllers, so a parent's layout runs before its
// children are synced and drawing or raycasts need no earlier layout pass. A destroyed or inactive
// object ends the walk of its subtree. Alpha and raycast blocking are passed down by value, so a
// group affects its descendants but not its siblings.
void Prepare(GameObject* g, bool isRoot) {
    if (isRoot) {
        if (Canvas* c = g->GetComponent<Canvas>()) c->SyncRoot();
    } else if (auto* rt = g->GetComponent<RectTransform>()) {
        rt->Sync();
    }
    for (auto& c : g->components()) {
        if (c->IsDestroyed()) continue;
        if (auto* lc = dynamic_cast<ILayoutController*>(c.get())) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || b->enabled()) lc->ApplyLayout();
        }
    }
}

// Own groups of an object: alpha, blocks, and whether the parents' groups are ignored.
struct OwnGroups {
    float alpha = 1;
    bool blocks = true;
    bool reset = false;
};
// Several enabled groups on one object combine: alphas multiply, one group that does not block
// turns blocking off, and one that ignores its parents is enough to reset.
OwnGroups OwnGroupsOf(GameObject* g) {
    OwnGroups o;
    for (auto* cg : g->GetComponents<CanvasGroup>()) {
        if (!cg->enabled()) continue;
        o.alpha *= cg->alpha;
        o.blocks = o.blocks && cg->blocksRaycasts;
        o.reset = o.reset || cg->ignoreParentGroups;
    }
    return o;
}

RectMask* MaskOf(GameObject* g) {
    for (auto* m : g->GetComponents<RectMask>())
        if (m->enabled()) return m;
    return nullptr;
}

void LayoutNode(GameObject* g, bool isRoot) {
    if (g->IsDestroyed() || !g->activeSelf()) return;
    Prepare(g, isRoot);
    // Holds the child list in a local copy, so layout code that adds or moves children does not
    // disturb this loop.
    std::vector<Transform*> kids = g->transform()->children();
    for (Transform* t : kids) LayoutNode(t->gameObject(), false);
}

void DrawNode(GameObject* g, DrawState st, bool isRoot) {
    if (g->IsDestroyed() || !g->activeSelf()) return;
    Prepare(g, isRoot);
    OwnGroups og = OwnGroupsOf(g);
    // An inherited alpha of 0.5 and an own alpha of 0.8 give 0.4, or 0.8 when the parents' groups
    // are ignored.
    st.alpha = (og.reset ? 1.f : st.alpha) * og.alpha;
    RectMask* mask = MaskOf(g);
    // The clip covers this object's own graphics as well as its children, and must be popped after
    // both.
    if (mask) st.renderer->PushClip(ToPixelRect(RectOf(g)->worldRect()));
    for (auto* gr : g->GetComponents<Graphic>())
        if (gr->enabled()) gr->Draw(st);
    std::vector<Transform*> kids = g->transform()->children();
    for (Transform* t : kids) DrawNode(t->gameObject(), st, false);
    if (mask) st.renderer->PopClip();
}

void HitNode(GameObject* g, Vector2 p, bool blocks, std::vector<Graphic*>& out, bool isRoot) {
    if (g->IsDestroyed() || !g->activeSelf()) return;
    Prepare(g, isRoot);
    OwnGroups og = OwnGroupsOf(g);
    blocks = (og.reset ? true : blocks) && og.blocks;
    // A point outside the mask rejects the whole subtree, matching what the clip hides when
    // drawing.
    if (MaskOf(g) && !RectOf(g)->ContainsWorldPoint(p)) return;
    if (blocks)
        for (auto* gr : g->GetComponents<Graphic>())
            if (gr->enabled() && gr->raycastTarget && gr->Raycast(p)) out.push_back(gr);
    std::vector<Transform*> kids = g->transform()->children();
    for (Transform* t : kids) HitNode(t->gameObject(), p, blocks, out, false);
}
}  // namespace

void EnsureHooks() {
    static bool done = false;
    if (done) return;
    done = true;
    Input::EnsureHooks();  // pointer input reaches the canvases from the first frame
    FrameHooks::Add(
        FramePhase::Render, kUIRenderOrder,
        [] {
            Renderer* r = Graphics::renderer();
            if (!r) return;
            // The size must be set before DrawAll, whose walk syncs the canvases.
            Display::SetSize(r->width(), r->height());
            DrawAll(*r);
        },
        "ui.render");
}

void UpdateLayout() {
    for (Canvas* c : Canvas::RootCanvases()) LayoutNode(c->gameObject(), true);
}

void DrawAll(Renderer& r) {
    for (Canvas* c : Canvas::RootCanvases()) {
        DrawState st;
        st.renderer = &r;
        st.canvasScale = c->scaleFactor();
        DrawNode(c->gameObject(), st, true);
    }
}

std::vector<Graphic*> RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits;
    for (Canvas* c : Canvas::RootCanvases()) HitNode(c->gameObject(), screen, true, hits, true);
    // Hits are gathered in draw order, back to front, so reversing puts the topmost graphic first,
    // where RaycastTop takes it.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* RaycastTop(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

Vector2 ScreenCenterOf(GameObject* g) {
    if (!g) return {};
    // Lays everything out first, so the rect is current even before anything has been drawn.
    UpdateLayout();
    Rect r = RectOf(g)->worldRect();
    return r.center();
}

}  // namespace eng::ui
