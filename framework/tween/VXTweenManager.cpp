/*
 * Start, Play, Stop and Reset branch on threadMode, which the two Run overloads set together with
 * the tween or list to act on. Null tweens are skipped throughout.
 */
#include "framework/tween/VXTweenManager.h"

#include <utility>

namespace VX {

void VXTweenManager::Run(std::shared_ptr<VXTween> newTween) {
    // Must come before the mode changes: Stop looks at the old mode to know what to stop.
    Stop();
    threadMode = ThreadMode::Single;
    tween = std::move(newTween);
    tweenList.clear();
}

void VXTweenManager::Run(std::vector<std::shared_ptr<VXTween>> newTweenList) {
    Stop();
    threadMode = ThreadMode::Multi;
    tween = nullptr;
    tweenList = std::move(newTweenList);
}

void VXTweenManager::Start(float delay) {
    if (threadMode == ThreadMode::Single) {
        if (tween) tween->Start();
        return;
    }
    sequencer = std::make_shared<VXSequencer>("Temp Tween");
    // Kept in a local: a start may replace `sequencer` from inside a callback.
    const auto staggered = sequencer;
    for (const auto& t : tweenList) {
        if (!t) continue;
        t->Reset();
        // The command holds its own shared pointer, so the tween outlives a change of tweenList
        // while its start is pending.
        staggered->Add(VoidDelegate([t] { t->Start(); }, "VXTween::Start"), delay, 1);
    }
}

void VXTweenManager::Play() {
    if (threadMode == ThreadMode::Single) {
        if (tween) tween->Start();
        return;
    }
    for (const auto& t : tweenList) {
        if (t) t->Start();
    }
}

void VXTweenManager::Stop() {
    if (threadMode == ThreadMode::Single) {
        if (tween) tween->Stop();
        return;
    }
    // Pending starts go first, so none is left to restart a tween stopped below.
    if (sequencer) sequencer->Clear();
    for (const auto& t : tweenList) {
        if (t) t->Stop();
    }
}

void VXTweenManager::Reset() {
    if (threadMode == ThreadMode::Single) {
        if (tween) tween->Reset();
        return;
    }
    for (const auto& t : tweenList) {
        if (t) t->Reset();
    }
}

}  // namespace VX
