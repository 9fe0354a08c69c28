#pragma once
// One record of a save-store record list: a flat, ordered list of named fields, each an integer, a
// float, a double or a text (a drink's decoration: its template name and six coordinates).

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A field's value: 64-bit integer, 32-bit float, double or text (any bytes, NULs included).
using SaveFieldValue = std::variant<int64_t, float, double, std::string>;

/// One named field.
struct SaveField {
    std::string name;
    SaveFieldValue value;
};

class SaveRecord {
  public:
    /// Append a field (names need not be unique; lookups find the first). Return *this for chaining.
    SaveRecord& AddInt(std::string name, int64_t value);
    SaveRecord& AddFloat(std::string name, float value);
    SaveRecord& AddDouble(std::string name, double value);
    SaveRecord& AddText(std::string name, std::string value);

    /// Fields in the order they were added.
    const std::vector<SaveField>& Fields() const { return fields_; }
    /// The first field called `name`, or null. The pointer lives until the record changes.
    const SaveField* Find(std::string_view name) const;

    /// The first field called `name` if it holds that type, else `defaultValue`.
    int64_t GetInt(std::string_view name, int64_t defaultValue = 0) const;
    float GetFloat(std::string_view name, float defaultValue = 0.f) const;
    double GetDouble(std::string_view name, double defaultValue = 0.0) const;
    std::string GetText(std::string_view name, std::string_view defaultValue = {}) const;

    /// Same fields in the same order with the same names, types and bits (so NaN equals the same NaN
    /// and -0.0 differs from 0.0): what a stored record must read back as.
    bool operator==(const SaveRecord& other) const;

  private:
    std::vector<SaveField> fields_;
};

}  // namespace engine
