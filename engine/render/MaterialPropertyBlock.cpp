/*
 * Stores named shader values as a list of entries, each with an id, a kind and either floats or a
 * texture. Names are interned into ids shared by the whole process, and setters go through Slot,
 * which finds or adds the entry and gives the block a new version. Getters fall back to a neutral
 * value when the name is not set. Comparison uses the versions as a shortcut before it looks at
 * the contents.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {
namespace {
// Interned names live for the whole run: ids held in statics stay valid across process resets.
struct Names {
    std::unordered_map<std::string, int> ids;
    // Index 0 is taken by the empty name, so interned ids start at 1 and PropertyName has
    // something to return for an id out of range.
    std::vector<std::string> names{""};
};
Names& N() {
    static Names n;
    return n;
}
// One counter serves all blocks, so two blocks changed separately do not end up with the same
// version.
uint64_t NextVersion() {
    static uint64_t v = 0;
    return ++v;
}
}  // namespace

int PropertyToID(std::string_view name) {
    Names& n = N();
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    const int id = int(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

// The reference holds only until a new name is interned, which may move the strings.
const std::string& PropertyName(int id) {
    Names& n = N();
    return id > 0 && size_t(id) < n.names.size() ? n.names[size_t(id)] : n.names[0];
}

void MaterialPropertyBlock::Touch() { version_ = NextVersion(); }

// Keeps ids unique within a block by reusing the entry, even when its kind changes. The version is
// raised before the caller writes, so the returned entry must be filled at once and not kept for
// later writes.
MaterialPropertyBlock::Entry& MaterialPropertyBlock::Slot(int id, Kind kind, size_t floats) {
    Touch();
    for (auto& e : entries_) {
        if (e.id == id) {
            e.kind = kind;
            e.values.resize(floats);
            // An entry that stops being a texture must let go of its old one, or the block would
            // keep it alive and GetTexture would still return it.
            if (kind != Kind::Texture) e.texture.reset();
            return e;
        }
    }
    Entry& e = entries_.emplace_back();
    e.id = id;
    e.kind = kind;
    e.values.resize(floats);
    return e;
}

void MaterialPropertyBlock::SetFloat(int id, float value) { Slot(id, Kind::Float, 1).values[0] = value; }

void MaterialPropertyBlock::SetVector(int id, Vector4 value) {
    Entry& e = Slot(id, Kind::Vector, 4);
    std::memcpy(e.values.data(), &value[0], sizeof(float) * 4);
}

void MaterialPropertyBlock::SetMatrixArray(int id, std::span<const Matrix4x4> values) {
    // Matrices lie end to end, 16 floats each: three take 48 floats, and the second starts at
    // index 16.
    Entry& e = Slot(id, Kind::Matrix, values.size() * 16);
    for (size_t i = 0; i < values.size(); ++i) std::memcpy(e.values.data() + i * 16, &values[i][0][0], sizeof(float) * 16);
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(PropertyToID(name), Kind::Texture, 0).texture = std::move(texture);
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id) const {
    for (const auto& e : entries_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const Entry* e = Find(PropertyToID(name));
    return e && !e->values.empty() ? e->values[0] : 0.f;
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const Entry* e = Find(PropertyToID(name));
    Vector4 v(0);
    if (e) {
        // Copies what is there and leaves the rest 0, so a float entry of 0.5 reads as (0.5, 0, 0,
        // 0).
        for (size_t i = 0; i < 4 && i < e->values.size(); ++i) v[int(i)] = e->values[i];
    }
    return v;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name) const {
    const Entry* e = Find(PropertyToID(name));
    // Identity is the fallback, for a missing name or an entry of another kind; from an array the
    // first matrix is returned.
    Matrix4x4 m(1.f);
    if (e && e->kind == Kind::Matrix && e->values.size() >= 16) std::memcpy(&m[0][0], e->values.data(), sizeof(float) * 16);
    return m;
}

std::vector<Matrix4x4> MaterialPropertyBlock::GetMatrixArray(std::string_view name) const {
    const Entry* e = Find(PropertyToID(name));
    std::vector<Matrix4x4> out;
    if (!e || e->kind != Kind::Matrix) return out;
    out.resize(e->values.size() / 16);
    for (size_t i = 0; i < out.size(); ++i) std::memcpy(&out[i][0][0], e->values.data() + i * 16, sizeof(float) * 16);
    return out;
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const Entry* e = Find(PropertyToID(name));
    return e ? e->texture : nullptr;
}

void MaterialPropertyBlock::Clear() {
    // Clearing an empty block changes nothing, so its version stays as it is.
    if (entries_.empty()) return;
    entries_.clear();
    Touch();
}

bool operator==(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b) {
    if (a.version_ == b.version_) return true;
    if (a.entries_.size() != b.entries_.size()) return false;
    // Order does not matter. Ids are unique and the counts are equal, so finding each entry of one
    // block in the other is enough. Textures match by pointer, not by their pixels.
    for (const auto& ea : a.entries_) {
        const auto* eb = b.Find(ea.id);
        if (!eb || eb->kind != ea.kind || eb->values != ea.values || eb->texture != ea.texture) return false;
    }
    return true;
}

}  // namespace engine
