#pragma once
// Gives each dropped add-in its size, turn, mass and one splash sound.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
class Collider2D;
}  // namespace engine

namespace game {

class Mixer : public engine::Component {
  public:
    /// Name of the zone at the liquid's surface that makes the splash.
    static constexpr const char* kSplashZone = "colliderSound";

    /// The splash sound has played.
    bool isPlaySound = false;
    /// Authored; has no effect.
    bool fade = false;

    /// Scales by a random 1.3–1.5 (uniformly, from the current x scale) and turns to a random whole
    /// degree about z.
    void SetSize();
    /// Mass 1–1.3, plus 0.4–1.2 four times in five.
    void RandomMass();

    /// SetSize().
    void Start() override;
    /// The first contact with "colliderSound" plays "object drop water".
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<Mixer>& t);
};

}  // namespace game
