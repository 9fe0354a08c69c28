#pragma once
// Registration of the audio folder's types: the sound facade and its settings, and the music engine.

namespace game {

/// Adds NAudioManager, NSettingAudio, NSettingBtn, NPlayClick, NPlaySound, VXLark, VLSet and
/// VLSoundData (with their records) to the type registry, with the framework's own types, and
/// registers the reset hook "audio" of their statics. Harmless to call again.
void RegisterAudioTypes();

}  // namespace game
