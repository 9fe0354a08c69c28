#pragma once
// How a framework button's click sound reaches the music engine. The engine lives in audio/, which
// builds on the framework, so the framework cannot call it directly: the audio side installs a
// player here when it registers its types. With none installed a press is silent and goes on.

#include <string>

namespace VX {

/// All-static. The player is a fact about the program, like a type registration, and survives
/// process-state resets.
class VXClickSound {
  public:
    VXClickSound() = delete;

    /// Plays a named sound effect; what it returns is not used. It may not destroy the button that
    /// asked, nor run button actions.
    using Player = void (*)(const std::string& soundEffect, bool randomPitch);

    /// The effect every button press plays.
    static constexpr const char* kClickEffect = "NormalClick";

    /// Installs the player (none removes it).
    static void SetPlayer(Player player) { player_ = player; }
    static Player GetPlayer() { return player_; }
    /// Plays `soundEffect` through the installed player; nothing when there is none.
    static void Play(const std::string& soundEffect, bool randomPitch) {
        if (player_) player_(soundEffect, randomPitch);
    }

  private:
    static inline Player player_ = nullptr;
};

}  // namespace VX
