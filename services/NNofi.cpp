#include "services/NNofi.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/store/Preferences.h"
#include "services/DateTimeBinary.h"

namespace services {
namespace {

constexpr int64_t kTicksPerHour = engine::Clock::kTicksPerSecond * 3600;

int64_t LocalOffsetTicks() { return engine::Clock::LocalNowTicks() - engine::Clock::UtcNowTicks(); }

// now + hours, kept inside the calendar: a huge `nextHour` must not wrap around into the past.
int64_t HoursAhead(int64_t now, int32_t hours) {
    int64_t span = 0, moment = 0;
    if (__builtin_mul_overflow(int64_t(hours), kTicksPerHour, &span) || __builtin_add_overflow(now, span, &moment)) {
        return hours < 0 ? 0 : DateTimeBinary::kMaxTicks;
    }
    return moment;
}

}  // namespace

void NNofi::Reflect(engine::TypeBuilder<NNofi>& t) {
    t.Field("msg", &NNofi::msg).Field("nextHour", &NNofi::nextHour);
}

void NNofi::Start() { UpdateReminder(); }

int64_t NNofi::StoredMoment() {
    const std::string text = engine::Preferences::GetString(kKey, "0");
    const int64_t binary = DateTimeBinary::ParseDecimal(text).value_or(0);
    // Ticks beyond the calendar are as unreadable as text that is no number.
    return DateTimeBinary::Decode(binary, LocalOffsetTicks()).value_or(0);
}

bool NNofi::UpdateReminder() {
    const int64_t next = StoredMoment();
    if (next >= engine::Clock::LocalNowTicks()) return false;
    engine::Log::Info("Set Nofi");
    // A local moment keeps its UTC instant, so the stored value does not depend on the time zone.
    const int64_t utcMoment = HoursAhead(engine::Clock::UtcNowTicks(), nextHour);
    engine::Preferences::SetString(kKey, std::to_string(DateTimeBinary::EncodeLocal(utcMoment)));
    return true;
}

void NNofi::ScheduleNotificationForiOSWithMessage(const std::string& text, int64_t fireDate) {
    // Only iOS would schedule here, and no platform of this build has a notification facility.
    if (engine::Application::platform() != "ios") return;
    (void)text;
    (void)fireDate;
}

}  // namespace services
