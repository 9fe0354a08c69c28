#pragma once
// An orthographic 2D camera. Screen points are in pixels with the origin at the bottom left of the
// drawing surface (as touches and the mouse report them); the camera looks down +z at the x-y plane.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5.f;
    /// Colour the frame is cleared to before this camera draws.
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.f};
    /// Whether this camera clears the colour buffer first.
    bool clearColor = true;
    /// Cameras draw in increasing depth.
    float depth = 0;
    /// The part of the screen drawn to, in viewport units [0, 1]: x, y, width, height.
    Rect viewport{0, 0, 1, 1};

    /// Width over height of the area drawn to (from the screen size and the viewport).
    float aspect() const;
    /// Pixel rectangle of the viewport on the current screen.
    Rect pixelRect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// World to clip space (-1..1), for the renderer.
    Matrix4x4 viewProjection() const;

    /// The main camera: the first active camera tagged "MainCamera", else one named "Main Camera"; none
    /// if there is neither. Looked up each call (cheap: cameras keep a list of themselves).
    static Camera* main();
    /// Every active, enabled camera, in increasing depth.
    static std::vector<Camera*> allCameras();
    /// The same into `out`, reusing its memory (the renderer's every frame).
    static void AllCameras(std::vector<Camera*>& out);

    void OnEnable() override;
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
