/*
 * Keeps a local copy of position, scale and colour and passes changes on to the scene object,
 * while remembering timer callbacks so they can be removed together. The getters trigger a single
 * first fill through SetFirstLocal, whichever is called first. Setters store the value and then
 * apply it, except that coordinates reach the transform only under automatic projection or through
 * Project. Timer methods register with VXTime and record the callback in delegateList, which
 * RemoveAllTimers later drains.
 */
#include "framework/objects/VXObject.h"

#include <algorithm>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "framework/core/VXMath.h"
#include "framework/time/VXTime.h"

namespace VX {

void VXObject::Reflect(engine::TypeBuilder<VXObject>& t) {
    t.Field("_TimeSpaceType", &VXObject::_TimeSpaceType)
        .Operation("Project", &VXObject::Project)
        .Operation("Terminate", &VXObject::Terminate);
}

// ---- Properties ----

engine::Color VXObject::Color() {
    SetFirstLocal();
    return GetColor();
}

void VXObject::Color(const engine::Color& value) {
    _Color = value;
    SetColor();
}

float VXObject::Scale() {
    SetFirstLocal();
    // GetScale reads the transform each time, so a scale changed elsewhere is seen here, whereas
    // the base GetColor returns the stored copy.
    return GetScale();
}

void VXObject::Scale(float value) {
    _Scale = value;
    SetScale();
}

float VXObject::RotationByRadians() const {
    // A z angle of 90 degrees reads as about -1.5708, and writing -1.5708 gives 90 degrees again.
    return transform()->localEulerAngles().z * Eul2Rad;
}

void VXObject::RotationByRadians(float value) {
    // The x and y factors are zero, so setting the rotation also clears any tilt around those
    // axes.
    transform()->setLocalEulerAngles(VectorRad2Eul * value);
}

void VXObject::TimeSpaceType(VX::TimeSpaceType type) {
    _TimeSpaceType = type;
    // The record is fetched together with the type so the two stay in step; changing
    // _TimeSpaceType alone would leave DeltaTime on the old space.
    _TimeSpace = VXTime::GetTimeSpaceOf(type);
}

VX::TimeSpace* VXObject::TimeSpace() {
    // The stored type, which is Game unless set (or authored) otherwise.
    if (!_TimeSpace) TimeSpaceType(_TimeSpaceType);
    return _TimeSpace;
}

float VXObject::DeltaTime() {
    const VX::TimeSpace* space = TimeSpace();
    return space ? space->DeltaTime : 0.f;
}

// ---- Lifecycle ----

void VXObject::SetFirstLocal() {
    if (localInit) return;
    // Set before the fill because the steps below are virtual: an override that calls GetX or
    // another getter comes back here and must return at once instead of recursing.
    localInit = true;
    SetLocalPosition();
    SetLocalScale();
    SetLocalColor();
}

void VXObject::Awake() {
    SetFirstLocal();
}

void VXObject::OnDestroy() {
    RemoveAllTimers();
}

// ---- Timers ----

void VXObject::AddTimer(VoidDelegate timeDelegate, float gapInSeconds, int32_t repeatCount) {
    VXTime::Add(_TimeSpaceType, timeDelegate, sceneObject(), gapInSeconds, repeatCount);
    // Moved only now, since the registration above still needs the callback.
    delegateList.push_back(std::move(timeDelegate));
}

void VXObject::AddFlash(VoidDelegate flashOn, VoidDelegate flashOff, float gap, int32_t timesToFlash,
                        VoidDelegate onComplete) {
    VXTime::Flash(_TimeSpaceType, flashOn, std::move(flashOff), sceneObject(), gap, timesToFlash,
                  std::move(onComplete));
    // flashOn is the one callback kept, as it is the key by which a flash is removed; that is why
    // it was not moved into the call above.
    delegateList.push_back(std::move(flashOn));
}

void VXObject::RemoveTimerOrFlash(const VoidDelegate& timeDelegate) {
    const VoidDelegate key = timeDelegate;  // the argument may be an entry of the list
    VXTime::Remove(key);
    auto it = std::find(delegateList.begin(), delegateList.end(), key);
    if (it != delegateList.end()) delegateList.erase(it);
}

void VXObject::RemoveAllTimers() {
    // Taken out first: a flashOff run by a removal may register through this object again, and
    // that new registration is remembered.
    std::vector<VoidDelegate> remembered = std::move(delegateList);
    delegateList.clear();
    // Walks the local list, so a callback that changes delegateList during a removal cannot
    // invalidate this loop.
    for (const VoidDelegate& d : remembered) VXTime::Remove(d);
}

// ---- Virtual operations ----

float VXObject::GetX() {
    SetFirstLocal();
    return _x;
}

void VXObject::SetX(float value) {
    _x = value;
    if (_AutoProjection) VXMath::SetX(transform(), value);
}

float VXObject::GetY() {
    SetFirstLocal();
    return _y;
}

void VXObject::SetY(float value) {
    _y = value;
    if (_AutoProjection) VXMath::SetY(transform(), value);
}

float VXObject::GetZ() {
    SetFirstLocal();
    return _z;
}

void VXObject::SetZ(float value) {
    _z = value;
    if (_AutoProjection) VXMath::SetZ(transform(), value);
}

void VXObject::Project() {
    // Goes through the virtual getters, so overrides shape the result, and the first fill happens
    // before anything is written.
    transform()->setLocalPosition({GetX(), GetY(), GetZ()});
}

void VXObject::SetLocalPosition() {
    const engine::Vector3 p = transform()->localPosition();
    _x = p.x;
    _y = p.y;
    _z = p.z;
}

void VXObject::SetColor() {}

engine::Color VXObject::GetColor() {
    return _Color;
}

void VXObject::SetLocalColor() {
    // With the base GetColor this assigns _Color to itself; a derived class has to override one of
    // the two to read a real colour.
    _Color = GetColor();
}

void VXObject::SetScale() {
    transform()->setLocalScale({_Scale, _Scale, _Scale});
}

float VXObject::GetScale() {
    // Only x stands for the uniform scale: a local scale of (2, 3, 1) reads as 2, and setting 2
    // then makes it (2, 2, 2).
    return transform()->localScale().x;
}

void VXObject::SetLocalScale() {
    _Scale = GetScale();
}

void VXObject::OnActivate() {
    delegateList.clear();
}

void VXObject::OnDeactivate() {
    RemoveAllTimers();
}

void VXObject::Terminate() {
    RemoveAllTimers();
}

}  // namespace VX
