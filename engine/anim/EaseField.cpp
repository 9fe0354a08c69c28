/*
 * Decodes an ease from JSON: text goes through the name lookup, an integer is range-checked before
 * the cast, and other kinds fail. A failed read leaves `out` as it was.
 */
#include "engine/anim/EaseField.h"

namespace engine {

void FieldCodec<Ease>::Read(const Json& j, Ease& out, ReadContext& ctx) {
    if (j.is_string()) {
        if (auto ease = EaseFromName(j.get<std::string>()))
            out = *ease;
        else
            ctx.Fail("unknown ease " + j.dump() + " (expected a name such as \"OutBack\")");
        return;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        // With 31 curves, 30 is the last value accepted.
        if (v >= 0 && v < kEaseCount)
            out = static_cast<Ease>(v);
        else
            ctx.Fail("ease " + j.dump() + " out of range");
        return;
    }
    ctx.Fail("expected the name of an ease, found " + j.dump());
}

}  // namespace engine
