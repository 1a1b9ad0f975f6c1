// Row, column and grid placement.
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EnumField.h"

namespace eng::ui {

// Measures the active children of a group, then places them one after another along a row or
// column, or cell by cell in a grid. The three registered classes differ just in what kind()
// returns, and ApplyLayout holds the placement for all of them. Each run reads the sizes afresh
// and writes the children through Place. With fitContent the group's own size is written last,
// from the content measured on the way.
KORVANE_COMPONENT_AS(eng::ui::HorizontalLayoutGroup, "HorizontalLayoutGroup");
KORVANE_COMPONENT_AS(eng::ui::VerticalLayoutGroup, "VerticalLayoutGroup");
KORVANE_COMPONENT_AS(eng::ui::GridLayoutGroup, "GridLayoutGroup");

namespace {
// Places a child so its rect's top-left corner sits at (x, -y) from the parent's top-left.
void Place(RectTransform* c, float x, float y, Vector2 size) {
    // Both anchors sit on one point, so the size delta is the full size. The pivot, not the
    // corner, is what gets positioned: size 100x40 with a centred pivot at x 10, y 20 gives (60,
    // -40).
    Vector2 pv = c->pivot();
    c->SetAnchors({0, 1}, {0, 1});
    c->SetSizeDelta(size);
    c->SetAnchoredPosition({x + pv.x * size.x, -(y + (1 - pv.y) * size.y)});
}
}  // namespace

void LayoutGroup::ApplyLayout() {
    RectTransform* self = RectOf(gameObject());
    std::vector<RectTransform*> kids;
    for (Transform* t : transform()->children()) {
        GameObject* g = t->gameObject();
        // Skipped children take neither a slot nor spacing, so the rest close up.
        if (g->IsDestroyed() || !g->activeSelf()) continue;
        kids.push_back(RectOf(g));
    }
    Vector2 box = self->size();
    float innerW = box.x - paddingLeft - paddingRight, innerH = box.y - paddingTop - paddingBottom;
    int a = static_cast<int>(childAlignment);
    // The remainder picks the column and the quotient the row: value 5 gives hx 1 and vy 0.5.
    float hx = (a % 3) * 0.5f, vy = (a / 3) * 0.5f;  // 0 start, 0.5 middle, 1 end
    Vector2 content;
    if (kind() == Kind::Grid) {
        // The last column needs no spacing after it, so one spacing is added to the width: 320
        // wide with cells of 100 and spacing 10 gives 330 / 110 = 3.
        int cols = constraintCount > 0
                       ? constraintCount
                       : std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / (cellSize.x + spacing.x))));
        int n = static_cast<int>(kids.size());
        // Rounded up, so a part-filled last row counts: 7 children in 3 columns make 3 rows.
        int rows = (n + cols - 1) / std::max(cols, 1);
        int usedCols = std::min(cols, std::max(n, 1));
        content = {usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
        float ox = paddingLeft + (innerW - content.x) * hx, oy = paddingTop + (innerH - content.y) * vy;
        // The rect will be fitted to the content, so there is no spare space to share out; innerW
        // and innerH still describe the old size.
        if (fitContent) ox = paddingLeft, oy = paddingTop;
        for (int i = 0; i < n; ++i)
            Place(kids[i], ox + (i % cols) * (cellSize.x + spacing.x), oy + (i / cols) * (cellSize.y + spacing.y),
                  cellSize);
    } else {
        bool row = kind() == Kind::Horizontal;
        float main = 0, cross = 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            Vector2 s = kids[i]->size();
            main += (row ? s.x : s.y) + (i ? (row ? spacing.x : spacing.y) : 0);
            cross = std::max(cross, row ? s.y : s.x);
        }
        content = row ? Vector2{main, cross} : Vector2{cross, main};
        float cursor = row ? paddingLeft + (fitContent ? 0 : (innerW - main) * hx)
                           : paddingTop + (fitContent ? 0 : (innerH - main) * vy);
        for (RectTransform* k : kids) {
            Vector2 s = k->size();
            if (row) {
                // Across the row each child is aligned by its own height, not as a block.
                float y = paddingTop + (innerH - s.y) * vy;
                Place(k, cursor, y, s);
                cursor += s.x + spacing.x;
            } else {
                float x = paddingLeft + (innerW - s.x) * hx;
                Place(k, x, cursor, s);
                cursor += s.y + spacing.y;
            }
        }
    }
    if (fitContent) {
        Vector2 need{content.x + paddingLeft + paddingRight, content.y + paddingTop + paddingBottom};
        // A row fits just its width and a column just its height; a grid fits both.
        if (kind() != Kind::Vertical) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, need.x);
        if (kind() != Kind::Horizontal) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, need.y);
    }
}

void LayoutGroup::Serialize(Archive& ar) {
    ar("paddingLeft", paddingLeft)("paddingRight", paddingRight)("paddingTop", paddingTop)("paddingBottom",
                                                                                          paddingBottom);
    ar("spacing", spacing);
    EnumField(ar, "childAlignment", childAlignment,
              {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
               "LowerCenter", "LowerRight"});
    ar("fitContent", fitContent)("cellSize", cellSize)("constraintCount", constraintCount);
}

}  // namespace eng::ui
