#pragma once
// The framework's base component for things moved, scaled, coloured and timed through the
// framework: it keeps its own copy of the local position, a uniform scale and a colour, filled from
// the scene object when first needed, and writes them back either at once (automatic projection)
// or on Project(). Derived classes get timers and flashes on a chosen time space, remembered so
// that all can be removed together.
//
// Hooks: the creation step (Awake) does the first fill; derived classes that override Awake call
// it. OnDestroy ends the remembered registrations (a destroyed object's callbacks do nothing, so
// keeping them would only leak). OnActivate, OnDeactivate and Terminate are called by derived
// classes, not by the engine.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/core/Delegate.h"
#include "framework/time/TimeSpace.h"
#include "framework/time/TimeSpaceType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VX {

/// Main thread only.
class VXObject : public engine::Component {
  public:
    /// Stored fields and public operations, for the type registry.
    static void Reflect(engine::TypeBuilder<VXObject>& t);

    /// −π/180: degrees to radians with the sign that makes positive radians turn clockwise on screen.
    static constexpr float Eul2Rad = -0.017453292f;
    /// −180/π.
    static constexpr float Rad2Eul = -57.29578f;
    /// (0, 0, Rad2Eul).
    static inline const engine::Vector3 VectorRad2Eul{0.f, 0.f, -57.29578f};

    // ---- Properties ----
    /// Writes to x, y or z go straight to the scene object's local position.
    bool AutoProjection() const { return _AutoProjection; }
    /// GetX() / SetX(value); likewise y and z.
    float x() { return GetX(); }
    void x(float value) { SetX(value); }
    float y() { return GetY(); }
    void y(float value) { SetY(value); }
    float z() { return GetZ(); }
    void z(float value) { SetZ(value); }
    /// (_x, _y, _z) as stored, without the first fill.
    engine::Vector3 Position() const { return {_x, _y, _z}; }
    /// First fill if needed, then GetColor(); set: stores it, then SetColor() applies it.
    engine::Color Color();
    void Color(const engine::Color& value);
    /// First fill if needed, then GetScale(); set: stores it, then SetScale() applies it.
    float Scale();
    void Scale(float value);
    /// The local Euler z angle × Eul2Rad; set: the local Euler angles become VectorRad2Eul × value.
    float RotationByRadians() const;
    void RotationByRadians(float value);
    /// The name property (set by the class itself).
    const std::string& VXName() const { return _VXName; }

    // ---- Public operations ----
    /// The scene object's local position = (GetX(), GetY(), GetZ()).
    virtual void Project();
    /// Ends every remembered registration (RemoveAllTimers).
    virtual void Terminate();

    /// The first fill: once, SetLocalPosition(), SetLocalScale(), SetLocalColor() in this order.
    void SetFirstLocal();

    /// The creation step: the first fill.
    void Awake() override;
    void OnDestroy() override;
    bool wantsFrameHooks() const override { return false; }

  protected:
    // ---- For derived classes ----
    void AutoProjection(bool value) { _AutoProjection = value; }
    void VXName(std::string value) { _VXName = std::move(value); }
    /// The time space type for this object's timers; setting it looks up its record.
    VX::TimeSpaceType TimeSpaceType() const { return _TimeSpaceType; }
    void TimeSpaceType(VX::TimeSpaceType type);
    /// The DeltaTime of the object's time space (0 when the type names no space).
    float DeltaTime();

    /// VXTime::Add on this object's time space with this object's scene object as origin, then
    /// remembers the callback (duplicates kept).
    void AddTimer(VoidDelegate timeDelegate, float gapInSeconds, int32_t repeatCount);
    /// VXTime::Flash likewise, remembering flashOn.
    void AddFlash(VoidDelegate flashOn, VoidDelegate flashOff, float gap, int32_t timesToFlash,
                  VoidDelegate onComplete);
    /// VXTime::Remove, then forgets the first equal remembered entry.
    void RemoveTimerOrFlash(const VoidDelegate& timeDelegate);
    /// VXTime::Remove for every remembered entry in order, then forgets them all.
    void RemoveAllTimers();

    // ---- Virtual operations (slot order after the creation step) ----
    /// First fill if needed, then the stored copy.
    virtual float GetX();
    /// Stores the value; with automatic projection, also that coordinate of the local position.
    virtual void SetX(float value);
    virtual float GetY();
    virtual void SetY(float value);
    virtual float GetZ();
    virtual void SetZ(float value);
    /// (_x, _y, _z) = the scene object's local position.
    virtual void SetLocalPosition();
    /// Applies _Color; the base class draws nothing.
    virtual void SetColor();
    /// _Color.
    virtual engine::Color GetColor();
    /// _Color = GetColor().
    virtual void SetLocalColor();
    /// The scene object's local scale = (_Scale, _Scale, _Scale).
    virtual void SetScale();
    /// The scene object's local scale x.
    virtual float GetScale();
    /// _Scale = GetScale().
    virtual void SetLocalScale();
    /// Forgets the remembered registrations without ending them.
    virtual void OnActivate();
    /// Ends every remembered registration.
    virtual void OnDeactivate();

    // ---- Fields, in declaration order ----
    bool localInit = false;
    bool _AutoProjection = false;
    float _x = 0.f;
    float _y = 0.f;
    float _z = 0.f;
    engine::Color _Color{0.f, 0.f, 0.f, 0.f};
    float _Scale = 1.f;
    std::string _VXName;
    VX::TimeSpaceType _TimeSpaceType = VX::TimeSpaceType::Game;
    VX::TimeSpace* _TimeSpace = nullptr;
    std::vector<VoidDelegate> delegateList;

  private:
    /// The held record; looked up for the stored type when none is held.
    VX::TimeSpace* TimeSpace();
};

}  // namespace VX
