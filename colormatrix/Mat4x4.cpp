/*
 * Builds colour transforms by multiplying 4×4 matrices, with a colour as a row vector. Operations
 * such as Scale and Invert fill an elementary matrix and pass it through Mult to Matrixmult, where
 * every product is formed. Mult puts the new matrix in front of what is already there, so the
 * operation called last acts first on a colour; the rotation and shear helpers instead append
 * their step after mat. Any Mult clears the range data in column 3, so that has to be set after
 * the other operations.
 */
#include "colormatrix/Mat4x4.h"

#include <charconv>
#include <cmath>

namespace CM {
namespace {

constexpr Float4x4 kIdentity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Averages two packed range parameters: integer parts (rounded half to even) by integer division,
// fractional parts by their mean, so that equal inputs come back unchanged.
float AveragePackedRange(float a, float b) {
    const float ra = std::nearbyint(a);
    const float rb = std::nearbyint(b);
    // Out of integer range (never a real range): a plain mean instead of an overflowing conversion.
    if (!(std::fabs(ra) < 1e9f) || !(std::fabs(rb) < 1e9f)) return (a + b) * 0.5f;
    // Halving the whole parts in integers keeps half a hundredth from leaking into the first
    // parameter: 29.25 and 30.25 give 59 / 2 = 29 plus the fraction 0.25, where a plain mean gives
    // 29.75.
    const auto whole = (static_cast<int64_t>(ra) + static_cast<int64_t>(rb)) / 2;
    return static_cast<float>(whole) + ((a - ra) + (b - rb)) * 0.5f;
}

}  // namespace

Mat4x4::SwapType::Map Mat4x4::SwapType::Make(std::string_view value) {
    Map map{};
    for (size_t i = 0; i < 3; ++i) {
        const char c = i < value.size() ? value[i] : '\0';
        map[i] = c == 'R' ? 0 : (c == 'G' ? 1 : 2);
    }
    return map;
}

Mat4x4::Mat4x4(const Float4x4& mat4x4) : _mat(Matrix4x4Identity2) {
    // The plain-matrix overload of Mult has to be the one chosen here: the other takes a Mat4x4,
    // and converting to that would run this constructor again without end.
    Mult(mat4x4);
}

std::array<float, 16> Mat4x4::ToRowMajor() const {
    std::array<float, 16> out{};
    for (size_t i = 0; i < 16; ++i) out[i] = _mat[i / 4][i % 4];
    return out;
}

Float4x4 Mat4x4::Matrixmult(const Float4x4& mat1, const Float4x4& mat2, bool withRanges) {
    Float4x4 result{};
    for (size_t r = 0; r < 3; ++r) {
        for (size_t c = 0; c < 3; ++c) {
            result[r][c] = mat2[r][0] * mat1[0][c] + mat2[r][1] * mat1[1][c] + mat2[r][2] * mat1[2][c];
        }
    }
    // Offsets are added as they stand, not sent through the other linear part: an offset of 0.2 is
    // still 0.2 after Scale(2).
    for (size_t c = 0; c < 3; ++c) result[3][c] = mat1[3][c] + mat2[3][c];
    if (withRanges) {
        for (size_t r = 0; r < 3; ++r) result[r][3] = (mat1[r][3] + mat2[r][3]) * 0.5f;
        result[3][3] = AveragePackedRange(mat1[3][3], mat2[3][3]);
    }
    return result;
}

Float4x4 Mat4x4::Xrotatemat(const Float4x4& mat, float rs, float rc) {
    Float4x4 e = kIdentity;
    e[1][1] = rc;
    e[1][2] = rs;
    e[2][1] = -rs;
    e[2][2] = rc;
    return Matrixmult(e, mat, false);
}

Float4x4 Mat4x4::Yrotatemat(const Float4x4& mat, float rs, float rc) {
    Float4x4 e = kIdentity;
    e[0][0] = rc;
    e[0][2] = -rs;
    e[2][0] = rs;
    e[2][2] = rc;
    return Matrixmult(e, mat, false);
}

Float4x4 Mat4x4::Zrotatemat(const Float4x4& mat, float rs, float rc) {
    Float4x4 e = kIdentity;
    e[0][0] = rc;
    e[0][1] = rs;
    e[1][0] = -rs;
    e[1][1] = rc;
    return Matrixmult(e, mat, false);
}

Float4x4 Mat4x4::Zshearmat(const Float4x4& mat, float dx, float dy) {
    Float4x4 e = kIdentity;
    e[0][2] = dx;
    e[1][2] = dy;
    return Matrixmult(e, mat, false);
}

Float3 Mat4x4::Xformpnt(const Float4x4& mat, const Float3& point) {
    Float3 out{};
    for (size_t c = 0; c < 3; ++c) {
        out[c] = point[0] * mat[0][c] + point[1] * mat[1][c] + point[2] * mat[2][c] + mat[3][c];
    }
    return out;
}

void Mat4x4::Mult(const Mat4x4& mult) {
    _mat = Matrixmult(_mat, mult._mat, false);
}

void Mat4x4::Mult(const Float4x4& mult) {
    _mat = Matrixmult(_mat, mult, false);
}

void Mat4x4::MultWithRanges(const Mat4x4& mult) {
    _mat = Matrixmult(_mat, mult._mat, true);
}

void Mat4x4::Ratio(float ratio) {
    ratio = ratio < 0.f ? 0.f : (ratio > 1.f ? 1.f : ratio);
    const float l = 1.f - ratio;
    for (size_t r = 0; r < 3; ++r) {
        for (size_t c = 0; c < 3; ++c) {
            if (r == c) {
                _mat[r][c] = _mat[r][c] + l * (1.f - _mat[r][c]);
            } else {
                _mat[r][c] *= ratio;
            }
        }
        // Here r counts output channels: the offsets lie in row 3, columns 0 to 2.
        _mat[3][r] *= ratio;
    }
}

void Mat4x4::Scale(float sca) {
    Float4x4 m = kIdentity;
    m[0][0] = m[1][1] = m[2][2] = sca;
    Mult(m);
}

void Mat4x4::Lighten(float light) {
    Float4x4 m = kIdentity;
    m[3][0] = m[3][1] = m[3][2] = light;
    Mult(m);
}

void Mat4x4::Saturate(float sat) {
    const float a = (1.f - sat) * _luminance[0];
    const float b = (1.f - sat) * _luminance[1];
    const float c = (1.f - sat) * _luminance[2];
    // Rows are input channels, so each output is sat times its own channel plus (1 − sat) times
    // the luminance: at sat 0, pure red gives 0.3086 in all three. The weights add up to 1, which
    // leaves greys unchanged.
    const Float4x4 s{
        {{a + sat, a, a, 0.f}, {b, b + sat, b, 0.f}, {c, c, c + sat, 0.f}, {0.f, 0.f, 0.f, 1.f}}};
    Mult(s);
}

void Mat4x4::HueRotate(float rot, bool simple) {
    Float4x4 m = kIdentity;
    // Turn the grey axis onto the third axis.
    m = Xrotatemat(m, 0.70710677f, 0.70710677f);
    // Grey (1, 1, 1) is (1, 0, 1.414) after the first turn and (0, 0, 1.732) after this one, so a
    // turn about the third axis leaves greys alone.
    m = Yrotatemat(m, -0.57735026f, 0.8164966f);
    float zsx = 0.f;
    float zsy = 0.f;
    if (!simple) {
        // Shear so that the plane of equal luminance is horizontal: rotating in it keeps luminance.
        const Float3 l = Xformpnt(m, _luminance);
        // The sheared third coordinate, z + zsx·x + zsy·y, equals luminance / l[2], and the turn
        // about the third axis does not change it. l[2] is about 0.577, so the division is
        // defined.
        zsx = l[0] / l[2];
        zsy = l[1] / l[2];
        m = Zshearmat(m, zsx, zsy);
    }
    const float radians = rot * 0.017453292f;
    m = Zrotatemat(m, std::sin(radians), std::cos(radians));
    if (!simple) m = Zshearmat(m, -zsx, -zsy);
    m = Yrotatemat(m, 0.57735026f, 0.8164966f);
    m = Xrotatemat(m, -0.70710677f, 0.70710677f);
    Mult(m);
}

void Mat4x4::SwapRGBTo(const SwapType::Map& swapType, float ratio) {
    // Returning before Mult also leaves the range column as it is.
    if (ratio == 0.f) return;
    Float4x4 s = kIdentity;
    for (size_t i = 0; i < 3; ++i) {
        const int32_t target = swapType[i];
        if (target < 0 || target > 2 || static_cast<size_t>(target) == i) continue;
        const auto t = static_cast<size_t>(target);
        const float own = s[i][i];
        const float other = s[i][t];
        // Each pass touches only row i, so own is 1 and other 0 here: with red sent to blue at
        // ratio 0.25, red keeps 0.75 in its own channel and adds 0.25 to blue.
        s[i][i] = other * ratio + (1.f - ratio) * own;
        s[i][t] = own * ratio + (1.f - ratio) * other;
    }
    Mult(s);
}

void Mat4x4::Invert(float ratio) {
    if (ratio == 0.f) return;
    Float4x4 m = kIdentity;
    // The result is c·(1 − ratio) + (1 − c)·ratio: for c = 0.8 and ratio 0.25, 0.5 · 0.8 + 0.25 =
    // 0.65.
    m[0][0] = m[1][1] = m[2][2] = 1.f - 2.f * ratio;
    m[3][0] = m[3][1] = m[3][2] = ratio;
    Mult(m);
}

void Mat4x4::Column(int col, std::span<const float> values) {
    if (col < 0 || col > 3) return;
    for (size_t i = 0; i < 4 && i < values.size(); ++i) _mat[i][static_cast<size_t>(col)] = values[i];
}

void Mat4x4::Row(int row, std::span<const float> values) {
    if (row < 0 || row > 3) return;
    for (size_t i = 0; i < 4 && i < values.size(); ++i) _mat[static_cast<size_t>(row)][i] = values[i];
}

std::array<float, 4> Mat4x4::Column(int col) const {
    std::array<float, 4> out{};
    if (col < 0 || col > 3) return out;
    for (size_t i = 0; i < 4; ++i) out[i] = _mat[i][static_cast<size_t>(col)];
    return out;
}

std::string Mat4x4::ToString() const {
    std::string text;
    char buffer[32];
    for (size_t r = 0; r < 4; ++r) {
        if (r > 0) text += '\n';
        for (size_t c = 0; c < 4; ++c) {
            if (c > 0) text += ", ";
            const auto result = std::to_chars(buffer, buffer + sizeof(buffer), _mat[r][c]);
            // to_chars writes no terminating zero, so the text ends at result.ptr; 32 characters
            // hold the shortest form of any float.
            text.append(buffer, result.ptr);
        }
    }
    return text;
}

}  // namespace CM
