#pragma once
// A fresh process with the renderer (offscreen, or no surface for event-only tests) and the UI
// installed on a 540 x 960 screen, a canvas scaled from 1080 x 1920 (so one canvas unit is half a
// pixel), scripted pointer input, and a recorder of the events objects receive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/EventHandlers.h"

union SDL_Event;

namespace engine {
class Canvas;
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace fizztest {

/// Writes "<object>:<event>" for every pointer and drag event its object receives.
class EventRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IDropHandler {
public:
    static std::vector<std::string>& log();
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(engine::PointerEventData&) override;
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override;
    void OnDrop(engine::PointerEventData& d) override { Note("drop(" + (d.pointerDrag ? d.pointerDrag->name() : "") + ")"); }
    /// While dragged, let the pointer through to what lies under (as a drag behaviour does).
    bool passThroughWhileDragged = false;
    bool wantsFrameHooks() const override { return false; }

private:
    void Note(const std::string& what);
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Installs the renderer (`draw`: an offscreen surface) and the UI on a 540 x 960 screen.
    void StartUI(bool draw = false);
    /// A root canvas scaled from 1080 x 1920.
    engine::Canvas* AddCanvas(const std::string& name, int sortingOrder = 0);
    /// A UI object under `parent`: centred at `position` (canvas units from the parent's centre),
    /// `size` canvas units, with an image of `color` (and `sprite` when named).
    engine::Image* AddImage(engine::SceneObject* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size, engine::Color color = engine::Color::White(), const std::string& sprite = "");
    /// The screen point of a canvas point (canvas units from the screen's centre).
    static engine::Vector2 ScreenOf(engine::Vector2 canvasPoint);

    void Frame();
    void Frames(int n);
    /// Pointer down and up at a screen point, one frame each.
    void Tap(engine::Vector2 screen);
    /// Pointer down at `from`, moved to `to` in `steps` frames, up there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5);
    /// Moves a real (SDL) mouse to a screen point, no button held, and runs a frame.
    void MouseTo(engine::Vector2 screen);
    engine::RgbImage Shot();
    void Keep(const engine::RgbImage& image, const std::string& suffix = "");

    std::vector<std::string>& events() { return EventRecorder::log(); }

public:
    /// SDL events for the next frame's input.
    static std::vector<SDL_Event>& queuedEvents();
};

}  // namespace fizztest
