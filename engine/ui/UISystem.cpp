/*
 * Keeps the lists of live canvases, graphics and selectables, and walks the canvases for both hit
 * testing and drawing. Walk lays out the root canvases, sorts those that take their own place, and
 * visits each one's hierarchy with the alpha and raycast blocking inherited from canvas groups.
 * CollectTargets and BuildOverlay differ only in the callbacks they hand to Walk, so graphics are
 * hit and drawn in the same order. The lists live in one static registry shared by all of these
 * functions.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Hierarchy position as sibling indices from the scene root (deeper levels are cut off).
using OrderKey = std::array<uint16_t, 24>;

// The registration index settles ties, as std::sort does not keep equal elements in order.
struct SortedCanvas {
    Canvas* canvas;
    OrderKey order;
    size_t registered;
};

// The pointers are not owned: an object must be removed before it is destroyed, or the next walk
// reads freed memory.
struct Registry {
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
    std::vector<Selectable*> selectables;
    std::vector<SortedCanvas> sorted;  // reused every walk
    UISystem* current = nullptr;
};

Registry& R() {
    static Registry r;
    // A static initialiser runs once, so the reset hook is added once however often R is called.
    static const bool hooked = [] {
        AddProcessResetHook("engine.ui.registry", [] { UISystem::ResetRegistry(); });
        return true;
    }();
    (void)hooked;
    return r;
}

template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    // Registering twice has no effect, so a single erase is enough to undo it.
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}

// Builds a key whose lexicographic order is hierarchy order; o must not be null. The chain is
// collected from the object up to its root and then read backwards.
OrderKey KeyOf(const SceneObject* o) {
    std::array<const SceneObject*, 64> chain{};
    size_t n = 0;
    for (const SceneObject* x = o; x && n < chain.size(); x = x->parent()) chain[n++] = x;
    OrderKey key{};
    const SceneObject* root = chain[n - 1];
    const Scene* scene = root->scene();
    // Objects of the persistent scene sort after those of other scenes.
    key[0] = uint16_t(scene && scene->isPersistent() ? 1 : 0);
    key[1] = uint16_t(scene ? std::max(0, scene->RootIndex(root)) : 0);
    size_t k = 2;
    // Sibling indices are stored plus one, so 0 means the path has ended and a parent sorts before
    // its children. Child 0 of root 3 in an ordinary scene gives 0, 3, 1, 0..., and that child's
    // own child 2 gives 0, 3, 1, 3, 0...
    for (size_t i = n - 1; i-- > 0 && k < key.size();) key[k++] = uint16_t(chain[i]->GetSiblingIndex() + 1);
    return key;
}

// The canvases that take places of their own, in drawing order.
const std::vector<SortedCanvas>& SortedCanvases() {
    // The returned list is the shared one and is refilled by each call. Walk reads it while its
    // callbacks run, so a callback must not start another walk.
    Registry& r = R();
    r.sorted.clear();
    for (size_t i = 0; i < r.canvases.size(); ++i) {
        Canvas* c = r.canvases[i];
        if (c->isActiveAndEnabled() && c->sortsOnItsOwn()) r.sorted.push_back({c, KeyOf(c->sceneObject()), i});
    }
    std::sort(r.sorted.begin(), r.sorted.end(), [](const SortedCanvas& a, const SortedCanvas& b) {
        // An explicit sorting order outranks the hierarchy; lower values are drawn first and end
        // up underneath.
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        if (a.order != b.order) return a.order < b.order;
        return a.registered < b.registered;
    });
    return r.sorted;
}

// Passed by value down the recursion, so a group affects its own object and descendants but not
// siblings.
struct WalkState {
    float alpha;
    bool blocks;
};

// What a component is to the canvas walk. Worked out once per C++ type: a failing dynamic_cast down a
// long class chain costs more than the whole visit, and the walk runs twice a frame over every
// component of every canvas.
enum Role : uint8_t { kNone = 0, kCanvas = 1, kGroup = 2, kGraphic = 4, kRenderer = 8, kRectTransform = 16 };

// Looks up the dynamic type by the address of its type_info; a miss costs the casts once and adds
// an entry. The returned bits justify the static_casts in WalkObject, so a new role needs its test
// here.
uint8_t RoleOf(const Component* c) {
    static std::vector<std::pair<const std::type_info*, uint8_t>> known;  // a handful of types
    const std::type_info* t = &typeid(*c);
    for (const auto& [type, role] : known) {
        if (type == t) return role;
    }
    uint8_t role = kNone;
    if (dynamic_cast<const Canvas*>(c)) role |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(c)) role |= kGroup;
    if (dynamic_cast<const Graphic*>(c)) role |= kGraphic;
    else if (dynamic_cast<const Renderer*>(c)) role |= kRenderer;
    if (dynamic_cast<const RectTransform*>(c)) role |= kRectTransform;
    known.emplace_back(t, role);
    return role;
}

// Visits the graphics and renderers of one canvas in hierarchy order (nested canvases that sort on
// their own are left for their own turn).
template <class OnGraphic, class OnRenderer>
void WalkObject(SceneObject* o, const Canvas* canvas, WalkState state, OnGraphic& onGraphic, OnRenderer& onRenderer) {
    if (!o->activeInHierarchy()) return;
    // The rectangle is brought up to date before this object's graphics, or its children, are
    // visited.
    if (RoleOf(o->transform()) & kRectTransform) static_cast<RectTransform*>(o->transform())->EnsureLayout();
    uint8_t present = 0;
    for (const auto& comp : o->components()) {
        Component* c = comp.get();
        const uint8_t role = RoleOf(c);
        present |= role;
        if (role & kCanvas) {
            auto* nested = static_cast<Canvas*>(c);
            // Leaves the whole subtree, children included. The walk starts on the object of its
            // own canvas, which therefore has to be exempt.
            if (nested != canvas && nested->isActiveAndEnabled() && nested->overrideSorting) return;
        }
        if (role & kGroup) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (!g->isActiveAndEnabled()) continue;
            // The reset comes before the group's own values are applied: under a parent alpha of
            // 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores its parents.
            if (g->ignoreParentGroups) state = WalkState{1.f, true};
            state.alpha *= g->alpha;
            state.blocks = state.blocks && g->blocksRaycasts;
        }
    }
    if (present & (kGraphic | kRenderer)) {
        // A second pass, so that every group on the object has taken effect before its graphics
        // are visited, whatever the component order.
        for (const auto& comp : o->components()) {
            Component* c = comp.get();
            const uint8_t role = RoleOf(c);
            if (role & kGraphic) {
                auto* g = static_cast<Graphic*>(c);
                if (g->isActiveAndEnabled()) onGraphic(g, state);
            } else if (role & kRenderer) {
                auto* r = static_cast<Renderer*>(c);
                if (r->isActiveAndEnabled()) onRenderer(r, state);
            }
        }
    }
    // Children come after their parent's graphics, and so are drawn over them.
    for (size_t i = 0; i < o->children().size(); ++i) WalkObject(o->children()[i].get(), canvas, state, onGraphic, onRenderer);
}

template <class OnCanvas, class OnGraphic, class OnRenderer>
void Walk(OnCanvas& onCanvas, OnGraphic& onGraphic, OnRenderer& onRenderer) {
    UISystem::UpdateCanvases();
    const std::vector<SortedCanvas>& list = SortedCanvases();
    for (size_t i = 0; i < list.size(); ++i) {
        Canvas* c = list[i].canvas;
        // Taken from the parent, because WalkObject applies the groups on the canvas's own object
        // and would otherwise count them twice.
        const CanvasGroup::Effect above = CanvasGroup::EffectOn(c->sceneObject()->parent());
        onCanvas(c);
        WalkObject(c->sceneObject(), c, WalkState{above.alpha, above.blocksRaycasts}, onGraphic, onRenderer);
    }
}

}  // namespace

UISystem::UISystem() : events_(std::make_unique<EventSystem>()) { R().current = this; }

UISystem::~UISystem() {
    // Clears the pointer only if it is still this one, so a newer system stays current when an
    // older one is destroyed.
    if (R().current == this) R().current = nullptr;
}

UISystem* UISystem::current() { return R().current; }

void UISystem::DispatchEvents() {
    events_->Process();
    // Transitions follow interactable flags and canvas groups changed by anyone.
    std::vector<Selectable*>& list = selectableCopy_;
    // Works on a copy because UpdateTransition may change the registry. Each pointer is looked up
    // again before use, which skips selectables that have been unregistered meanwhile.
    list.assign(R().selectables.begin(), R().selectables.end());
    for (Selectable* s : list) {
        if (std::find(R().selectables.begin(), R().selectables.end(), s) != R().selectables.end()) s->UpdateTransition();
    }
}

void UISystem::AddCanvas(Canvas* c) { AddOnce(R().canvases, c); }
void UISystem::RemoveCanvas(Canvas* c) { std::erase(R().canvases, c); }
void UISystem::AddGraphic(Graphic* g) { AddOnce(R().graphics, g); }
void UISystem::RemoveGraphic(Graphic* g) { std::erase(R().graphics, g); }
void UISystem::AddSelectable(Selectable* s) { AddOnce(R().selectables, s); }
void UISystem::RemoveSelectable(Selectable* s) { std::erase(R().selectables, s); }
const std::vector<Selectable*>& UISystem::selectables() { return R().selectables; }
size_t UISystem::graphicCount() { return R().graphics.size(); }

void UISystem::UpdateCanvases() {
    // Iterates the live list, so UpdateRootLayout must not add or remove canvases.
    for (Canvas* c : R().canvases) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRootLayout();
    }
}

void UISystem::CollectTargets(std::vector<Target>& out) {
    out.clear();
    int order = 0, depth = 0;
    auto onCanvas = [&](Canvas* c) {
        order = c->sortingOrder;
        depth = 0;
    };
    // Depth restarts at 0 for each canvas. Graphics with zero alpha are listed too, although
    // BuildOverlay does not draw them.
    auto onGraphic = [&](Graphic* g, const WalkState& s) { out.push_back(Target{g, order, depth++, s.blocks}); };
    auto onRenderer = [](Renderer*, const WalkState&) {};
    Walk(onCanvas, onGraphic, onRenderer);
}

void UISystem::BuildOverlay(DrawList& list, uint64_t serial) {
    uint64_t sequence = 0;
    auto onCanvas = [](Canvas*) {};
    auto onGraphic = [&](Graphic* g, const WalkState& s) {
        // The sequence runs on across canvases, so the sort keys repeat the order of the walk.
        if (s.alpha > 0) g->Emit(list, SortKey{0, 0, sequence++}, s.alpha);
    };
    auto onRenderer = [&](Renderer* r, const WalkState&) {
        r->MarkDrawnByCanvas(serial);
        r->Emit(list, SortKey{0, 0, sequence++}, StencilUse::None, 0);
    };
    Walk(onCanvas, onGraphic, onRenderer);
}

// Forgets the pointers without touching the objects, and leaves the current system as it is.
void UISystem::ResetRegistry() {
    Registry& r = R();
    r.canvases.clear();
    r.graphics.clear();
    r.selectables.clear();
    r.sorted.clear();
}

void InstallUI() {
    RegisterCoreTypes();
    TypeRegistry::Add<RectTransform>();
    TypeRegistry::Add<Canvas>();
    TypeRegistry::Add<CanvasScaler>();
    TypeRegistry::Add<CanvasGroup>();
    TypeRegistry::Add<Graphic>();
    TypeRegistry::Add<Image>();
    TypeRegistry::Add<Text>();
    TypeRegistry::Add<Selectable>();
    TypeRegistry::Add<Button>();
    TypeRegistry::Add<Slider>();
    TypeRegistry::Add<InputField>();
    // Types are added on every call, but the system and the overlay builder are installed only
    // when no UI system is present.
    if (Engine::GetSubsystem<UISystem>()) return;
    Engine::AddSubsystem(std::make_unique<UISystem>());
    RenderSystem::SetOverlayBuilder([](DrawList& list, uint64_t serial) { UISystem::BuildOverlay(list, serial); });
}

}  // namespace engine
