// A world with one overlay canvas and an event system, and helpers to build rect elements.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/WorldFixture.h"

class UiTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        eng::Input::ResetForTests();
        eng::ui::Display::SetSize(1920, 1080);
        canvas = MakeCanvas("Canvas", 0);
        events = eng::GameObject::Create("EventSystem")->AddComponent<eng::ui::EventSystem>();
    }
    void TearDown() override {
        eng::Input::ResetForTests();
        WorldTest::TearDown();
    }
    static eng::ui::Canvas* MakeCanvas(const std::string& name, int order) {
        auto* g = eng::GameObject::Create(name);
        eng::ui::RectOf(g);
        auto* c = g->AddComponent<eng::ui::Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // A child with anchors at the parent's centre, `size` large, at `pos`.
    static eng::GameObject* Box(const std::string& name, eng::GameObject* parent, eng::Vector2 pos,
                                eng::Vector2 size, bool image = true) {
        auto* g = eng::GameObject::Create(name, parent->transform());
        auto* r = eng::ui::RectOf(g);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        if (image) g->AddComponent<eng::ui::Image>();
        return g;
    }
    // Mouse click at a screen point (y up), handled at once.
    static void ClickAt(eng::Vector2 screen) {
        float y = static_cast<float>(eng::ui::Display::height()) - screen.y;
        eng::Input::PushPointer(eng::Input::Pointer::Down, eng::Input::kMouse, screen.x, y);
        eng::Input::PushPointer(eng::Input::Pointer::Up, eng::Input::kMouse, screen.x, y);
        eng::Input::ProcessFrame();
    }
    eng::ui::Canvas* canvas = nullptr;
    eng::ui::EventSystem* events = nullptr;
};
