/*
 * Turns field values into JSON and back for the built-in types whose codecs are too long for the
 * header. The vector-like types read through ReadFloats into a local array and assign the result
 * only when the whole read succeeded, so a malformed value is reported through the context and
 * leaves the field as it was. Records work one level higher: they walk a TypeInfo and hand each
 * value to that field's own read, write or copy function, which may lead back here for nested
 * records.
 */
#include "engine/reflect/FieldCodec.h"

#include <cstdio>

#include "engine/reflect/TypeBuilder.h"

namespace engine {
namespace codec_detail {

// Text must match one of the three spellings exactly, case included. On failure nothing is
// reported and out is untouched, so the caller has to raise the error.
bool ReadNumber(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "NaN") out = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity") out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity") out = -std::numeric_limits<double>::infinity();
        else return false;
        return true;
    }
    return false;
}

// JSON has no literal for NaN or the infinities, so they become the strings that ReadNumber
// accepts.
Json WriteNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

// The array must hold exactly n entries. Entries are stored as they are read, so if the third is
// bad the first two of out are already overwritten; callers therefore pass a scratch buffer.
bool ReadFloats(const Json& j, float* out, size_t n, ReadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() != n) {
        ctx.Fail(std::string("expected a ") + what + " of " + std::to_string(n) + " numbers, found " + j.dump());
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        double v;
        if (!ReadNumber(j[i], v)) {
            ctx.Fail(std::string("expected numbers in the ") + what + ", found " + j.dump());
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}

// Each float is widened to double, so 0.1f comes out as 0.10000000149011612 and narrows back to
// the same float.
Json WriteFloats(const float* v, size_t n) {
    Json a = Json::array();
    for (size_t i = 0; i < n; ++i) a.push_back(WriteNumber(v[i]));
    return a;
}

}  // namespace codec_detail

void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& out, ReadContext& ctx) {
    float e[3];
    if (codec_detail::ReadFloats(j, e, 3, ctx, "rotation (Euler degrees)")) out = QuaternionFromEuler({e[0], e[1], e[2]});
}

Json FieldCodec<Quaternion>::Write(const Quaternion& v, WriteContext&) {
    // One rotation has several Euler triples, so the angles written may differ from those once
    // read.
    const Vector3 e = EulerFromQuaternion(v);
    return codec_detail::WriteFloats(&e[0], 3);
}

namespace {
// Returns 0 to 15, for example 10 for 'a' and 15 for 'F', or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts opaque, for the form without its last two digits.
            int bytes[4] = {0, 0, 0, 255};
            bool ok = true;
            // i steps over digit pairs and i / 2 is the channel. "#FF8000" gives 255 at i = 0, 128
            // at i = 2 and 0 at i = 4, and then stops, leaving alpha at 255.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                else bytes[i / 2] = hi * 16 + lo;
            }
            if (ok) {
                out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
                return;
            }
        }
        ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + j.dump());
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // With three numbers only the first three entries are replaced, so alpha stays 1.
        float c[4] = {1, 1, 1, 1};
        if (codec_detail::ReadFloats(j, c, j.size(), ctx, "colour")) out = Color(c[0], c[1], c[2], c[3]);
        return;
    }
    ctx.Fail("expected a colour [r, g, b, a] or \"#RRGGBB\", found " + j.dump());
}

Json FieldCodec<Color>::Write(const Color& v, WriteContext&) {
    const float c[4] = {v.r, v.g, v.b, v.a};
    return codec_detail::WriteFloats(c, 4);
}

void FieldCodec<Rect>::Read(const Json& j, Rect& out, ReadContext& ctx) {
    float r[4];
    if (codec_detail::ReadFloats(j, r, 4, ctx, "rectangle [x, y, width, height]")) out = Rect{r[0], r[1], r[2], r[3]};
}

Json FieldCodec<Rect>::Write(const Rect& v, WriteContext&) {
    const float r[4] = {v.x, v.y, v.width, v.height};
    return codec_detail::WriteFloats(r, 4);
}

// std::vector<bool> hands out proxies instead of bool references, so each element goes through a
// local. A bad element is reported and stored as false, which keeps later elements at their own
// index.
void FieldCodec<std::vector<bool>>::Read(const Json& j, std::vector<bool>& out, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Fail("expected a list of true/false, found " + j.dump());
        return;
    }
    out.clear();
    for (const auto& x : j) {
        bool b = false;
        FieldCodec<bool>::Read(x, b, ctx);
        out.push_back(b);
    }
}

namespace reflect_detail {

// The keys of the JSON drive the loop, so a field absent from the data keeps its present value. An
// unknown key is reported and the remaining ones are still read.
void ReadRecord(const TypeInfo& info, const Json& j, void* out, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a " + info.name + " record {…}, found " + j.dump().substr(0, 80));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = info.FindField(it.key());
        if (!f) {
            ctx.Fail("unknown field '" + it.key() + "' of " + info.name);
            continue;
        }
        ctx.PushPlace("." + it.key());
        f->read(out, it.value(), ctx);
        ctx.PopPlace();
    }
}

Json WriteRecord(const TypeInfo& info, const void* v, WriteContext& ctx) {
    Json o = Json::object();
    for (const FieldInfo* f : info.AllFields()) o[f->name] = f->write(v, ctx);
    return o;
}

// Copying field by field lets each codec use ctx to redirect references; a plain struct assignment
// would leave them pointing into the source.
void CopyRecord(const TypeInfo& info, const void* from, void* to, CopyContext& ctx) {
    for (const FieldInfo* f : info.AllFields()) f->copy(from, to, ctx);
}

}  // namespace reflect_detail

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::Text: return "text";
        case ArgKind::Object: return "object";
        case ArgKind::Asset: return "asset";
    }
    // Reached only for a value outside the enumerators.
    return "none";
}

}  // namespace engine
