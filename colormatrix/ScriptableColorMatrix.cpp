/*
 * Turns a stored set of colour settings into a matrix, and reads and writes such sets as JSON.
 * ReadInline parses the {"Data": …} form for both the field codec and LoadNamed, while a name
 * found in a field goes to the context's asset lookup. The name then decides how a set is handled:
 * a named one is written as its name and shared between copies, an unnamed one is written in full
 * and cloned. LoadNamed therefore sets the name last, once the file was read without a fault.
 */
#include "colormatrix/ScriptableColorMatrix.h"

#include <array>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace CM {
namespace {

// Names of catalogue sets become file names: letters, digits, '_', '-', '.' and ' ' only, and
// never a name made of dots alone, so data cannot reach outside the folder.
bool IsPlainName(const std::string& name) {
    // The dots-only test refuses ".." while "Skin.v2" passes.
    if (name.empty() || name.size() > 128 || name.find_first_not_of('.') == std::string::npos) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

// A reading context for set files: they hold plain values only.
class SetFileContext final : public engine::ReadContext {
  public:
    engine::Object* ResolveReference(const engine::Json&, std::string& error) override {
        error = "a colour-matrix set cannot hold references";
        return nullptr;
    }
    std::shared_ptr<engine::Asset> ResolveAsset(const std::string&, const std::string&,
                                                std::string& error) override {
        error = "a colour-matrix set cannot hold assets";
        return nullptr;
    }
};

void ReadInline(const engine::Json& j, ScriptableColorMatrix& set, engine::ReadContext& ctx) {
    // Both callers have checked that j is an object. An unknown key is reported but does not stop
    // the read, so Data is still filled in.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "Data") ctx.Fail("unknown field '" + it.key() + "' of ScriptableColorMatrix");
    }
    if (const auto data = j.find("Data"); data != j.end()) {
        ctx.PushPlace(".Data");
        engine::FieldCodec<std::shared_ptr<ColorMatrixData>>::Read(*data, set.Data, ctx);
        ctx.PopPlace();
    }
}

}  // namespace

Mat4x4 ScriptableColorMatrix::GenMatrix(const Mat4x4* inherit) const {
    Mat4x4 m = inherit ? inherit->Clone() : Mat4x4();
    // Without Data the inherited matrix comes back whole, range column included.
    if (!Data) return m;
    const ColorMatrixData& d = *Data;
    for (const SubMatrix& sub : d.Matrices) {
        // Weights of 0 or less are skipped, and Ratio clamps those above 1 to 1. It works on a
        // copy, so the stored matrix stays as it is.
        if (!(sub.Value > 0)) continue;
        Mat4x4 k = sub.Key.Clone();
        k.Ratio(sub.Value);
        m.Mult(k);
    }
    // Each step acts on a colour before those already in m, so inversion comes first and inherit
    // last. With only Lightness 0.2 and Inversion set, 0.5 becomes 1 − 0.5 + 0.2 = 0.7.
    if (d.Saturation != 1) m.Saturate(d.Saturation);
    if (d.Lightness != 0) m.Lighten(d.Lightness);
    if (d.HueRotation != 0) m.HueRotate(d.HueRotation, true);
    if (!d.Swap.empty()) m.SwapRGBTo(d.SwapMap(), d.SwapRatio);
    if (d.Inversion) m.Invert(1);
    // The range goes in only now: every step above clears it.
    const std::array<float, 4> range{d.Range.x, d.Range.y, d.Range.z, d.Range.w};
    // x, y and z fill the range colour and w the packed parameters at [3,3], replacing any range
    // taken from inherit.
    m.Column(3, range);
    // Ratio leaves column 3 alone, so it may follow the range. It blends the whole product, the
    // inherited part included, toward the identity.
    if (d.Ratio != 1) m.Ratio(d.Ratio);
    return m;
}

std::shared_ptr<ScriptableColorMatrix> ScriptableColorMatrix::Clone() const {
    return std::make_shared<ScriptableColorMatrix>(Data ? Data->Clone() : nullptr);
}

