#pragma once
// The daily reminder bookkeeping: at start, when the stored moment of the next reminder ("Nnofi")
// has come, a new one `nextHour` hours ahead is stored. The game posts no notification itself;
// `msg` is what such a reminder would say.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace services {

/// The reminder bookkeeping (see above).
class NNofi : public engine::Component {
public:
    /// The preferences key (text) holding the next moment in the 64-bit date-time encoding.
    static constexpr const char* kKey = "Nnofi";

    /// The reminder's message.
    std::string msg = "On a good day, enjoy yourself, Relax on Plumdrop";
    /// Hours between reminders.
    int32_t nextHour = 24;

    /// Before the first frame: the bookkeeping.
    void Start() override;
    /// Has no per-frame work.
    bool wantsFrameHooks() const override { return false; }

    /// Stores a moment `nextHour` hours from now unless the stored one is still ahead; returns whether
    /// it stored one.
    bool UpdateReminder();
    /// The stored next moment in local ticks (an unreadable value reads as 0, the earliest moment).
    static int64_t StoredMoment();

    /// Asks the platform which it is and does nothing more (no platform here posts notifications).
    void ScheduleNotificationForiOSWithMessage(const std::string& text, int64_t fireDate);

    /// Fields and operations, for scene files and bindings by name.
    static void Reflect(engine::TypeBuilder<NNofi>& t);
};

}  // namespace services
