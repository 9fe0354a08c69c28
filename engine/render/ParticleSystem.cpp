/*
 * Steps, spawns and draws the particles of each emitter, and keeps two things for the whole
 * process: the installed zone test and the fallback picture. Simulate is the per-frame path: it
 * ages and moves living particles, spawns new ones through EmitOne, then removes those inside a
 * trigger zone. The DrawList overload of Emit turns what is left into quads, while the counted
 * Emit spawns directly. All of them share one unordered particle vector, so an index or reference
 * into it does not outlive a step. Random values come from Next01 in a fixed order, which makes a
 * seeded emitter repeatable.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {
namespace {

// Process-wide state, replaced by a fresh value on process reset: the zone test is then empty and
// the disc is built again on next use.
struct ParticleStatics {
    ParticleSystem::ZoneTest zoneTest;
    std::shared_ptr<Sprite> disc;
};

// The first call also registers the reset hook. The hook calls P() itself, so it must run after
// registration, not during it: re-entering the initialisation of a local static is undefined.
ParticleStatics& P() {
    static ParticleStatics s;
    static const bool hooked = [] {
        AddProcessResetHook("engine.render.particles", [] { P() = ParticleStatics{}; });
        return true;
    }();
    (void)hooked;
    return s;
}

// A white disc whose edge fades over its outer quarter: the particle of emitters without a sprite.
const std::shared_ptr<Sprite>& Disc() {
    // Held by reference, so assigning `d` below fills the shared slot and later calls skip the
    // pixel work.
    auto& d = P().disc;
    if (!d) {
        constexpr int n = 64;
        std::vector<uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Pixel centres mapped to -1..1. The half-pixel offset keeps the disc symmetric: x
                // = 0 gives -0.984 and x = 63 gives 0.984.
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Opaque up to r = 0.75, then linear to zero at r = 1. At r = 0.9 alpha is 0.4,
                // stored as 102; the corners lie beyond 1 and clamp to 0.
                const float a = std::clamp((1.f - r) / 0.25f, 0.f, 1.f);
                uint8_t* p = &px[size_t(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(a * 255.f + 0.5f);
            }
        }
        auto tex = Texture::FromPixels(n, n, px.data(), TextureOptions{true, false, true});
        d = Sprite::Create(tex, Rect{0, 0, float(n), float(n)}, {0.5f, 0.5f}, float(n));
        d->setName("ParticleDisc");
    }
    return d;
}

// Gives 1, 2, 3 and so on to emitters without a seed, in the order they first draw a random
// number.
uint64_t NextSeedIndex() {
    static uint64_t n = 0;
    return ++n;
}

// Positive degrees turn counter-clockwise: (0, 1) by 90 becomes (-1, 0).
Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

// ---- Records ----

void ParticleRange::Reflect(TypeBuilder<ParticleRange>& t) { t.Field("min", &ParticleRange::min).Field("max", &ParticleRange::max); }

void ParticleColorRange::Reflect(TypeBuilder<ParticleColorRange>& t) {
    t.Field("min", &ParticleColorRange::min).Field("max", &ParticleColorRange::max);
}

void ParticleMainModule::Reflect(TypeBuilder<ParticleMainModule>& t) {
    t.Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startRotation", &ParticleMainModule::startRotation)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("simulationSpace", &ParticleMainModule::simulationSpace)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("simulationSpeed", &ParticleMainModule::simulationSpeed);
}

void ParticleEmissionModule::Reflect(TypeBuilder<ParticleEmissionModule>& t) {
    t.Field("enabled", &ParticleEmissionModule::enabled).Field("rateOverTime", &ParticleEmissionModule::rateOverTime);
}

void ParticleShapeModule::Reflect(TypeBuilder<ParticleShapeModule>& t) {
    t.Field("enabled", &ParticleShapeModule::enabled)
        .Field("shapeType", &ParticleShapeModule::shapeType)
        .Field("radius", &ParticleShapeModule::radius)
        .Field("radiusThickness", &ParticleShapeModule::radiusThickness)
        .Field("angle", &ParticleShapeModule::angle)
        .Field("boxSize", &ParticleShapeModule::boxSize)
        .Field("position", &ParticleShapeModule::position)
        .Field("rotation", &ParticleShapeModule::rotation);
}

void ParticleTriggerModule::AddCollider(const Component* collider) {
    if (collider) AddCollider(collider->sceneObject());
}

// Null and already listed zones are ignored, so one removal is enough to undo repeated adds.
void ParticleTriggerModule::AddCollider(SceneObject* zone) {
    if (!zone) return;
    for (const auto& c : colliders) {
        if (c.get() == zone) return;
    }
    colliders.emplace_back(zone);
}

// Compares by object identity. An unknown zone changes nothing.
void ParticleTriggerModule::RemoveCollider(const SceneObject* zone) {
    std::erase_if(colliders, [zone](const Ref<SceneObject>& c) { return c.get() == zone; });
}

void ParticleTriggerModule::Reflect(TypeBuilder<ParticleTriggerModule>& t) {
    t.Field("enabled", &ParticleTriggerModule::enabled).Field("colliders", &ParticleTriggerModule::colliders);
}

void ParticleColorOverLifetimeModule::Reflect(TypeBuilder<ParticleColorOverLifetimeModule>& t) {
    t.Field("enabled", &ParticleColorOverLifetimeModule::enabled)
        .Field("start", &ParticleColorOverLifetimeModule::start)
        .Field("end", &ParticleColorOverLifetimeModule::end);
}

// ---- The emitter ----

void ParticleSystem::SetZoneTest(ZoneTest test) { P().zoneTest = std::move(test); }
const ParticleSystem::ZoneTest& ParticleSystem::zoneTest() { return P().zoneTest; }

// Seeds on the first draw, then steps a xorshift generator. Once seeded_ is set, changing
// randomSeed has no effect on the sequence.
float ParticleSystem::Next01() {
    if (!seeded_) {
        // splitmix64 spreads the seed over the xorshift state.
        uint64_t z = randomSeed ? randomSeed : NextSeedIndex() * 0x9E3779B97F4A7C15ull;
        for (auto& word : rng_) {
            z += 0x9E3779B97F4A7C15ull;
            uint64_t x = z;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            // The low bit is forced on because an all-zero xorshift state would produce zeros
            // forever.
            word = uint32_t(x ^ (x >> 31)) | 1u;
        }
        seeded_ = true;
    }
    uint32_t t = rng_[3];
    const uint32_t s = rng_[0];
    rng_[3] = rng_[2];
    rng_[2] = rng_[1];
    rng_[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    rng_[0] = t ^ s ^ (s >> 19);
    // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
    // round up to 1. The largest value is 16777215 / 16777216.
    return float(rng_[0] >> 8) / float(1u << 24);
}

// Restarts the cycle clock and the emission remainder but keeps particles left over from an
// earlier run, and the random sequence continues.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    accumulator_ = 0;
    // A negative maxParticles would become a huge size_t, hence the floor at 0.
    particles_.reserve(size_t(std::max(main.maxParticles, 0)));
}

// Simulate ages particles whether or not the system plays, so without `clear` they fade out
// normally.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

// Stops early at maxParticles; a zero or negative count emits nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && int(particles_.size()) < main.maxParticles; ++i) EmitOne();
}

// Appends one particle without checking the cap, so callers check it first. The order of the
// random draws is part of the result: adding or moving one changes every later particle of a
// seeded emitter. Pick draws even when min equals max, so making a range constant does not shift
// the sequence.
void ParticleSystem::EmitOne() {
    // With the shape disabled, particles start at the emitter's origin and head up.
    Vector2 pos{0, 0}, dir{0, 1};
    if (shape.enabled) {
        const float thickness = std::clamp(shape.radiusThickness, 0.f, 1.f);
        switch (shape.shapeType) {
            case ParticleShapeType::Circle: {
                const float a = Next01() * 6.2831853f;
                // Uniform over the ring between (1 - thickness) r and r.
                const float inner = 1.f - thickness;
                // The square root offsets area growing with the square of the radius; without it
                // particles would crowd the centre. Radius 2 and thickness 0.5 give r from 1 to 2,
                // and a draw of 0.5 gives 1.58.
                const float r = shape.radius * std::sqrt(inner * inner + (1.f - inner * inner) * Next01());
                dir = {std::cos(a), std::sin(a)};
                pos = dir * r;
                break;
            }
            case ParticleShapeType::Box:
                // Braced initialisers run left to right, so x takes the first draw and y the
                // second.
                pos = {(Next01() - 0.5f) * shape.boxSize.x, (Next01() - 0.5f) * shape.boxSize.y};
                dir = {0, 1};
                break;
            case ParticleShapeType::Cone: {
                const float side = Next01() < 0.5f ? -1.f : 1.f;
                const float f = side * (1.f - thickness * Next01());  // fraction of the half base, signed
                pos = {f * shape.radius, 0};
                // The lean grows with the distance from the middle: f = 0.5 with angle 25 gives
                // 12.5 degrees. A zero radius puts every particle at one point, so the lean is
                // drawn separately across the whole cone.
                const float spread = shape.radius > 0 ? f * shape.angle : (Next01() * 2 - 1) * shape.angle;
                // Rotate is counter-clockwise, so the minus sign leans particles on the right (f >
                // 0) to the right and the cone opens outwards.
                dir = Rotate({0, 1}, -spread);
                break;
            }
        }
        // The shape turns about its own centre before the offset is added, so `rotation` does not
        // swing `position` around the emitter.
        pos = Rotate(pos, shape.rotation) + shape.position;
        dir = Rotate(dir, shape.rotation);
    }
    Particle p;
    p.velocity = dir * Pick(main.startSpeed);
    p.position = pos;
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        const Transform* t = transform();
        const Vector3 w = t->TransformPoint({pos, 0});
        p.position = {w.x, w.y};
        // Only the rotation is applied to the velocity, so startSpeed stays in world units
        // whatever the emitter's scale.
        const Vector3 v = t->rotation() * Vector3(p.velocity, 0);
        p.velocity = {v.x, v.y};
    }
    // The floor keeps the age / lifetime division in the drawing code away from zero.
    p.lifetime = std::max(Pick(main.startLifetime), 1e-4f);
    p.size = Pick(main.startSize);
    p.rotation = Pick(main.startRotation);
    p.color = Color::LerpUnclamped(main.startColor.min, main.startColor.max, Next01());
    particles_.push_back(p);
}

// Local positions go through the emitter's current transform, so the answer changes when the
// emitter moves. Depth is dropped.
Vector2 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return p.position;
    const Vector3 w = transform()->TransformPoint({p.position, 0});
    return {w.x, w.y};
}

void ParticleSystem::Simulate(float seconds) {
    const float dt = seconds * main.simulationSpeed;
    // Written as a negated test so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    // Gravity pulls down in the world; in local simulation it is turned into the emitter's axes.
    Vector2 g = Vector2(0, -9.81f) * main.gravityModifier;
    if (main.simulationSpace == ParticleSimulationSpace::Local && g != Vector2(0)) {
        const Matrix4x4 inv = transform()->worldToLocalMatrix();
        // The 3x3 part leaves out the translation, because gravity is a direction and must not
        // depend on where the emitter stands.
        const Vector3 lg = glm::mat3(inv) * Vector3(g, 0);
        g = {lg.x, lg.y};
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. `i` stays put because the moved particle has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity is updated before position, so this step's gravity already counts in the move.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Spawning follows the movement loop, so newborns start at age 0 in their birth place.
    if (playing_ && emitting_) {
        time_ += dt;
        // Emission ends with this step, but the step's own share is still emitted below.
        if (!main.loop && time_ >= main.duration) emitting_ = false;
        if (emission.enabled) {
            // Fractions carry over between steps. At rate 10 and dt 0.016 each step adds 0.16; the
            // seventh reaches 1.12, emits one particle and keeps 0.12.
            accumulator_ += std::max(Pick(emission.rateOverTime), 0.f) * dt;
            while (accumulator_ >= 1.f) {
                accumulator_ -= 1.f;
                // Particles due while the system is full are dropped rather than saved up, so no
                // burst follows when room appears.
                if (int(particles_.size()) >= main.maxParticles) continue;
                EmitOne();
            }
        }
    }
    // A looping system never gets here by itself, since emitting_ stays on until Stop.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

    const ZoneTest& test = P().zoneTest;
    // Zones are tested after moving and spawning, so a particle born inside a zone is removed
    // before it is drawn.
    if (!trigger.enabled || !test || trigger.colliders.empty() || particles_.empty()) return;
    for (size_t i = 0; i < particles_.size();) {
        const Vector2 w = WorldPosition(particles_[i]);
        bool inside = false;
        for (const auto& zone : trigger.colliders) {
            const SceneObject* z = zone.get();
            // Zones whose object is gone or inactive are skipped; the first hit is enough.
            if (z && z->activeInHierarchy() && test(z, w)) {
                inside = true;
                break;
            }
        }
        if (inside) {
            particles_[i] = particles_.back();
            particles_.pop_back();
        } else {
            ++i;
        }
    }
}

// A world-space box around the particle centres; an empty system falls back to the base class.
Rect ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    Vector2 lo = WorldPosition(particles_[0]), hi = lo;
    for (const Particle& p : particles_) {
        const Vector2 w = WorldPosition(p);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ParticleSystem::Emit(DrawList& list, const SortKey& key, StencilUse stencil, uint8_t bits) {
    if (particles_.empty()) return;
    const Sprite& pic = sprite ? *sprite : *Disc();
    // Local particles take the emitter's matrix at draw time; world particles are already placed
    // and use the identity.
    const Affine2D m = main.simulationSpace == ParticleSimulationSpace::Local
                           ? Affine2D::FromMatrix(transform()->localToWorldMatrix())
                           : Affine2D{};
    // Reserves four vertices per particle. The loop must write all of them and advance `v` by four
    // each time.
    Vertex* v = list.AddQuads(StateFor(pic.texture().get(), stencil, bits), key, int(particles_.size()));
    const Vector4 uv = pic.uv();
    for (const Particle& p : particles_) {
        Color c = p.color;
        if (colorOverLifetime.enabled)
            c = c * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, p.age / p.lifetime);
        const uint32_t packed = PackColor(c);
        const float h = p.size * 0.5f;
        // Unrotated particles, the default, avoid the sine and cosine work.
        if (p.rotation == 0) {
            WriteQuad(v, m, Rect{p.position.x - h, p.position.y - h, p.size, p.size}, uv, packed);
        } else {
            // Half-axes of the turned square. With size 2 and rotation 90, ax is (0, 1) and ay is
            // (-1, 0), so the first corner lands at position + (1, -1).
            const Vector2 ax = Rotate({h, 0}, p.rotation), ay = Rotate({0, h}, p.rotation);
            const Vector2 corners[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay, p.position - ax + ay};
            // Listed in the same order as `corners`, starting at (-ax, -ay) and going round;
            // reordering one without the other would twist the picture.
            const float us[4] = {uv.x, uv.z, uv.z, uv.x}, vs[4] = {uv.y, uv.y, uv.w, uv.w};
            for (int k = 0; k < 4; ++k) {
                const Vector2 w = m.Apply(corners[k]);
                v[k] = {w.x, w.y, us[k], vs[k], packed};
            }
        }
        v += 4;
    }
}

// playOnAwake applies on every enable, not just the first.
void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    RenderSystem::AddParticleSystem(this);
    if (main.playOnAwake) Play();
}

// Leaves the step list and drops all particles, so enabling again starts empty.
void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    RenderSystem::RemoveParticleSystem(this);
    Stop(true);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Base<Renderer>()
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("trigger", &ParticleSystem::trigger)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
