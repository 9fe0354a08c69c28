#pragma once
// An older, simpler tilt: turns its object about its own z axis by the accelerometer's x each
// frame, slowly while the liquid touches the mouth.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Accle : public engine::Component {
  public:
    /// Set by the liquid body while it touches the mouth zone: the slow tilt while drinking.
    static inline bool speedControl = false;

    /// Rigid body of the object (taken before its first frame).
    engine::Ref<engine::Rigidbody2D> rb;
    /// The last acceleration x read.
    float rotZ = 0;

    void Start() override;
    /// Turns by rotZ / 2.5 degrees while speedControl, else by rotZ × 1.5.
    void Update() override;

    static void Reflect(engine::TypeBuilder<Accle>& t);
    /// Back to program start: speedControl false.
    static void ResetStatics() { speedControl = false; }

  private:
    bool StaticSpeedControl() const { return speedControl; }
    void SetStaticSpeedControl(bool v) { speedControl = v; }
};

}  // namespace game
