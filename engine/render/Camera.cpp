/*
 * Tracks the enabled cameras and converts points between world, viewport and screen space. Screen
 * conversions go through viewport space, which in turn uses viewProjection, so both directions
 * share one matrix and one pixel rectangle. OnEnable and OnDisable maintain the list that main and
 * AllCameras read.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    // A static initialiser runs once, so the reset hook is added a single time however often the
    // list is fetched.
    static const bool hooked = [] {
        AddProcessResetHook("engine.cameras", [] { list.clear(); });
        return true;
    }();
    (void)hooked;
    return list;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

// On a 1920x1080 screen, viewport {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return Rect{viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::viewProjection() const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // The depth range reaches 1000 units to both sides of the camera, so things at its own z are
    // not clipped.
    const Matrix4x4 proj = glm::ortho(-halfW, halfW, -halfH, halfH, -1000.f, 1000.f);
    // The view: the inverse of the camera's placement, without scale.
    const Vector3 p = transform()->position();
    const Quaternion q = transform()->rotation();
    // Rightmost applies first: move the camera to the origin, then undo its rotation.
    const Matrix4x4 view = glm::mat4_cast(glm::inverse(q)) * glm::translate(Matrix4x4(1.f), -p);
    return proj * view;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 clip = viewProjection() * Vector4(world, 1.f);
    // An orthographic projection leaves w at 1, so no divide is needed. Clip -1..1 becomes 0..1; z
    // is the plain world z distance from the camera.
    return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f, world.z - transform()->position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Matrix4x4 inv = glm::inverse(viewProjection());
    // Clip depth 0 is the camera's own plane; z is then replaced by the requested distance. This
    // exactly reverses WorldToViewportPoint only while the camera is rotated about z alone.
    Vector4 world = inv * Vector4(v.x * 2.f - 1.f, v.y * 2.f - 1.f, 0.f, 1.f);
    Vector3 out(world);
    out.z = transform()->position().z + v.z;
    return out;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    const Vector3 v{r.width > 0 ? (screen.x - r.x) / r.width : 0.f, r.height > 0 ? (screen.y - r.y) / r.height : 0.f,
                    screen.z};
    return ViewportToWorldPoint(v);
}

Camera* Camera::main() {
    Camera* byName = nullptr;
    for (Camera* c : Enabled()) {
        if (c->CompareTag("MainCamera")) return c;
        // Only remembered, because a tagged camera later in the list still takes precedence.
        if (!byName && c->name() == "Main Camera") byName = c;
    }
    return byName;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.assign(Enabled().begin(), Enabled().end());
    // Insertion sort: stable, and a few cameras need no buffer.
    for (size_t i = 1; i < out.size(); ++i) {
        // The strict comparison leaves cameras of equal depth in the order they were enabled.
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
    }
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth)
        .Field("viewport", &Camera::viewport);
}

}  // namespace engine
