#pragma once
// The process-wide timer service: four independently scalable time spaces, and the timers and
// flashes scheduled on them. A component on its own scene object "VX Time", created on first use
// and kept across scene loads; its every-frame pass eases the spaces, runs due timers, then flashes.
//
// The pass walks two lists that are snapshots of the registries; they are rebuilt at the end of a
// pass after any registry change (or at once by the two space removals), so a registration made
// during a pass, or before it in the same frame, first fires in the pass after the next rebuild.
// Callbacks may add and remove timers and flashes freely; removed records are skipped at once.
// RemoveAll from inside a callback ends the pass. The pass itself allocates nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/Delegate.h"
#include "framework/time/FlashPair.h"
#include "framework/time/InsertionOrderedMap.h"
#include "framework/time/RecordPool.h"
#include "framework/time/TimeInfo.h"
#include "framework/time/TimeSpace.h"
#include "framework/time/TimeSpaceType.h"
#include "framework/time/TimerPair.h"

namespace engine {
template <class T>
class TypeBuilder;
class SceneObject;
}  // namespace engine

namespace VX {

/// Main thread only. All operations are static and act on the one service; the registering ones
/// create it on first use, the removing ones do nothing while there is none.
class VXTime final : public engine::Component {
  public:
    /// Registry keyed by callback identity, in registration order with freed slots reused.
    using TimerRegistry = InsertionOrderedMap<VoidDelegate, TimerPair, &TimerPair::timeDelegate>;
    using FlashRegistry = InsertionOrderedMap<VoidDelegate, FlashPair, &FlashPair::flashOn>;

    /// Stored fields and public operations, for the type registry.

    /// For the type registry (no stored fields).
    static void Reflect(engine::TypeBuilder<VXTime>& t);

    VXTime();
    ~VXTime() override;

    // ---- Statics ----
    /// Set whenever a registry gains or loses an entry; the lists are rebuilt at the end of the pass.
    static inline bool mustCalibrate = false;
    /// The service's scene object.
    static inline engine::Ref<engine::SceneObject> parentObject;
    /// The one service instance.
    static inline engine::Ref<VXTime> _Singleton;

    // ---- Instance state ----
    /// The four spaces, indexed by TimeSpaceType, set up in enumeration order by Initialize.
    std::array<TimeSpace*, kTimeSpaceTypeCount> timeSpaces{};
    /// The Game space.
    TimeSpace* gameTimeSpace = nullptr;
    /// Timer records in registry order as of the last rebuild; the pass walks this.
    std::vector<TimerPair*> timeList;
    /// Callback → timer record; the source of truth for timers.
    TimerRegistry timeDictionary;
    /// Flash records as of the last rebuild.
    std::vector<FlashPair*> flashList;
    /// On-callback → flash record.
    FlashRegistry flashDictionary;

    // ---- The service ----
    /// The service; creates it ("VX Time", surviving scene loads) when none is alive.
    static VXTime* Singleton() { return service_ ? service_ : Create(); }
    /// The live service, or none; never creates one.
    static VXTime* Existing() { return service_; }
    /// Makes the four spaces with their defaults and runs one pass at once, so every space has a
    /// DeltaTime before anyone reads it. Does nothing the second time.
    void Initialize();
    /// The per-frame pass (the component's every-frame hook).
    void Update() override;

    // ---- Timers ----
    /// Registers `timeDelegate`, or re-initialises its registration (restarting from zero and keeping
    /// its place): every `gapInSeconds` of the space (every frame when 0), `repeatCount` times
    /// (0 or negative: until removed). An invalid space type does nothing.
    static void Add(TimeSpaceType timeSpaceType, VoidDelegate timeDelegate, engine::SceneObject* originObject,
                    float gapInSeconds, int32_t repeatCount);
    /// The same with the service's own scene object as origin.
    static void Add(TimeSpaceType timeSpaceType, VoidDelegate timeDelegate, float gapInSeconds,
                    int32_t repeatCount);
    /// The same on the Game space.
    static void Add(VoidDelegate timeDelegate, float gapInSeconds, int32_t repeatCount);
    /// Add with the service's own object as origin, also keeping `keepAlive` (the callback's
    /// receiver) alive while the registration's record exists. With `knownAbsent` the caller
    /// vouches that the key is not registered (a key only it can make, whose registration it has
    /// not made or has seen removed), which makes registering cheaper.
    static void AddKeptAlive(TimeSpaceType timeSpaceType, VoidDelegate timeDelegate,
                             std::shared_ptr<const void> keepAlive, float gapInSeconds, int32_t repeatCount,
                             bool knownAbsent = false);

