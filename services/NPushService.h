#pragma once
// Starts the push-notification service before the first frame. The service's application
// identifier is a value of the deployment: it comes from configuration (see
// engine/device/PushService.h), so it is no stored field and no scene file can carry it.

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {

/// The push service's start, on a scene object of the first scene.
class NPushService : public engine::Component {
public:
    /// An identifier given by code before Start, used instead of the configured one; empty: the
    /// configured one. Not stored, never logged; wiped once handed to the service.
    std::string AppID;

    /// Before the first frame: starts the service's default instance.
    void Start() override;
    /// Has no per-frame work.
    bool wantsFrameHooks() const override { return false; }
    /// Wipes an identifier never handed over.
    ~NPushService() override;

    /// Fields and operations, for scene files and bindings by name.
    static void Reflect(engine::TypeBuilder<NPushService>& t);
};

}  // namespace services
