#pragma once
// A 16-bit PCM WAV file read piece by piece: what a streamed clip plays from instead of holding its
// samples. The file stays open for as long as the stream lives (reads allocate nothing).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_RWops;

namespace engine {

class WavStream {
  public:
    /// The stream of `file` if it is a 16-bit PCM WAV of one or two channels (the layout read as it
    /// lies on disk); none for any other file, which is then read whole and converted. Its length is
    /// what the file holds, even where the header promises more (see declaredFrames).
    static std::shared_ptr<WavStream> Open(const std::filesystem::path& file);
    ~WavStream();
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    /// Sample frames the file holds.
    int frames() const { return frames_; }
    /// Sample frames its header announces (more than frames() for a cut-off file).
    int declaredFrames() const { return declaredFrames_; }
    int channels() const { return channels_; }
    /// Samples per second.
    int frequency() const { return frequency_; }
    const std::filesystem::path& file() const { return file_; }

    /// Reads up to `count` frames from frame `first` on into `out` (room for count × channels
    /// samples). Returns the frames read: fewer at the end, or where the file has been cut or become
    /// unreadable since it was opened; that trouble is logged once, naming `clipName`.
    int Read(int first, int count, int16_t* out, const std::string& clipName);

  private:
    WavStream() = default;

    SDL_RWops* in_ = nullptr;
    std::filesystem::path file_;
    int64_t dataOffset_ = 0;
    int frames_ = 0;
    int declaredFrames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    bool troubleLogged_ = false;
};

}  // namespace engine
