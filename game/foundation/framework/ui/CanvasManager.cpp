// Screen stack operations.
#include "foundation/framework/ui/CanvasManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "foundation/progress/ProgressScreens.h"

// Keeps the open screens in one list per layer, oldest first, and the closed ones in a cache keyed
// by identifier. Push takes a hidden instance from the cache or instantiates the template, then
// shows it, lists it and runs its Init. PopSelf takes a screen off its list and either caches or
// destroys it. Awake builds the layer roots that a push needs, so Init and Push call I() first. A
// screen's own code may destroy objects, so references are tested again after calls that can run
// it.
KORVANE_COMPONENT(CanvasManager);

using eng::Ref;
using eng::ui::RectTransform;

namespace {
const char* kLayerNames[kUILayerCount] = {"Background", "Menu", "Popup", "AlwaysOnTop"};

RectTransform* FullScreenChild(const std::string& name, eng::Transform* parent) {
    eng::GameObject* g = eng::GameObject::Create(name, parent);
    RectTransform* r = eng::ui::RectOf(g);
    r->Stretch();
    return r;
}
}  // namespace

void CanvasManager::Awake() {
    // A new manager starts a new stack (the previous one died with its objects).
    UICached.clear();
    OpenedUIStack.clear();
    mLayerRoots.clear();
    _UICanvas = GetComponent<eng::ui::Canvas>();
    if (!_UICanvas) _UICanvas = gameObject()->AddComponent<eng::ui::Canvas>();
    eng::ui::RectOf(gameObject());
    _UIRectTrans = FullScreenChild("UI", transform());
    _AdsRectTrans = FullScreenChild("Ads", transform());
    for (int i = 0; i < kUILayerCount; ++i) {
        mLayerRoots.emplace_back(FullScreenChild(kLayerNames[i], _UIRectTrans->transform()));
        // Index i is the eUILayer value, so the roots, the lists and kLayerNames must all keep the
        // enum's order.
        OpenedUIStack.emplace_back();
    }
    ProgressScreens::SetPush(
        [](const std::string& path, std::vector<std::any> params) { return Push(path, params) != nullptr; });
}

std::vector<Ref<BaseUIMenu>>* CanvasManager::OpenList(eUILayer layer) {
    int i = static_cast<int>(layer);
    // The size check also yields null before Awake has filled the lists.
    if (i < 0 || i >= static_cast<int>(OpenedUIStack.size())) return nullptr;
    return &OpenedUIStack[static_cast<size_t>(i)];
}

