#pragma once
// The liquid body: one 2D physics body that slides along the glass's own up axis inside the tilting
// glass group. High in the glass is full, low is empty. A drink starts at the bottom and is pushed
// up (the pour); touching the mouth zone "BottleEnd" pushes it back down (drinking); below the empty
// level the drink is finished and, after short delays, the menus and the refill button return.

#include <optional>

#include "engine/audio/SoundVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
class Rigidbody2D;
class BoxCollider2D;
class Collider2D;
}  // namespace engine

namespace game {

class Fizz : public engine::Component {
  public:
    /// Local y at which a pour stops: the glass is full.
    static constexpr float kFullLevel = 2.7f;
    /// Local y below which a drink counts as finished.
    static constexpr float kEmptyLevel = -4.7f;
    /// Local y a pour starts from.
    static constexpr float kBottom = -5.f;
    /// Below this level the end collider is wide.
    static constexpr float kWideEndBelow = -3.f;
    /// Drag that holds the liquid still when nobody drinks.
    static constexpr float kRestingDrag = 500.f;
    /// Seconds of game time from the finish to the menus, and to the refill button.
    static constexpr float kMenusDelay = 1.5f;
    static constexpr float kRefillDelay = 5.f;
    /// Tag of the mouth zone.
    static constexpr const char* kMouthTag = "BottleEnd";

    // ---- Statics ----
    /// The current liquid body; set when created.
    static inline engine::Ref<Fizz> Instance;
    /// True while the liquid pours up.
    static inline bool isRefilling = false;
    /// Multiplier of the pouring force; 2 at program start.
    static inline float morePower = 2.f;

    // ---- Fields ----
    /// The body's own rigid body (taken before its first frame).
    engine::Ref<engine::Rigidbody2D> rb;
    /// Force scale for pouring and drinking.
    float drinkSpeed = 0;
    /// A glass collider whose width follows the liquid level.
    engine::Ref<engine::BoxCollider2D> boxColliderEnd;
    /// True once the drink is finished, until the next pour.
    bool isEnd = false;
    /// The last drinking sound started; none before the first.
    std::optional<engine::SoundPlayResult> playSoundResult;
    /// The foam on top of the liquid.
    engine::Ref<engine::SceneObject> fizzTop;

    /// Starts a pour: drag 0, pouring, not finished, back at the bottom.
    void ResetFizz();
    /// Local y = −5 (x and z kept).
    void ResetPosition();

    /// Publishes Instance.
    void Awake() override;
    /// Takes the rigid body, then starts a pour.
    void Start() override;
    /// Pour, finish test and end collider.
    void Update() override;
    /// Drinking at the mouth zone; the gravity-zone flags.
    void OnTriggerStay2D(engine::Collider2D* other) override;
    /// Menus back; drag back to resting when the mouth zone is left.
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Reflect(engine::TypeBuilder<Fizz>& t);
    /// Back to program start: no Instance, not pouring, morePower 2.
    static void ResetStatics();

  private:
    engine::Rigidbody2D* Body();
    /// The two finish timers.
    void ShowMenusAfterFinish();
    void ShowRefillAfterFinish();
    void PlayDrinkingSound();

    bool StaticIsRefilling() const;
    void SetStaticIsRefilling(bool refilling);
    float StaticMorePower() const;
    void SetStaticMorePower(float power);
};

}  // namespace game
