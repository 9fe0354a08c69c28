#include "framework/time/VXTime.h"

#include <utility>

#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace VX {

void VXTime::Reflect(engine::TypeBuilder<VXTime>&) {
    // No stored fields: the registries and spaces are run-time state, made on first use.
}

void VXTime::RegisterStatics() {
    engine::AddProcessResetHook("VX.time", [] {
        mustCalibrate = false;
        parentObject = nullptr;
        _Singleton = nullptr;
        service_ = nullptr;
        spaceRecords_ = {};
    });
}

VXTime::VXTime() = default;

VXTime::~VXTime() {
    // Records may keep tweens and sequencers alive whose destructors call back in; the service must
    // already be unreachable when they run.
    if (_Singleton.handle() == handle()) {
        _Singleton = nullptr;
        parentObject = nullptr;
    }
    if (service_ == this) service_ = nullptr;
    initialized_ = false;
}

VXTime* VXTime::Create() {
    RegisterStatics();
    engine::SceneObject* object = engine::SceneObject::Create("VX Time");
    object->DontDestroyOnLoad();
    VXTime* service = object->AddComponent<VXTime>();
    parentObject = object;
    _Singleton = service;
    service_ = service;
    service->Initialize();
    return service;
}

void VXTime::Initialize() {
    if (initialized_) return;
    for (size_t i = 0; i < timeSpaces.size(); ++i) {
        spaceRecords_[i] = TimeSpace{};  // defaults: nothing carries over from a lost service
        timeSpaces[i] = &spaceRecords_[i];
    }
    gameTimeSpace = timeSpaces[static_cast<size_t>(TimeSpaceType::Game)];
    initialized_ = true;
    Update();
}

// ---------------------------------------------------------------------------------------------
// The pass

void VXTime::Update() {
    if (!initialized_ || inPass_) return;  // a callback cannot start a pass inside a pass
    const float step = engine::Time::deltaTime();
    for (TimeSpace* space : timeSpaces) space->Update(step);

    inPass_ = true;
    passEnded_ = false;
    walkedListsRetired_ = false;
    // Walk the buffers as they are now: a rebuild during the pass moves them aside, it never frees
    // them. RemoveAll marks every listed record inactive, so after it the rest of the walk services
    // nothing and the flashes are not walked at all.
    {
        TimerPair* const* timer = timeList.data();
        TimerPair* const* const end = timer + timeList.size();
        // Unrolled: the loop's own bookkeeping is a fair part of a timer's cost in this pass.
#pragma GCC unroll 4
        for (; timer != end; ++timer) {
            // Records sit in list order in the pool's chunks: ask early for the one eight ahead (a
            // hint only; a wrong guess costs nothing).
            __builtin_prefetch(reinterpret_cast<const char*>(*timer) + 8 * sizeof(TimerPair));
            (*timer)->Update();
        }
    }
    if (!passEnded_) {
        FlashPair* const* flashes = flashList.data();
        const size_t count = flashList.size();
        for (size_t i = 0; i < count; ++i) flashes[i]->Update();
    }
    inPass_ = false;
    if (walkedListsRetired_) {
        walkedTimeList_.clear();
        walkedFlashList_.clear();
        walkedListsRetired_ = false;
    }
    if (mustCalibrate) RebuildLists();
    ReleaseRemoved();
}

void VXTime::RetireWalkedLists() {
    walkedTimeList_ = std::move(timeList);
    walkedFlashList_ = std::move(flashList);
    timeList.clear();
    flashList.clear();
    walkedListsRetired_ = true;
}

void VXTime::RebuildLists() {
    if (inPass_ && !walkedListsRetired_) RetireWalkedLists();
    timeList.clear();
    timeList.reserve(timeDictionary.size());
    timeDictionary.ForEach([this](TimerPair* r) { timeList.push_back(r); });
    flashList.clear();
    flashList.reserve(flashDictionary.size());
    flashDictionary.ForEach([this](FlashPair* r) { flashList.push_back(r); });
    mustCalibrate = false;
}

