// Layout groups: place the active children of an object in a row, a column or a grid, with
// padding, spacing and alignment, each child keeping its own size (grid: the cell size).
// With fitContent the group's own rect grows to hold them (scroll view content).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Text.h"

namespace eng::ui {

class LayoutGroup : public Behaviour, public ILayoutController {
public:
    enum class Kind { Horizontal, Vertical, Grid };
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vector2 spacing{0, 0};  // horizontal and vertical rows use x and y respectively
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;
    Vector2 cellSize{100, 100};  // grid only
    int constraintCount = 0;     // grid: columns (0: as many as fit)

    virtual Kind kind() const = 0;
    void ApplyLayout() override;
    void Serialize(Archive& ar) override;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    Kind kind() const override { return Kind::Horizontal; }
};
class VerticalLayoutGroup : public LayoutGroup {
public:
    Kind kind() const override { return Kind::Vertical; }
};
class GridLayoutGroup : public LayoutGroup {
public:
    Kind kind() const override { return Kind::Grid; }
};

}  // namespace eng::ui
