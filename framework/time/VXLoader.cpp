#include "framework/time/VXLoader.h"

#include <utility>

#include "framework/time/VXTime.h"

namespace VX {

VXLoader::~VXLoader() {
    // A loader that nobody kept alive must not leave a timer calling into freed memory.
    const VoidDelegate step = StepDelegate();
    if (VXTime::HasTimer(step)) VXTime::RemoveTimerDirect(step);
}

VoidDelegate VXLoader::StepDelegate() {
    return VX_BIND(this, VXLoader::Step);
}

void VXLoader::Set(float time, int32_t perLoad, int32_t orders, VoidDelegate onExecute) {
    timePerLoad = time;
    executePerLoad = static_cast<float>(perLoad);
    maxOrders = orders;
    onVoidExecute = std::move(onExecute);
    onIntExecute = {};
}

void VXLoader::Set(float time, int32_t perLoad, int32_t orders, IntDelegate onExecute) {
    timePerLoad = time;
    executePerLoad = static_cast<float>(perLoad);
    maxOrders = orders;
    onIntExecute = std::move(onExecute);
    onVoidExecute = {};
}

void VXLoader::Start() {
    currentOrder = 0;
    VXTime::AddKeptAlive(TimeSpaceType::System, StepDelegate(), weak_from_this().lock(), timePerLoad, 0);
}

void VXLoader::Step() {
    const auto self = weak_from_this().lock();  // a callback may drop the last outside owner
    for (int32_t i = 0; static_cast<float>(i) < executePerLoad; ++i) {
        // With nothing (left) to do the run ends without calling anything; the equality test alone
        // would never match a count of 0 or below.
        if (currentOrder >= maxOrders) {
            End();
            return;
        }
        if (!onIntExecute.empty()) {
            onIntExecute(currentOrder);
        } else if (!onVoidExecute.empty()) {
            onVoidExecute();
        }
        currentOrder += 1;
        if (currentOrder == maxOrders) {
            End();
            return;
        }
    }
}

void VXLoader::End() {
    VXTime::Remove(StepDelegate());
}

float VXLoader::Progress() const {
    if (maxOrders <= 0) return 1.f;
    return static_cast<float>(currentOrder) / static_cast<float>(maxOrders);
}

}  // namespace VX
