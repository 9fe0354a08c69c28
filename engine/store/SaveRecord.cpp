/*
 * Keeps a record's fields in a vector in the order they were added. The typed getters share
 * FieldOr, which looks a name up with Find and accepts the value when the variant holds exactly
 * the type asked for. Equality compares position by position and uses SameBits for the values.
 */
#include "engine/store/SaveRecord.h"

#include <bit>
#include <utility>

namespace engine {
namespace {

bool SameBits(const SaveFieldValue& a, const SaveFieldValue& b) {
    // The types must match first, because std::get below throws when the variant holds another
    // type.
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(std::get<float>(b));
    if (const double* x = std::get_if<double>(&a))
        return std::bit_cast<uint64_t>(*x) == std::bit_cast<uint64_t>(std::get<double>(b));
    // Integers and texts remain here, where plain equality is already exact.
    return a == b;
}

// Numbers are not converted, so GetDouble on a float field gives the default. Nor does the search
// go on after a type mismatch: with "a" added as int 1 and then as float 2, GetFloat("a") also
// gives the default. D differs from T so that a text default is copied into a string only when it
// is used.
template <typename T, typename D>
T FieldOr(const SaveRecord& record, std::string_view name, D defaultValue) {
    if (const SaveField* field = record.Find(name)) {
        if (const T* value = std::get_if<T>(&field->value)) return *value;
    }
    return T(defaultValue);
}

}  // namespace

SaveRecord& SaveRecord::AddInt(std::string name, int64_t value) {
    fields_.push_back({std::move(name), value});
    return *this;
}

SaveRecord& SaveRecord::AddFloat(std::string name, float value) {
    fields_.push_back({std::move(name), value});
    return *this;
}

SaveRecord& SaveRecord::AddDouble(std::string name, double value) {
    fields_.push_back({std::move(name), value});
    return *this;
}

SaveRecord& SaveRecord::AddText(std::string name, std::string value) {
    fields_.push_back({std::move(name), std::move(value)});
    return *this;
}

const SaveField* SaveRecord::Find(std::string_view name) const {
    for (const SaveField& field : fields_) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

int64_t SaveRecord::GetInt(std::string_view name, int64_t defaultValue) const {
    return FieldOr<int64_t>(*this, name, defaultValue);
}

float SaveRecord::GetFloat(std::string_view name, float defaultValue) const {
    return FieldOr<float>(*this, name, defaultValue);
}

double SaveRecord::GetDouble(std::string_view name, double defaultValue) const {
    return FieldOr<double>(*this, name, defaultValue);
}

std::string SaveRecord::GetText(std::string_view name, std::string_view defaultValue) const {
    return FieldOr<std::string>(*this, name, defaultValue);
}

bool SaveRecord::operator==(const SaveRecord& other) const {
    // Checking the sizes first keeps index i valid in both vectors.
    if (fields_.size() != other.fields_.size()) return false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name != other.fields_[i].name || !SameBits(fields_[i].value, other.fields_[i].value)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
