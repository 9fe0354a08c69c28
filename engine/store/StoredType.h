#pragma once
// What a store holds under a key, for code that must show a value without knowing its type (the
// automation's `pref` command, tools).

namespace engine {

enum class StoredType { None, Int, Float, Double, Text, TextList, RecordList };

}  // namespace engine
