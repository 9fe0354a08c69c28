/*
 * Support for tests that follow component hooks: a list of text lines for the whole process, the
 * component that fills it and a helper that runs frames. Clearing the list is left to the tests.
 */
#pragma once
// A component that writes each hook it receives into a shared journal, to check call order.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace fizztest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    std::string label;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // An empty label falls back to the component's name(), giving lines such as "A.Start".
    void Note(const char* hook) { Journal().push_back((label.empty() ? name() : label) + "." + hook); }
};

// The fixed 1/60 s step makes timing repeatable.
inline void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::RunFrame(1.f / 60.f);
}

}  // namespace fizztest