void CanvasManager::Prune() {
    // Screens destroyed by someone else read as absent: drop them.
    for (auto& list : OpenedUIStack) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

RectTransform* CanvasManager::LayerRoot(eUILayer layer) {
    int i = static_cast<int>(layer);
    if (i < 0 || i >= static_cast<int>(mLayerRoots.size())) return nullptr;
    return mLayerRoots[static_cast<size_t>(i)].get();
}

BaseUIMenu* CanvasManager::Init(const std::string& dataPath, const std::string& defaultMenuIdentifier) {
    I();  // the stack's roots exist before the first push
    DefaultDataPath = dataPath;
    return Push(defaultMenuIdentifier, {});
}

BaseUIMenu* CanvasManager::Push(const std::string& identifier, const UIParams& initParams) {
    I();
    auto& cache = UICached[identifier];
    // A screen can be destroyed while it waits in the cache; such entries must go before the cache
    // is judged empty.
    cache.erase(std::remove(cache.begin(), cache.end(), nullptr), cache.end());
    if (cache.empty()) {
        std::string path = DefaultDataPath + identifier;
        eng::GameObject* tpl = eng::Resources::LoadTemplate(path);
        BaseUIMenu* proto = tpl ? tpl->GetComponent<BaseUIMenu>() : nullptr;
        if (!proto) {
            eng::log::Error("[CanvasManager] no screen template at '", path, "'");
            return nullptr;
        }
        // The layer is read from the template, so an unknown one is refused before anything is
        // instantiated.
        RectTransform* root = LayerRoot(proto->UILayer());
        if (!root) {
            eng::log::Error("[CanvasManager] screen '", path, "' names an unknown layer");
            return nullptr;
        }
        eng::GameObject* inst = eng::Instantiate(tpl, root->transform());
        BaseUIMenu* menu = inst ? inst->GetComponent<BaseUIMenu>() : nullptr;
        if (!menu) return nullptr;
        menu->UIIdentifier = identifier;
        // A new instance passes through the cache, so new and reused screens share the steps
        // below.
        UICached[identifier].emplace_back(menu);
    }
    auto& stack = UICached[identifier];
    Ref<BaseUIMenu> menu = stack.back();
    // Taken out before any screen code runs, so a nested Push of the same identifier cannot pick
    // this instance too.
    stack.pop_back();
    // A screen on the Menu layer closes the open popups first; closing them may run code that
    // destroys this screen, hence the test that follows.
    if (menu->UILayer() == eUILayer::Menu && !OpenScreens(eUILayer::Popup).empty()) PopAllLayer(eUILayer::Popup);
    if (!menu) return nullptr;
    menu->gameObject()->SetActive(true);
    if (!menu) return nullptr;
    // Listed before Init runs, so Init can already find or pop its own screen.
    if (auto* list = OpenList(menu->UILayer())) list->push_back(menu);
    eng::log::Info("[CanvasManager] push ", identifier, " on ", kLayerNames[static_cast<int>(menu->UILayer())]);
    menu->Init(initParams);
    // A screen destroyed during its own Init gives null; one that merely closed itself there is
    // still returned.
    if (!menu) return nullptr;
    menu->transform()->SetAsLastSibling();
    return menu.get();
}

bool CanvasManager::PopSelf(BaseUIMenu* menu, bool destroy) {
    if (!eng::Alive(menu)) return false;
    auto* list = OpenList(menu->UILayer());
    if (!list) return false;
    auto it = std::find(list->begin(), list->end(), Ref<BaseUIMenu>(menu));
    // A screen that is not on its open list is refused, so popping it twice cannot cache it twice.
    if (it == list->end()) return false;
    list->erase(it);
    eng::log::Info("[CanvasManager] pop ", menu->UIIdentifier, destroy ? " (destroyed)" : "");
    if (destroy) {
        eng::Destroy(menu->gameObject());
        return true;
    }
    // Deactivation may lead to the screen's destruction; the Ref then reads as empty and nothing
    // is cached.
    Ref<BaseUIMenu> keep = menu;
    menu->gameObject()->SetActive(false);
    if (keep) UICached[keep->UIIdentifier].push_back(keep);
    return true;
}

bool CanvasManager::Pop(const std::string& identifier) {
    if (BaseUIMenu* m = IsSpecificUIShown(identifier)) return PopSelf(m, false);
    return false;
}

void CanvasManager::PopTop(eUILayer layer) {
    // A destroyed screen left at the back would make PopSelf fail and keep the live one below it
    // open.
    Prune();
    auto* list = OpenList(layer);
    if (!list || list->empty()) return;
    PopSelf(list->back().get(), false);
}

void CanvasManager::PopAllLayer(eUILayer layer) {
    Prune();
    for (auto* list = OpenList(layer); list && !list->empty(); Prune()) {
        // If one of 2 popups closes and its code opens another, the size is 2 again and the loop
        // ends with popups still open.
        size_t before = list->size();
        PopTop(layer);
        if (list->size() >= before) break;  // a screen that would not close: stop rather than spin
    }
}

BaseUIMenu* CanvasManager::GetCurrentMenu(eUILayer topLayer) {
    Prune();
    // Goes down from topLayer, so an open popup wins over a menu screen even if the menu was
    // pushed later.
    for (int i = std::min(static_cast<int>(topLayer), kUILayerCount - 1); i >= 0; --i) {
        auto* list = OpenList(static_cast<eUILayer>(i));
        if (list && !list->empty()) return list->back().get();
    }
    return nullptr;
}

BaseUIMenu* CanvasManager::IsSpecificUIShown(const std::string& identifier) {
    Prune();
    // Searches the lowest layer first and oldest first within it, so of several screens with one
    // identifier Pop closes the earliest there.
    for (auto& list : OpenedUIStack)
        for (auto& m : list)
            if (m && m->UIIdentifier == identifier) return m.get();
    return nullptr;
}

bool CanvasManager::IsPopupShown() { return !OpenScreens(eUILayer::Popup).empty(); }

std::vector<BaseUIMenu*> CanvasManager::OpenScreens(eUILayer layer) {
    Prune();
    std::vector<BaseUIMenu*> out;
    if (auto* list = OpenList(layer))
        for (auto& m : *list) out.push_back(m.get());
    return out;
}

void CanvasManager::SetRenderCamera(eng::Component* camera) {
    if (auto* c = UICanvas()) c->SetRenderCamera(camera);
}

void CanvasManager::Inset(RectTransform* root, bool top, int height) {
    RectTransform* ui = _UIRectTrans.get();
    if (!root || !ui) return;
    // The side edges follow the UI root. A height of 100 lifts the lower edge to 100 or, at the
    // top, sets the upper edge to -100; the opposite edge returns to 0.
    float left = ui->offsetMin().x, right = ui->offsetMax().x;
    if (!top) {
        root->SetOffsetMin({left, static_cast<float>(height)});
        root->SetOffsetMax({right, 0});
    } else {
        root->SetOffsetMin({left, 0});
        root->SetOffsetMax({right, -static_cast<float>(height)});
    }
}

void CanvasManager::SetAdsBannerSize(bool top, int height, eUILayer layer) {
    Inset(LayerRoot(layer), top, height);
    if (RectTransform* ads = _AdsRectTrans.get()) {
        // Anchors and pivot share one edge, so the strip spans the full width and its height
        // extends inward from there.
        ads->SetAnchors({0, top ? 1.f : 0.f}, {1, top ? 1.f : 0.f});
        ads->SetPivot({0.5f, top ? 1.f : 0.f});
        ads->SetSizeDelta({0, static_cast<float>(height)});
        ads->SetAnchoredPosition({0, 0});
    }
}

// Insets the UI root itself and so all the layer roots under it; the ads strip is left as it is.
void CanvasManager::SetAdsBannerSize(bool top, int height) {
    RectTransform* ui = _UIRectTrans.get();
    if (!ui) return;
    if (!top) {
        ui->SetOffsetMin({ui->offsetMin().x, static_cast<float>(height)});
        ui->SetOffsetMax({ui->offsetMax().x, 0});
    } else {
        ui->SetOffsetMin({ui->offsetMin().x, 0});
        ui->SetOffsetMax({ui->offsetMax().x, -static_cast<float>(height)});
    }
}

void CanvasManager::SetAdsBannerSizeByRatio(bool top, float ratioByWidth) {
    RectTransform* ui = _UIRectTrans.get();
    if (!ui) return;
    // Rounded up so that a fraction is not lost: width 1001 at ratio 0.25 is 250.25 and gives 251.
    SetAdsBannerSize(top, static_cast<int>(std::ceil(ui->size().x * ratioByWidth)));
}

void CanvasManager::SetBannerBackgroundColor(eng::Color color) {
    RectTransform* ads = _AdsRectTrans.get();
    if (!ads) return;
    auto* img = ads->gameObject()->GetComponent<eng::ui::Image>();
    if (!img) img = ads->gameObject()->AddComponent<eng::ui::Image>();
    img->color = color;
}

void CanvasManager::SetBannerBackgroundSprite(eng::SpritePtr sprite) {
    RectTransform* ads = _AdsRectTrans.get();
    if (!ads) return;
    auto* img = ads->gameObject()->GetComponent<eng::ui::Image>();
    if (!img) img = ads->gameObject()->AddComponent<eng::ui::Image>();
    img->sprite = std::move(sprite);
}

void CanvasManager::Update() {
    if (!mHasFocus || !eng::Input::hasFocus() || !eng::Input::BackKeyHeld()) return;
    float now = eng::Time::unscaledTime();
    if (!(mLastBackeyTime < now)) return;
    // Holds the time after which the next press counts, not the time of the last one: a press at
    // 10.0 blocks the key until 10.15. It is set even when no screen is open.
    mLastBackeyTime = now + kBackKeyInterval;
    if (BaseUIMenu* m = GetCurrentMenu()) m->HandleSafeChoice();
}
