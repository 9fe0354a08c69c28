/*
 * Gives the application identifier to the push service and zeroes this component's copy.
 */
#include "services/NPushService.h"

#include "engine/device/PushService.h"
#include "engine/reflect/TypeBuilder.h"

namespace services {
namespace {

void Wipe(std::string& secret) {
    // Volatile writes remain although nothing reads the zeroes afterwards.
    for (char& c : secret) *static_cast<volatile char*>(&c) = 0;
    secret.clear();
}

}  // namespace

void NPushService::Reflect(engine::TypeBuilder<NPushService>&) {}

void NPushService::Start() {
    engine::PushService::Initialize(AppID);
    Wipe(AppID);
}

NPushService::~NPushService() { Wipe(AppID); }

}  // namespace services
