#pragma once
// The sound-group package: plays named groups of clips (variations) on a few voices per group, with
// volume, pitch, delay and scheduled starts; stops a group or everything. Groups come from the group
// file (sounds/groups.json under the resource roots, read on first use) or from SetGroups. Voices
// are AudioSources on objects under one root object, "Sound Groups", that survives scene loads.
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundGroup.h"
#include "engine/audio/SoundVoice.h"

namespace engine {

/// One play request as it was made (for the automation interface and tests that listen in).
struct SoundRequest {
    std::string group;
    float volume = 1;
    std::optional<float> pitch;
    float delaySeconds = 0;
    std::optional<std::string> variation;
    std::optional<double> scheduledDspTime;
    bool skipIfPlaying = false;
    bool keepBusyVoices = false;
};

class SoundGroupPlayer {
public:
    /// Plays the group `group`.
    ///  - volume: fraction of the group's volume (1 = the group's full volume), clamped to [0, 1];
    ///  - pitch: absent = the group's pitch;
    ///  - delaySeconds: seconds on the audio clock before the start (after `scheduledDspTime` if given);
    ///  - variation: the clip of that name; absent = a random clip of the group;
    ///  - scheduledDspTime: start at this AudioSettings::dspTime;
    ///  - skipIfPlaying: play nothing while the group still has a voice playing;
    ///  - keepBusyVoices: when every voice of the group is busy, play nothing rather than take over
    ///    the voice that started first.
    /// An unknown group or variation plays nothing and gives the empty result, with one log line per name.
    static SoundPlayResult Play(const std::string& group, float volume = 1.f, std::optional<float> pitch = {},
                                float delaySeconds = 0.f, std::optional<std::string> variation = {},
                                std::optional<double> scheduledDspTime = {}, bool skipIfPlaying = false,
                                bool keepBusyVoices = false);
    /// Stops every voice of one group (also its delayed and scheduled plays). Unknown names are ignored.
    static void Stop(const std::string& group);
    /// Stops every voice of every group.
    static void StopAll();
    /// Whether a voice of the group is playing or waiting for its start. A finished voice is not.
    static bool IsPlaying(const std::string& group);

    /// Whether the group is defined (reads the group file on first use).
    static bool HasGroup(const std::string& group);
    /// The defined groups, in file order.
    static std::vector<std::string> GroupNames();
    /// The definition of a group, or none.
    static const SoundGroup* Find(const std::string& group);

    /// Uses these groups instead of the group file (stops and drops the voices of the old ones).
    static void SetGroups(std::vector<SoundGroup> groups);
    /// The group file to read on first use, relative to the resource roots.
    static void SetGroupsFile(std::string relativePath);

    /// Calls `listener` for every play request (played or not); returns an id for RemoveRequestListener.
    static int AddRequestListener(std::function<void(const SoundRequest&)> listener);
    static void RemoveRequestListener(int id);

    /// Back to program start: no groups read, no voices, no listeners, no names logged.
    static void Reset();
};

}  // namespace engine
