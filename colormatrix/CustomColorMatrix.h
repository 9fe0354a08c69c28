#pragma once
// Two preset colour matrices for users of the library (the game itself reads neither).

#include <array>

#include "colormatrix/Mat4x4.h"

namespace CM {

/// All-static; the presets are constants (copy one to change it).
class CustomColorMatrix {
  public:
    CustomColorMatrix() = delete;

    /// r' = 0.393r + 0.769g + 0.189b, g' = 0.349r + 0.686g + 0.168b, b' = 0.272r + 0.534g + 0.131b.
    static constexpr Mat4x4 Sepia{std::array<float, 16>{0.393f, 0.349f, 0.272f, 0.f,  //
                                                        0.769f, 0.686f, 0.534f, 0.f,  //
                                                        0.189f, 0.168f, 0.131f, 0.f,  //
                                                        0.f, 0.f, 0.f, 0.f}};
    /// r' = g' = b' = 1.5(r + g + b) − 1.
    static constexpr Mat4x4 BlackAndWhite{std::array<float, 16>{1.5f, 1.5f, 1.5f, 0.f,  //
                                                                1.5f, 1.5f, 1.5f, 0.f,  //
                                                                1.5f, 1.5f, 1.5f, 0.f,  //
                                                                -1.f, -1.f, -1.f, 0.f}};
};

}  // namespace CM
