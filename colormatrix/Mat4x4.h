#pragma once
// The colour matrix: a colour is a row vector (r, g, b); out[c] = r·M[0,c] + g·M[1,c] + b·M[2,c] + M[3,c].
// Rows 0–2 × columns 0–2 are the linear part, row 3 the offsets, column 3 (rows 0–2) the range colour
// and [3,3] the packed range parameters (integer part: second parameter in hundredths; fraction:
// the first). Column 3 never takes part in the colour arithmetic; it is only copied, cleared or
// averaged. Hue rotation and saturation follow Haeberli's matrix operations (1993).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace CM {

/// A plain 4×4 float matrix addressed [row][column].
using Float4x4 = std::array<std::array<float, 4>, 4>;
/// A 3-vector transformed as a colour.
using Float3 = std::array<float, 3>;

/// A value of 16 floats (trivially copyable, compares exactly). Changed only by the in-place
/// operations below; copies are independent.
class Mat4x4 {
  public:
    /// Channel maps: element i is the output channel (0 red, 1 green, 2 blue) input channel i goes to.
    struct SwapType {
        using Map = std::array<int32_t, 3>;
        static constexpr Map RGB{0, 1, 2};
        static constexpr Map RBG{0, 2, 1};
        static constexpr Map BGR{2, 1, 0};
        static constexpr Map BRG{2, 0, 1};
        static constexpr Map GRB{1, 0, 2};
        static constexpr Map GBR{1, 2, 0};

        /// From the first three characters: 'R' 0, 'G' 1, anything else 2 (a missing character too).
        static Map Make(std::string_view value);
        /// The three elements pairwise equal.
        static bool Equals(const Map& a, const Map& b) { return a == b; }
    };

    /// The identity with [3,3] = 0 (not 1).
    static constexpr Float4x4 Matrix4x4Identity2{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}};

    /// A copy of Matrix4x4Identity2.
    constexpr Mat4x4() : _mat(Matrix4x4Identity2) {}
    /// Identity2 multiplied by `mat4x4`: keeps its linear part and offsets, column 3 and [3,3] are 0.
    Mat4x4(const Float4x4& mat4x4);
    /// From floats, starting all zero: exactly 4 values fill row r with values[r]; otherwise entry
    /// [row, column] = values[4·row + column] for as many of the 16 entries as there are values
    /// (the rest stay 0; values past the 16th are ignored).
    constexpr explicit Mat4x4(std::span<const float> values) : _mat{} {
        if (values.size() == 4) {
            for (size_t r = 0; r < 4; ++r) _mat[r] = {values[r], values[r], values[r], values[r]};
            return;
        }
        for (size_t i = 0; i < 16 && i < values.size(); ++i) _mat[i / 4][i % 4] = values[i];
    }

    /// All 16 entries taken as they are, range data included (the constructor from a plain matrix
    /// clears the range column).
    static constexpr Mat4x4 FromEntries(const Float4x4& entries) {
        Mat4x4 m;
        m._mat = entries;
        return m;
    }

    /// A copy of the 16 entries.
    operator Float4x4() const { return _mat; }
    Float4x4 Matrix() const { return _mat; }
    /// A new matrix with all 16 entries equal to these.
    Mat4x4 Clone() const { return *this; }
    /// Entry [row, column]; rows and columns 0..3.
    constexpr float Get(int row, int column) const { return _mat[size_t(row)][size_t(column)]; }
    /// The 16 entries row by row (element 4·row + column), for storage.
    std::array<float, 16> ToRowMajor() const;

    /// The product: linear part mat2 × mat1 (for a colour, first mat2's, then mat1's), offsets summed;
    /// with ranges, the range columns are averaged (see the source); without, column 3 is 0.
    static Float4x4 Matrixmult(const Float4x4& mat1, const Float4x4& mat2, bool withRanges);
    /// mat × E for the elementary rotations about the colour axes (rs, rc: sine and cosine) and the
    /// shear of the third axis; offsets of mat kept, column 3 cleared.
    static Float4x4 Xrotatemat(const Float4x4& mat, float rs, float rc);
    static Float4x4 Yrotatemat(const Float4x4& mat, float rs, float rc);
    static Float4x4 Zrotatemat(const Float4x4& mat, float rs, float rc);
    static Float4x4 Zshearmat(const Float4x4& mat, float dx, float dy);
    /// `point` transformed as a colour row vector (linear part, then offsets).
    static Float3 Xformpnt(const Float4x4& mat, const Float3& point);

    /// this ← Matrixmult(this, mult, false): mult acts on a colour first; clears the range data.
    void Mult(const Mat4x4& mult);
    void Mult(const Float4x4& mult);
    /// this ← Matrixmult(this, mult, true): as Mult, but the range data of both is averaged (how
    /// matrices that share a range are merged).
    void MultWithRanges(const Mat4x4& mult);
    /// Blends toward the identity: ratio clamped to [0, 1]; 1 keeps the matrix, 0 gives the identity
    /// linear part and zero offsets. The range data is kept.
    void Ratio(float ratio);
    /// Multiplies every channel by sca.
    void Scale(float sca);
    /// Adds light to every output channel.
    void Lighten(float light);
    /// 1 is the identity, 0 turns colours to their luminance grey, above 1 oversaturates.
    void Saturate(float sat);
    /// Rotates hue by rot degrees: about the grey axis when simple, else keeping luminance.
    void HueRotate(float rot, bool simple);
    /// Sends input channel i to swapType[i] with weight ratio (keeping 1 − ratio in its own);
    /// nothing at all when ratio is exactly 0. Map entries outside 0..2 are skipped.
    void SwapRGBTo(const SwapType::Map& swapType, float ratio);
    /// ratio 1 gives 1 − c per channel; nothing at all when ratio is exactly 0.
    void Invert(float ratio);
    /// Entry [i, col] = values[i]; at most 4 values are used; a column outside 0..3 is ignored.
    void Column(int col, std::span<const float> values);
    /// Entry [row, i] = values[i]; at most 4 values are used; a row outside 0..3 is ignored.
    void Row(int row, std::span<const float> values);

    /// Entries [0, col] to [3, col]; zeros for a column outside 0..3.
    std::array<float, 4> Column(int col) const;
    /// All 16 entries exactly equal (no tolerance).
    bool Equals(const Mat4x4& other) const { return _mat == other._mat; }
    friend bool operator==(const Mat4x4& a, const Mat4x4& b) { return a.Equals(b); }
    /// Rows joined by "\n", the values of a row by ", " (shortest text that reads back the same float).
    std::string ToString() const;

  private:
    static constexpr Float3 _luminance{0.3086f, 0.6094f, 0.0820f};

    Float4x4 _mat;
};

static_assert(sizeof(Mat4x4) == 16 * sizeof(float), "Mat4x4 must stay 16 plain floats");

}  // namespace CM