bool ScriptableColorMatrix::Equals(const ScriptableColorMatrix& other) const {
    if (!Data || !other.Data) return !Data && !other.Data;
    const ColorMatrixData& a = *Data;
    const ColorMatrixData& b = *other.Data;
    if (a.HueRotation != b.HueRotation || a.Inversion != b.Inversion || a.Lightness != b.Lightness ||
        a.Ratio != b.Ratio || a.Saturation != b.Saturation || a.SwapRatio != b.SwapRatio)
        return false;
    if (a.Matrices.size() != b.Matrices.size() || a.Swap != b.Swap) return false;
    for (size_t i = 0; i < a.Matrices.size(); ++i) {
        if (!a.Matrices[i].Key.Equals(b.Matrices[i].Key) || a.Matrices[i].Value != b.Matrices[i].Value)
            return false;
    }
    const engine::Vector4 d = a.Range - b.Range;
    // A difference of 0.000005 in one component gives 2.5e-11 and passes; 0.00002 gives 4e-10 and
    // does not. Names are not compared.
    return glm::dot(d, d) < 9.9999994e-11f;
}

std::shared_ptr<ScriptableColorMatrix> ScriptableColorMatrix::LoadNamed(const std::string& name) {
    if (!IsPlainName(name)) {
        engine::Log::Warning("ColorMatrix: '" + name + "' is not a valid name of a colour-matrix set");
        return nullptr;
    }
    const auto path = engine::Resources::FindFile("colormatrix/" + name + ".json");
    if (!path) return nullptr;
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Malformed or empty text gives a discarded value instead of an exception and takes the
    // failure path below.
    const engine::Json j = engine::Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    SetFileContext ctx;
    auto set = std::make_shared<ScriptableColorMatrix>();
    if (j.is_discarded() || !j.is_object())
        ctx.Fail("expected {\"Data\": {…}}");
    else
        ReadInline(j, *set, ctx);
    if (ctx.failed()) {
        engine::Log::Warning("ColorMatrix: the set file " + path->string() +
                             " cannot be read: " + ctx.faults().front());
        return nullptr;
    }
    set->setName(name);
    return set;
}

}  // namespace CM

namespace engine {

void FieldCodec<std::shared_ptr<CM::ScriptableColorMatrix>>::Read(
    const Json& j, std::shared_ptr<CM::ScriptableColorMatrix>& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (j.is_string()) {
        std::string error;
        auto asset = ctx.ResolveAsset(CM::ScriptableColorMatrix::kAssetKind, j.get<std::string>(), error);
        // An asset of another type casts to null and is reported as a fault; out is then null,
        // while the wrong-type fault below leaves it unchanged.
        out = std::dynamic_pointer_cast<CM::ScriptableColorMatrix>(asset);
        if (!out) ctx.Fail(error.empty() ? "colour-matrix set " + j.dump() + " not found" : error);
        return;
    }
    if (!j.is_object()) {
        ctx.Fail("expected a colour-matrix set {\"Data\": {…}}, its name or null, found " +
                 j.dump().substr(0, 80));
        return;
    }
    auto set = std::make_shared<CM::ScriptableColorMatrix>();
    CM::ReadInline(j, *set, ctx);
    out = std::move(set);
}

Json FieldCodec<std::shared_ptr<CM::ScriptableColorMatrix>>::Write(
    const std::shared_ptr<CM::ScriptableColorMatrix>& v, WriteContext& ctx) {
    if (!v) return nullptr;
    // Only the name is stored, so changes made to the Data of a named set are not written.
    if (!v->name().empty()) return v->name();
    Json o = Json::object();
    o["Data"] = FieldCodec<std::shared_ptr<CM::ColorMatrixData>>::Write(v->Data, ctx);
    return o;
}

void FieldCodec<std::shared_ptr<CM::ScriptableColorMatrix>>::Copy(
    const std::shared_ptr<CM::ScriptableColorMatrix>& s, std::shared_ptr<CM::ScriptableColorMatrix>& d,
    CopyContext&) {
    // A named set is shared by design; an inline one belongs to its object, so the copy gets its own.
    d = !s || !s->name().empty() ? s : s->Clone();
}

}  // namespace engine