void VXTime::ReleaseRemoved() {
    // Only once no list refers to the removed records. Resetting a record may destroy what it kept
    // alive, which may remove more: those wait for the next rebuild.
    while (!mustCalibrate && (!removedTimers_.empty() || !removedFlashes_.empty())) {
        std::swap(removedTimers_, releasingTimers_);
        std::swap(removedFlashes_, releasingFlashes_);
        for (TimerPair* r : releasingTimers_) timerPool_.Release(r);
        for (FlashPair* r : releasingFlashes_) flashPool_.Release(r);
        releasingTimers_.clear();
        releasingFlashes_.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Registering

void VXTime::AddRecord(TimeSpace* space, VoidDelegate timeDelegate, engine::SceneObject* origin,
                       float gapInSeconds, int32_t repeatCount, std::shared_ptr<const void> keepAlive,
                       bool knownAbsent) {
    auto makeRecord = [this, &timeDelegate] {
        TimerPair* fresh = timerPool_.Acquire();
        fresh->timeDelegate = timeDelegate;  // the registry reads its key from the record
        return fresh;
    };
    TimerPair* record;
    if (knownAbsent) {
        record = makeRecord();
        timeDictionary.AddAbsent(record);
        mustCalibrate = true;
    } else {
        const auto [found, made] = timeDictionary.FindOrInsert(timeDelegate, makeRecord);
        record = found;
        if (made) mustCalibrate = true;
    }
    // The previous keeper goes only after the new one is in place (it is usually the same object).
    std::shared_ptr<const void> previous = std::exchange(record->keepAlive, std::move(keepAlive));
    record->Initialize(space, std::move(timeDelegate), origin, gapInSeconds, repeatCount);
}

void VXTime::Add(TimeSpaceType timeSpaceType, VoidDelegate timeDelegate, engine::SceneObject* originObject,
                 float gapInSeconds, int32_t repeatCount) {
    VXTime* t = Singleton();
    if (TimeSpace* space = t->SpaceOf(timeSpaceType)) {
        t->AddRecord(space, std::move(timeDelegate), originObject, gapInSeconds, repeatCount, nullptr);
    }
}

void VXTime::Add(TimeSpaceType timeSpaceType, VoidDelegate timeDelegate, float gapInSeconds,
                 int32_t repeatCount) {
    VXTime* t = Singleton();
    Add(timeSpaceType, std::move(timeDelegate), t->sceneObject(), gapInSeconds, repeatCount);
}

void VXTime::Add(VoidDelegate timeDelegate, float gapInSeconds, int32_t repeatCount) {
    Add(TimeSpaceType::Game, std::move(timeDelegate), gapInSeconds, repeatCount);
}

void VXTime::AddKeptAlive(TimeSpaceType timeSpaceType, VoidDelegate timeDelegate,
                          std::shared_ptr<const void> keepAlive, float gapInSeconds, int32_t repeatCount,
                          bool knownAbsent) {
    VXTime* t = Singleton();
    if (TimeSpace* space = t->SpaceOf(timeSpaceType)) {
        t->AddRecord(space, std::move(timeDelegate), t->sceneObject(), gapInSeconds, repeatCount,
                     std::move(keepAlive), knownAbsent);
    }
}

void VXTime::Flash(TimeSpaceType timeSpaceType, VoidDelegate flashOn, VoidDelegate flashOff,
                   engine::SceneObject* originObject, float gap, int32_t timesToFlash,
                   VoidDelegate onComplete) {
    VXTime* t = Singleton();
    TimeSpace* space = t->SpaceOf(timeSpaceType);
    if (!space) return;
    const auto [record, made] = t->flashDictionary.FindOrInsert(flashOn, [t, &flashOn] {
        FlashPair* fresh = t->flashPool_.Acquire();
        fresh->flashOn = flashOn;  // the registry reads its key from the record
        return fresh;
    });
    if (made) mustCalibrate = true;
    record->Initialize(space, std::move(flashOn), std::move(flashOff), originObject, gap, timesToFlash,
                       std::move(onComplete));
    record->Flash();  // the first on-phase begins now
}

void VXTime::Flash(TimeSpaceType timeSpaceType, VoidDelegate flashOn, VoidDelegate flashOff, float gap,
                   int32_t timesToFlash, VoidDelegate onComplete) {
    VXTime* t = Singleton();
    Flash(timeSpaceType, std::move(flashOn), std::move(flashOff), t->sceneObject(), gap, timesToFlash,
          std::move(onComplete));
}

void VXTime::Flash(VoidDelegate flashOn, VoidDelegate flashOff, float gap, int32_t timesToFlash,
                   VoidDelegate onComplete) {
    Flash(TimeSpaceType::Game, std::move(flashOn), std::move(flashOff), gap, timesToFlash,
          std::move(onComplete));
}

// ---------------------------------------------------------------------------------------------
// Removing

void VXTime::RemoveTimerRecord(const VoidDelegate& key, size_t hash) {
    TimerPair* record = timeDictionary.Erase(key, hash);
    if (!record) return;
    record->Deactivate();
    removedTimers_.push_back(record);
    mustCalibrate = true;
}

void VXTime::RemoveFlashRecord(const VoidDelegate& key, size_t hash) {
    // Out of the registry before flashOff runs, so that flashOff may register the flash anew.
    FlashPair* record = flashDictionary.Erase(key, hash);
    if (!record) return;
    record->isActive = false;
    removedFlashes_.push_back(record);
    mustCalibrate = true;
    record->FlashOff();
}

void VXTime::Remove(VoidDelegate timerDelegate) {
    if (VXTime* t = Existing()) {
        const size_t hash = TimerRegistry::HashOf(timerDelegate);  // the same for both registries
        if (t->timeDictionary.Contains(timerDelegate, hash)) {
            t->RemoveTimerRecord(timerDelegate, hash);
        } else if (t->flashDictionary.Contains(timerDelegate, hash)) {
            t->RemoveFlashRecord(timerDelegate, hash);
        }
    }
    mustCalibrate = true;
}

void VXTime::RemoveTimerDirect(VoidDelegate timerDelegate) {
    if (VXTime* t = Existing()) t->RemoveTimerRecord(timerDelegate, TimerRegistry::HashOf(timerDelegate));
}

void VXTime::RemoveFlashDirect(VoidDelegate timerDelegate) {
    if (VXTime* t = Existing()) t->RemoveFlashRecord(timerDelegate, FlashRegistry::HashOf(timerDelegate));
}

void VXTime::RemoveFromObject(const engine::SceneObject* referenceObject) {
    if (VXTime* t = Existing()) {
        // By slot index: removal frees slots in place, and flashOff may register more.
        for (size_t i = 0; i < t->timeDictionary.SlotCount(); ++i) {
            if (TimerPair* record = t->timeDictionary.SlotRecord(i)) record->CheckAndRemove(referenceObject);
        }
        for (size_t i = 0; i < t->flashDictionary.SlotCount(); ++i) {
            if (FlashPair* record = t->flashDictionary.SlotRecord(i)) record->CheckAndRemove(referenceObject);
        }
    }
    mustCalibrate = true;
}

void VXTime::RemoveFromSpace(const TimeSpace* space) {
    for (size_t i = 0; i < timeDictionary.SlotCount(); ++i) {
        if (TimerPair* record = timeDictionary.SlotRecord(i)) record->CheckAndRemoveIfTimeSpace(space);
    }
    for (size_t i = 0; i < flashDictionary.SlotCount(); ++i) {
        if (FlashPair* record = flashDictionary.SlotRecord(i)) record->CheckAndRemoveIfTimeSpace(space);
    }
}

void VXTime::RemoveGameTimers() {
    VXTime* t = Existing();
    if (!t) return;
    t->RemoveFromSpace(t->SpaceOf(TimeSpaceType::Game));
    t->RebuildLists();
}

void VXTime::RemoveGameAndUITimers() {
    VXTime* t = Existing();
    if (!t) return;
    t->RemoveFromSpace(t->SpaceOf(TimeSpaceType::Game));
    t->RemoveFromSpace(t->SpaceOf(TimeSpaceType::UI));
    t->RebuildLists();
}

void VXTime::RemoveAll() {
    if (VXTime* t = Existing()) t->RemoveEverything();
}

void VXTime::RemoveEverything() {
    for (TimerPair* r : timeList) r->Deactivate();
    for (FlashPair* r : flashList) r->isActive = false;
    timeDictionary.ForEach([this](TimerPair* r) {
        r->Deactivate();
        removedTimers_.push_back(r);
    });
    flashDictionary.ForEach([this](FlashPair* r) {
        r->isActive = false;
        removedFlashes_.push_back(r);
    });
    timeDictionary.Clear();
    flashDictionary.Clear();
    if (inPass_) {
        if (!walkedListsRetired_) RetireWalkedLists();
        passEnded_ = true;
    }
    timeList.clear();
    flashList.clear();
}

// ---------------------------------------------------------------------------------------------
// Spaces and diagnostics

void VXTime::SetTimeScale(TimeSpaceType timeSpaceType, float targetScale, float scaleChangeFactor) {
    if (TimeSpace* s = Singleton()->SpaceOf(timeSpaceType))
        s->SetTimeScaleTarget(targetScale, scaleChangeFactor);
}

void VXTime::Pause(TimeSpaceType timeSpaceType) {
    if (TimeSpace* s = Singleton()->SpaceOf(timeSpaceType)) s->Pause();
}

void VXTime::Resume(TimeSpaceType timeSpaceType) {
    if (TimeSpace* s = Singleton()->SpaceOf(timeSpaceType)) s->Resume();
}

void VXTime::PauseAll() {
    for (TimeSpace* s : Singleton()->timeSpaces) s->Pause();
}

void VXTime::ResumeAll() {
    for (TimeSpace* s : Singleton()->timeSpaces) s->Resume();
}

bool VXTime::IsPausedFor(TimeSpaceType timeSpaceType) {
    const TimeSpace* s = Singleton()->SpaceOf(timeSpaceType);
    return s && s->IsPaused;
}

float VXTime::DeltaTime() {
    return Singleton()->gameTimeSpace->DeltaTime;
}

std::vector<TimeInfo> VXTime::TimeInfoList() {
    VXTime* t = Singleton();
    std::vector<TimeInfo> out;
    out.reserve(t->timeList.size());
    for (const TimerPair* r : t->timeList) {
        const engine::SceneObject* origin = r->originObject.get();
        out.push_back(
            TimeInfo{origin ? origin->name() : std::string(), r->timeDelegate.name(), r->maxGapInSeconds});
    }
    return out;
}

bool VXTime::HasTimer(const VoidDelegate& key) {
    VXTime* t = Existing();
    return t && t->timeDictionary.Contains(key);
}

bool VXTime::HasFlash(const VoidDelegate& key) {
    VXTime* t = Existing();
    return t && t->flashDictionary.Contains(key);
}

}  // namespace VX
