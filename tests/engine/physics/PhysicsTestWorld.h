#pragma once
// A fresh process with the physics installed, stepped through the real frame loop at 1/60 s, with
// the input polled each frame and log lines captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/CoreTypes.h"

namespace fizztest {

class InputPoll : public engine::Subsystem {
public:
    const char* name() const override { return "test input"; }
    void PollInput() override { engine::Input::BeginFrame(); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(engine::PhysicsSettings{}); }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        engine::ResetProcessState();
    }

    void Fresh(const engine::PhysicsSettings& settings) {
        engine::ResetProcessState();
        engine::RegisterCoreTypes();
        engine::Engine::AddSubsystem(std::make_unique<InputPoll>());
        engine::InstallPhysics(settings);
        logs_.clear();
        listener_ = engine::Log::AddListener([this](const engine::LogLine& l) {
            if (l.level >= engine::LogLevel::Warning) logs_.push_back(l.text);
        });
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::RunFrame(1.f / 60.f);
    }
    /// Frames until `steps` more fixed steps have run.
    static void Steps(int steps) {
        const uint64_t until = engine::PhysicsWorld::Current()->stepCount() + uint64_t(steps);
        while (engine::PhysicsWorld::Current()->stepCount() < until) engine::Engine::RunFrame(1.f / 60.f);
    }
    static uint64_t StepCount() { return engine::PhysicsWorld::Current()->stepCount(); }

    /// A box collider on a new object at `position`, optionally with a body.
    static engine::SceneObject* Box(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                    bool trigger, bool body, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent);
        o->transform()->setPosition({position, 0});
        if (body) o->AddComponent<engine::Rigidbody2D>();
        auto* c = o->AddComponent<engine::BoxCollider2D>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return o;
    }

    std::vector<std::string> logs_;
    int listener_ = 0;
};

}  // namespace fizztest
