#pragma once
// Shared by the colour-matrix tests: a fresh engine with the library registered, small builders,
// and an independent model of what a colour matrix does to a colour (in double precision).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "colormatrix/ColorMatrix.h"
#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/ColorMatrixTypes.h"
#include "colormatrix/Mat4x4.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"

namespace cmtest {

/// A fresh process with the colour-matrix types registered, frames run by hand.
class CmWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessState();
        engine::RegisterCoreTypes();
        CM::RegisterColorMatrixTypes();
        engine::Application::setPlaying(true);
    }
    void TearDown() override { engine::ResetProcessState(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::RunFrame(1.f / 60.f);
    }

    /// An element on `o` with `index` and `name`; `edit` changes its (local) values.
    static CM::ColorMatrixElement* AddElement(engine::SceneObject* o, int index, const std::string& name = "",
                                              const std::function<void(CM::ColorMatrixData&)>& edit = {}) {
        auto* e = o->AddComponent<CM::ColorMatrixElement>();
        e->SetIndex(index);
        e->NameInInspector = name;
        if (edit) edit(*e->MatrixData->Data);
        return e;
    }
};

/// A colour as a row vector through `m`, in double precision.
inline std::array<double, 3> Apply(const CM::Mat4x4& m, std::array<double, 3> c) {
    std::array<double, 3> out{};
    for (int k = 0; k < 3; ++k)
        out[k] = c[0] * m.Get(0, k) + c[1] * m.Get(1, k) + c[2] * m.Get(2, k) + m.Get(3, k);
    return out;
}

/// A colour transform out = c·L + o, built independently of the library.
struct Affine {
    double L[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double o[3] = {0, 0, 0};

    /// Linear part: first this, then `next`; offsets summed (as the library's product does).
    Affine Then(const Affine& next) const {
        Affine r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                r.L[i][j] = 0;
                for (int k = 0; k < 3; ++k) r.L[i][j] += L[i][k] * next.L[k][j];
            }
        for (int i = 0; i < 3; ++i) r.o[i] = o[i] + next.o[i];
        return r;
    }
    /// Blended toward the identity by `t`.
    Affine Toward(double t) const {
        Affine r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) r.L[i][j] = (i == j ? 1 - t : 0) + t * L[i][j];
            r.o[i] = o[i] * t;
        }
        return r;
    }
    static Affine Of(const CM::Mat4x4& m) {
        Affine a;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) a.L[i][j] = m.Get(i, j);
            a.o[i] = m.Get(3, i);
        }
        return a;
    }
    /// Rotation by `degrees` about the grey axis, right-handed (red toward green).
    static Affine GreyRotation(double degrees) {
        const double t = degrees * 3.14159265358979323846 / 180, c = std::cos(t), s = std::sin(t),
                     k = 1 / std::sqrt(3.0);
        const double u[3] = {k, k, k};
        // Rodrigues for column vectors; a row vector uses the transpose.
        double R[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) R[i][j] = (i == j ? c : 0) + (1 - c) * u[i] * u[j];
        R[0][1] -= s * u[2], R[0][2] += s * u[1], R[1][0] += s * u[2];
        R[1][2] -= s * u[0], R[2][0] -= s * u[1], R[2][1] += s * u[0];
        Affine a;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a.L[i][j] = R[j][i];
        return a;
    }
    static Affine Saturation(double s) {
        const double w[3] = {0.3086, 0.6094, 0.0820};
        Affine a;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a.L[i][j] = (1 - s) * w[i] + (i == j ? s : 0);
        return a;
    }
    static Affine Offset(double v) {
        Affine a;
        a.o[0] = a.o[1] = a.o[2] = v;
        return a;
    }
    static Affine Inversion() {
        Affine a = Offset(1);
        for (int i = 0; i < 3; ++i) a.L[i][i] = -1;
        return a;
    }
    /// Input channel i goes to map[i] with weight `ratio`, keeping 1 − ratio in its own.
    static Affine Swap(std::array<int, 3> map, double ratio) {
        Affine a;
        for (int i = 0; i < 3; ++i) {
            if (map[size_t(i)] == i) continue;
            a.L[i][i] = 1 - ratio;
            a.L[i][map[size_t(i)]] = ratio;
        }
        return a;
    }
};

inline void ExpectMatches(const CM::Mat4x4& actual, const Affine& expected, double tolerance,
                          const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(actual.Get(i, j), expected.L[i][j], tolerance)
                << what << " [" << i << "," << j << "]";
        EXPECT_NEAR(actual.Get(3, i), expected.o[i], tolerance) << what << " offset " << i;
    }
}

inline CM::Mat4x4 WithRange(CM::Mat4x4 m, std::array<float, 4> column3) {
    m.Column(3, column3);
    return m;
}

}  // namespace cmtest
