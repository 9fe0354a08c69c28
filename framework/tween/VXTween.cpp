#include "framework/tween/VXTween.h"

#include <utility>

#include "framework/time/VXTime.h"
#include "framework/tween/VXEase.h"
#include "framework/tween/VXSequencer.h"

namespace VX {

VXTween::~VXTween() {
    // Only a tween that nobody kept alive can die registered; its timer must not outlive it.
    const VoidDelegate step = RunTweenDelegate();
    if (VXTime::HasTimer(step)) VXTime::RemoveTimerDirect(step);
}

VoidDelegate VXTween::RunTweenDelegate() { return VX_BIND(this, VXTween::RunTween); }

void VXTween::TimeSpaceType(VX::TimeSpaceType type) {
    _TimeSpaceType = type;
    _TimeSpace = VXTime::GetTimeSpaceOf(type);
}

VX::TimeSpace* VXTween::TimeSpace() {
    if (!_TimeSpace) TimeSpaceType(_TimeSpaceType);
    return _TimeSpace.get();
}

// ---- Set-up ----

void VXTween::SetCalibrateStart(FloatDelegate progress, float seconds, VoidDelegate complete, EaseType curve,
                                VX::TimeSpaceType timeSpaceType, bool isLoop, Type targetType) {
    duration = seconds;
    easeType = curve;
    onProgress = std::move(progress);
    onComplete = std::move(complete);
    isLooping = isLoop;
    type = targetType;
    TimeSpaceType(timeSpaceType);
    Calibrate();
    Reset();
    Start();
}

void VXTween::SetCommonVars(const VXTween& model) {
    onComplete = model.onComplete;
    onProgress = model.onProgress;
    duration = model.duration;
    easeType = model.easeType;
    isLooping = model.isLooping;
    type = model.type;
    TimeSpaceType(model._TimeSpaceType);
}

void VXTween::SetSubject(VXObject* subject) {
    vxObject = subject;
    sceneObject = nullptr;
}

void VXTween::SetSubject(engine::SceneObject* subject) {
    sceneObject = subject;
    vxObject = nullptr;
}

void VXTween::Calibrate() {
    ease = VXEase::FunctionFor(easeType);
    progressPerSecond = duration == 0.f ? 0.f : 1.f / duration;
}

std::shared_ptr<VXTween> VXTween::CopyTo(VXObject* subject, std::shared_ptr<VXTween> tween) {
    if (!tween) tween = std::make_shared<VXTween>();
    tween->SetCommonVars(*this);
    tween->SetSubject(subject);
    tween->Calibrate();
    tween->Reset();
    return tween;
}

std::shared_ptr<VXTween> VXTween::CopyTo(engine::SceneObject* subject, std::shared_ptr<VXTween> tween) {
    if (!tween) tween = std::make_shared<VXTween>();
    tween->SetCommonVars(*this);
    tween->SetSubject(subject);
    tween->Calibrate();
    tween->Reset();
    return tween;
}

// ---- Running ----

void VXTween::Register() {
    VXTime::AddKeptAlive(_TimeSpaceType, RunTweenDelegate(), weak_from_this().lock(), 0.f, 0);
}

void VXTween::Start() {
    if (!sceneObject.get() && !vxObject.get() && onProgress.empty()) return;
    state = State::Mid;
    Register();
}

void VXTween::Reverse() {
    state = State::Mid;
    isReversing = !isReversing;
    Register();
}

void VXTween::Stop() { VXTime::Remove(RunTweenDelegate()); }

void VXTween::Reset() {
    progressValue = 0.f;
    state = State::Start;
    VXTime::Remove(RunTweenDelegate());
}

void VXTween::RunTween() {
    float p = progressValue;
    const VX::TimeSpace* space = TimeSpace();
    const float dt = space ? space->DeltaTime : 0.f;
    if (isReversing) {
        p -= progressPerSecond * dt;
        progressValue = p;
        if (p <= 0.f) progressValue = p = 0.f;
    } else {
        p += progressPerSecond * dt;
        progressValue = p;
        if (p >= 1.f) progressValue = p = 1.f;
    }
    OnProgress(ease(0.f, 1.f, p));
    float v = progressValue;  // the kind may have changed the tween meanwhile
    if (isLooping) {
        if (v == 0.f && isReversing) isReversing = false;
        if (v == 1.f && !isReversing) isReversing = true;
        return;
    }
    if (v == 1.f) {
        if (isReversing) return;
        OnComplete();
        v = progressValue;
    }
    if (v == 0.f && isReversing) OnComplete();
}

void VXTween::OnProgress(float projectedValue) {
    if (!onProgress.empty()) onProgress(projectedValue);
}

void VXTween::OnComplete() {
    VXTime::Remove(RunTweenDelegate());
    if (!onComplete.empty()) onComplete();
}

// ---- Value tweens and staggered copies ----

std::shared_ptr<VXTween> VXTween::ValueTo(FloatDelegate onProgress, float duration, VoidDelegate onComplete,
                                          EaseType easeType, VX::TimeSpaceType timeSpaceType, bool isLoop) {
    auto tween = std::make_shared<VXTween>();
    tween->SetCalibrateStart(std::move(onProgress), duration, std::move(onComplete), easeType, timeSpaceType, isLoop,
                             Type::To);
    return tween;
}

std::vector<std::shared_ptr<VXTween>> VXTween::SequenceTween(const std::vector<VXObject*>& objectList,
                                                             const std::shared_ptr<VXTween>& tween, float delay) {
    std::vector<std::shared_ptr<VXTween>> copies(objectList.size());
    if (!tween) return copies;
    // Lives on through its pending wait until its last command has run.
    auto sequencer = std::make_shared<VXSequencer>("Tween Sequencer");
    for (size_t i = 0; i < objectList.size(); ++i) {
        std::shared_ptr<VXTween> copy = tween->CopyTo(objectList[i]);
        copies[i] = copy;
        // The command keeps its copy alive until it has started it.
        sequencer->Add(VoidDelegate([copy] { copy->Start(); }, "VXTween::Start"), delay, 1);
    }
    return copies;
}

}  // namespace VX
