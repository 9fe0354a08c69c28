#pragma once
// The UI's part of the frame. In the event step it lays the canvases over the screen, brings every
// rectangle up to date and runs the event system (pointer and drag events); in the render step it
// draws the canvases over the cameras' frame (through the render system's overlay builder).
// Canvases, graphics and selectables register here in OnEnable and leave in OnDisable.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class Renderer;
class Selectable;

class UISystem : public Subsystem {
public:
    UISystem();
    ~UISystem() override;

    /// The installed UI system, or none.
    static UISystem* current();
    EventSystem& eventSystem() { return *events_; }

    const char* name() const override { return "ui"; }
    void DispatchEvents() override;

    // ---- Registration ----
    static void AddCanvas(Canvas* c);
    static void RemoveCanvas(Canvas* c);
    static void AddGraphic(Graphic* g);
    static void RemoveGraphic(Graphic* g);
    static void AddSelectable(Selectable* s);
    static void RemoveSelectable(Selectable* s);
    static const std::vector<Selectable*>& selectables();
    static size_t graphicCount();

    // ---- The frame's work (also for tests and benchmarks) ----
    /// Root canvases over the screen at their scale.
    static void UpdateCanvases();
    /// What the pointer can hit, in drawing order (the last is on top).
    struct Target {
        Graphic* graphic = nullptr;
        int sortingOrder = 0;
        int depth = 0;
        bool blocksRaycasts = true;
    };
    static void CollectTargets(std::vector<Target>& out);
    /// Draws every canvas into `list` (screen pixels, in order), claiming renderers inside canvases
    /// for frame `serial`.
    static void BuildOverlay(DrawList& list, uint64_t serial);

    static void ResetRegistry();

private:
    std::unique_ptr<EventSystem> events_;
    std::vector<Selectable*> selectableCopy_;  // reused every frame
};

/// Brings the UI up: registers its types and adds the UI system (with its event system) to the
/// engine; draws through the render system when one is installed. Callable again after
/// ResetProcessState.
void InstallUI();

}  // namespace engine