    // ---- Flashes ----
    /// Registers or re-initialises a flash keyed by `flashOn` and begins its first on-phase within
    /// the call. A re-registered flash keeps the time it had accumulated.
    static void Flash(TimeSpaceType timeSpaceType, VoidDelegate flashOn, VoidDelegate flashOff,
                      engine::SceneObject* originObject, float gap, int32_t timesToFlash,
                      VoidDelegate onComplete);
    static void Flash(TimeSpaceType timeSpaceType, VoidDelegate flashOn, VoidDelegate flashOff, float gap,
                      int32_t timesToFlash, VoidDelegate onComplete);
    static void Flash(VoidDelegate flashOn, VoidDelegate flashOff, float gap, int32_t timesToFlash,
                      VoidDelegate onComplete);

    // ---- Removal ----
    /// Removes the timer with that key; else the flash with that on-callback (running its flashOff
    /// once); else nothing. Always sets mustCalibrate.
    static void Remove(VoidDelegate timerDelegate);
    /// Removes a registered timer (nothing when the key is not registered).
    static void RemoveTimerDirect(VoidDelegate timerDelegate);
    /// Removes a registered flash, running its flashOff once (nothing when not registered).
    static void RemoveFlashDirect(VoidDelegate timerDelegate);
    /// Removes every active timer, then every active flash (running flashOff), whose origin is
    /// `referenceObject`.
    static void RemoveFromObject(const engine::SceneObject* referenceObject);
    /// Removes every active timer and flash of the Game space, then rebuilds the lists at once.
    static void RemoveGameTimers();
    /// The same for the Game space (timers, then flashes) and then the UI space.
    static void RemoveGameAndUITimers();
    /// Marks every listed record inactive and empties both registries and both lists; no flashOff
    /// runs. Inside a callback it ends the pass after that callback.
    static void RemoveAll();

    // ---- Spaces ----
    static void SetTimeScale(TimeSpaceType timeSpaceType, float targetScale, float scaleChangeFactor);
    static void Pause(TimeSpaceType timeSpaceType);
    static void Resume(TimeSpaceType timeSpaceType);
    static void PauseAll();
    static void ResumeAll();
    static bool IsPausedFor(TimeSpaceType timeSpaceType);
    /// That space's record (keep it and read DeltaTime and IsPaused); none for an invalid type.
    /// The records outlive every service: a service made after a loss sets them back to their
    /// defaults, so a record kept from before reads the live space.
    static TimeSpace* GetTimeSpaceOf(TimeSpaceType timeSpaceType) {
        return Singleton()->SpaceOf(timeSpaceType);
    }
    /// The Game space's DeltaTime.
    static float DeltaTime();

    // ---- Diagnostics ----
    /// One entry per record of timeList (flashes are not listed).
    static std::vector<TimeInfo> TimeInfoList();
    /// Whether a timer / a flash is registered under the key (never creates the service).
    static bool HasTimer(const VoidDelegate& key);
    static bool HasFlash(const VoidDelegate& key);

    /// Registers the reset hook "VX.time" (the statics back to their start values). Harmless twice.
    static void RegisterStatics();

  private:
    static VXTime* Create();
    TimeSpace* SpaceOf(TimeSpaceType type) const {
        const auto i = static_cast<int32_t>(type);
        return i >= 0 && i < kTimeSpaceTypeCount ? timeSpaces[static_cast<size_t>(i)] : nullptr;
    }
    void AddRecord(TimeSpace* space, VoidDelegate timeDelegate, engine::SceneObject* origin,
                   float gapInSeconds, int32_t repeatCount, std::shared_ptr<const void> keepAlive,
                   bool knownAbsent = false);
    void RemoveTimerRecord(const VoidDelegate& key, size_t hash);
    void RemoveFlashRecord(const VoidDelegate& key, size_t hash);
    void RemoveFromSpace(const TimeSpace* space);
    void RemoveEverything();
    void RebuildLists();
    void RetireWalkedLists();
    void ReleaseRemoved();

    // The live, initialised service, kept beside _Singleton so that every static call finds it
    // without a handle look-up; set by Singleton, cleared by the destructor and the reset hook.
    static inline VXTime* service_ = nullptr;
    // The records of the four spaces (see GetTimeSpaceOf).
    static inline std::array<TimeSpace, kTimeSpaceTypeCount> spaceRecords_{};

    RecordPool<TimerPair> timerPool_;
    RecordPool<FlashPair> flashPool_;
    // Records out of the registries, waiting until no list refers to them (end of a pass).
    std::vector<TimerPair*> removedTimers_, releasingTimers_;
    std::vector<FlashPair*> removedFlashes_, releasingFlashes_;
    // The lists a pass walks, moved aside when replaced during that pass.
    std::vector<TimerPair*> walkedTimeList_;
    std::vector<FlashPair*> walkedFlashList_;
    bool walkedListsRetired_ = false;
    bool inPass_ = false;
    bool passEnded_ = false;
    bool initialized_ = false;
};

}  // namespace VX
