#pragma once
// The gravity component every add-in (fruit, ice) carries: it steers the world's 2D gravity from
// the gyroscope, or from the zone flags the liquid and the tilt raise, and removes an add-in that
// falls out of the glass into a zone tagged "Destroyer".

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace game {

class GrivityControl : public engine::Component {
  public:
    /// Tag of the zone under the glass that removes add-ins.
    static constexpr const char* kDestroyerTag = "Destroyer";

    // Zone flags, all false at program start; cleared whenever an add-in starts.
    /// Raised by the liquid's contact with "GrivityDown".
    static inline bool grivityDown = false;
    /// Raised by the liquid's contact with "GrivityRight".
    static inline bool grivityRight = false;
    /// Raised by the liquid's contact with "GrivityLeft".
    static inline bool grivityLeft = false;
    /// Raised by the tilt when the glass is nearly inverted toward the left.
    static inline bool grivityTopLeft = false;
    /// Raised by the tilt when the glass is nearly inverted toward the right.
    static inline bool grivityTopRight = false;

    /// The add-in's rigid body.
    engine::Ref<engine::Rigidbody2D> rb;

    /// Takes the rigid body and clears all five flags.
    void Start() override;
    /// Sets the world's gravity (and this add-in's gravity scale) from the gyroscope or the flags.
    void Update() override;
    /// A "Destroyer" zone removes this add-in and frees its place in the add-in count.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// All five flags down.
    static void ClearFlags();

    static void Reflect(engine::TypeBuilder<GrivityControl>& t);
    /// Back to program start: every flag down.
    static void ResetStatics() { ClearFlags(); }

  private:
    void SetGravity(engine::Vector2 gravity, float scale);
    bool StaticDown() const { return grivityDown; }
    void SetStaticDown(bool v) { grivityDown = v; }
    bool StaticRight() const { return grivityRight; }
    void SetStaticRight(bool v) { grivityRight = v; }
    bool StaticLeft() const { return grivityLeft; }
    void SetStaticLeft(bool v) { grivityLeft = v; }
    bool StaticTopLeft() const { return grivityTopLeft; }
    void SetStaticTopLeft(bool v) { grivityTopLeft = v; }
    bool StaticTopRight() const { return grivityTopRight; }
    void SetStaticTopRight(bool v) { grivityTopRight = v; }
};

}  // namespace game
