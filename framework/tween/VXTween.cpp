#include "framework/tween/VXTween.h"

#include <utility>

#include "framework/time/VXTime.h"
#include "framework/tween/VXEase.h"
#include "framework/tween/VXSequencer.h"

namespace VX {

VXTween::VXTween() = default;

VXTween::~VXTween() {
    // Only a tween that nobody kept alive can die registered; its timer must not outlive it.
    if (!mayBeRegistered_) return;
    const VoidDelegate step = RunTweenDelegate();
    if (VXTime::HasTimer(step)) VXTime::RemoveTimerDirect(step);
}

void VXTween::RemoveTimer() {
    if (!mayBeRegistered_) return;
    VXTime::Remove(RunTweenDelegate());
    mayBeRegistered_ = false;
}

namespace {

// The same curves as VXEase's table, as plain functions, so that a step makes one call to its curve.
constexpr float (*kCurves[kEaseTypeCount])(float, float, float) = {
    &VXEase::Linear,           &VXEase::EaseOutCubic,  &VXEase::EaseInCubic,     &VXEase::EaseInOutCubic,
    &VXEase::EaseOutBounce,    &VXEase::EaseInBounce,  &VXEase::EaseInOutBounce, &VXEase::EaseOutBack,
    &VXEase::EaseInBack,       &VXEase::EaseBackInOut, &VXEase::EaseOutElastic,  &VXEase::EaseInElastic,
    &VXEase::EaseInOutElastic, &VXEase::EaseInSine,    &VXEase::EaseOutSine,     &VXEase::EaseInOutSine,
    &VXEase::EaseInOutCirc,    &VXEase::EaseInOutQuad, &VXEase::EaseInOutQuart,
};

}  // namespace

VoidDelegate VXTween::RunTweenDelegate() {
    return VoidDelegate::WithReceiver(this, &VXTween::RunTweenOf, "VXTween::RunTween");
}

void VXTween::TimeSpaceType(VX::TimeSpaceType type) {
    _TimeSpaceType = type;
    _TimeSpace = VXTime::GetTimeSpaceOf(type);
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
    const auto curve = static_cast<int32_t>(easeType);
    easeCurve_ = curve >= 0 && curve < kEaseTypeCount ? kCurves[curve] : nullptr;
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
    // Only this tween can make its key: unless it registered it since it last removed it, the key
    // is not in the registry.
    const bool absent = !mayBeRegistered_;
    mayBeRegistered_ = true;
    VXTime::AddKeptAlive(_TimeSpaceType, RunTweenDelegate(), weak_from_this().lock(), 0.f, 0, absent);
}

namespace {
// A set reference to a live object; an empty one is ruled out without a look-up.
template <class T>
bool Present(const engine::Ref<T>& ref) {
    return ref.handle().index != 0 && ref.get() != nullptr;
}
}  // namespace

void VXTween::Start() {
    if (!Present(sceneObject) && !Present(vxObject) && onProgress.empty()) return;
    state = State::Mid;
    Register();
}

void VXTween::Reverse() {
    state = State::Mid;
    isReversing = !isReversing;
    Register();
}

void VXTween::Stop() {
    RemoveTimer();
}

void VXTween::Reset() {
    progressValue = 0.f;
    state = State::Start;
    RemoveTimer();
}

void VXTween::RunTween() {
    RunTweenOf(this);
}

void VXTween::RunTweenOf(VXTween* tween) {
    VXTween& t = *tween;
    float p = t.progressValue;
    const VX::TimeSpace* space = t.TimeSpace();
    const float dt = space ? space->DeltaTime : 0.f;
    if (t.isReversing) {
        p -= t.progressPerSecond * dt;
        t.progressValue = p;
        if (p <= 0.f) t.progressValue = p = 0.f;
    } else {
        p += t.progressPerSecond * dt;
        t.progressValue = p;
        if (p >= 1.f) t.progressValue = p = 1.f;
    }
    t.OnProgress(t.easeCurve_ ? t.easeCurve_(0.f, 1.f, p) : t.ease(0.f, 1.f, p));
    float v = t.progressValue;       // the kind may have changed the tween meanwhile
    if (v > 0.f && v < 1.f) return;  // on the way: nothing turns or ends
    if (t.isLooping) {
        if (v == 0.f && t.isReversing) {
            t.isReversing = false;
        } else if (v == 1.f && !t.isReversing) {
            t.isReversing = true;
        }
        return;
    }
    if (v == 1.f) {
        if (t.isReversing) return;
        t.OnComplete();
        v = t.progressValue;
    }
    if (v == 0.f && t.isReversing) t.OnComplete();
}

void VXTween::OnProgress(float projectedValue) {
    onProgress(projectedValue);  // none does nothing
}

void VXTween::OnComplete() {
    RemoveTimer();
    if (!onComplete.empty()) onComplete();
}

// ---- Value tweens and staggered copies ----

std::shared_ptr<VXTween> VXTween::ValueTo(FloatDelegate onProgress, float duration, VoidDelegate onComplete,
                                          EaseType easeType, VX::TimeSpaceType timeSpaceType, bool isLoop) {
    auto tween = std::make_shared<VXTween>();
    tween->SetCalibrateStart(std::move(onProgress), duration, std::move(onComplete), easeType, timeSpaceType,
                             isLoop, Type::To);
    return tween;
}

std::vector<std::shared_ptr<VXTween>> VXTween::SequenceTween(const std::vector<VXObject*>& objectList,
                                                             const std::shared_ptr<VXTween>& tween,
                                                             float delay) {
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
