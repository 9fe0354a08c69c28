/*
 * Splits a time into floored parts, finds the format by exact match in a table and joins the parts
 * that entry names. FloatToTime picks the entry, Fill sets the separators between its slots, and
 * Digits pads each number. Nothing is kept between calls.
 */
#include "services/NTime.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace services {
namespace {

// One placeholder's value and its least number of digits ("0" and "#0": 1, "00" and "#00": 2, "000": 3).
struct Slot {
    float value = 0;
    int digits = 1;
};

// The integer `v` with at least `digits` digits, a minus sign before them when negative.
std::string Digits(float v, int digits) {
    char buffer[64];
    // The sign is taken off first so that padding counts digits alone: -5 with two digits gives
    // "-05", not "-5".
    const double magnitude = std::fabs(double(v));
    std::snprintf(buffer, sizeof buffer, "%0*.0f", digits, magnitude);
    return (v < 0 && magnitude != 0 ? "-" : "") + std::string(buffer);
}

// Separator i - 1 stands before slot i, so `separators` needs count - 1 characters; the third slot
// of a two-part entry is not read.
std::string Fill(const std::array<Slot, 3>& slots, int count, std::string_view separators) {
    std::string out = Digits(slots[0].value, slots[0].digits);
    for (int i = 1; i < count; ++i) {
        out += separators[size_t(i - 1)];
        out += Digits(slots[size_t(i)].value, slots[size_t(i)].digits);
    }
    return out;
}

}  // namespace

std::string NTime::FloatToTime(float toConvert, const char* format) {
    // A string_view must not be built from a null pointer, so this test comes first.
    if (!format) return "error";
    return FloatToTime(toConvert, std::string_view(format));
}

std::string NTime::FloatToTime(float toConvert, std::string_view format) {
    if (!std::isfinite(toConvert)) return "error";
    const float t = toConvert;
    // Remainders keep the sign of the dividend, as fmod does.
    const float minutes = std::floor(t / 60.f);
    // Flooring before the remainder keeps 59.9 at 59, where the text conversion would round it to
    // 60.
    const float seconds = std::fmod(std::floor(t), 60.f);
    // Scales to parts of a second and drops the whole seconds: 125.25 with k = 100 gives 12525,
    // then 25, so "0:00.00" yields "2:05.25".
    const auto fraction = [t](float k) { return std::floor(std::fmod(t * k, k)); };

    struct Entry {
        std::string_view format;
        int count;
        std::string_view separators;
        std::array<Slot, 3> slots;
    };
    // 3725 seconds make 62 minutes: "#00:00" prints "62:05", while hours 1 and minutesOfHour 2
    // print "01:02:05".
    const float hours = std::floor(minutes / 60.f);
    const float minutesOfHour = std::floor(std::fmod(t / 60.f, 60.f));
    const Entry table[] = {
        {"0:00.00", 3, ":.", {{{minutes, 1}, {seconds, 2}, {fraction(100), 2}}}},
        {"0:00.0", 3, ":.", {{{minutes, 1}, {seconds, 2}, {fraction(10), 1}}}},
        {"0:00.000", 3, ":.", {{{minutes, 1}, {seconds, 2}, {fraction(1000), 3}}}},
        {"#0:00.00", 3, ":.", {{{minutes, 1}, {seconds, 2}, {fraction(100), 2}}}},
        {"#0:00.0", 3, ":.", {{{minutes, 1}, {seconds, 2}, {fraction(10), 1}}}},
        {"#0:00.000", 3, ":.", {{{minutes, 1}, {seconds, 2}, {fraction(1000), 3}}}},
        // The seconds-only formats join with a colon, not a point.
        {"00.00", 2, ":", {{{seconds, 2}, {fraction(100), 2}}}},
        {"00.0", 2, ":", {{{seconds, 2}, {fraction(10), 1}}}},
        {"00.000", 2, ":", {{{seconds, 2}, {fraction(1000), 3}}}},
        {"#0.0", 2, ":", {{{seconds, 1}, {fraction(10), 1}}}},
        {"#00.000", 2, ":", {{{seconds, 2}, {fraction(1000), 3}}}},
        {"#0:00", 2, ":", {{{minutes, 1}, {seconds, 2}}}},
        {"#00:00", 2, ":", {{{minutes, 2}, {seconds, 2}}}},
        {"#00:00:00", 3, "::", {{{hours, 2}, {minutesOfHour, 2}, {seconds, 2}}}},
    };
    for (const Entry& e : table) {
        if (e.format == format) return Fill(e.slots, e.count, e.separators);
    }
    return "error";
}

}  // namespace services
