#pragma once
// An extra matrix of a stored set, with the weight it is blended in by.

#include "colormatrix/Mat4x4.h"
#include "colormatrix/Mat4x4Codec.h"
#include "engine/reflect/TypeBuilder.h"

namespace CM {

/// A plain record stored with the set.
struct SubMatrix {
    /// The extra matrix.
    Mat4x4 Key;
    /// Its weight; only weights above 0 count.
    float Value = 0;

    SubMatrix() = default;
    /// The pair as given.
    SubMatrix(const Mat4x4& key, float value) : Key(key), Value(value) {}

    /// Stored fields: Key, Value.
    static void Reflect(engine::TypeBuilder<SubMatrix>& t) {
        t.Field("Key", &SubMatrix::Key).Field("Value", &SubMatrix::Value);
    }
};

}  // namespace CM
