#pragma once
// The device subsystem: delivers the services' answers on the main thread at the start of each frame.

#include "engine/core/Engine.h"

namespace engine {

class DeviceServices : public Subsystem {
public:
    const char* name() const override { return "device"; }
    void PollInput() override;
};

}  // namespace engine
