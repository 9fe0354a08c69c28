/*
 * Finds a voice for each sound request, sets it up and starts it. Play tells the request listeners
 * first, then looks up the group, which reads the group file if that is still due, picks a clip,
 * and takes an idle voice or else the one whose last start is oldest. Everything works on one
 * static PlayerState, where definitions and voices are stored apart and joined by group name, so
 * voices can outlast a reload of the definitions. Stop, StopAll and IsPlaying look at the voices
 * alone and do not cause a file read.
 */
#include "engine/audio/SoundGroupPlayer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/audio/AudioSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

struct GroupVoices {
    Ref<SceneObject> object;
    std::vector<Ref<AudioSource>> sources;
    std::vector<uint64_t> startedAt;  // per voice: the order of its last start, to find the oldest
    std::vector<std::shared_ptr<AudioClip>> clips;  // per variation, loaded on first play
};

struct PlayerState {
    std::string file = "sounds/groups.json";
    bool loaded = false;
    std::vector<SoundGroup> groups;
    // Group name to position in `groups`; the two must be replaced together, as UseGroups does.
    std::unordered_map<std::string, size_t> index;
    std::unordered_map<std::string, GroupVoices> voices;
    Ref<SceneObject> root;
    // Holds a group name, or group name, newline and variation, so a missing group and each
    // missing variation are logged separately.
    std::set<std::string> loggedUnknown;
    uint64_t starts = 0;
    std::vector<std::pair<int, std::function<void(const SoundRequest&)>>> listeners;
    int nextListener = 1;
};

PlayerState& S() {
    static PlayerState s;
    return s;
}

void UseGroups(std::vector<SoundGroup> groups) {
    PlayerState& s = S();
    s.groups = std::move(groups);
    s.index.clear();
    // emplace keeps the first entry, so if a list from SetGroups repeats a name, lookups find the
    // first group, as they do for a group file.
    for (size_t i = 0; i < s.groups.size(); ++i) s.index.emplace(s.groups[i].name, i);
    for (auto& [name, v] : s.voices) v.clips.clear();  // a group of the same name may play other clips
}

void EnsureLoaded() {
    PlayerState& s = S();
    if (s.loaded) return;
    // Set before the read, so a missing or invalid file is tried and logged once rather than at
    // every lookup.
    s.loaded = true;
    if (auto file = Resources::FindFile(s.file)) {
        UseGroups(ReadSoundGroups(*file));
    } else {
        Log::Error("Sound groups: no group file '" + s.file + "' under the resource roots; no sound groups");
    }
}

// The pointer leads into the `groups` vector and is valid only until the groups are replaced or
// the state is reset.
const SoundGroup* Lookup(const std::string& name) {
    EnsureLoaded();
    auto it = S().index.find(name);
    return it == S().index.end() ? nullptr : &S().groups[it->second];
}

void LogOnce(const std::string& key, const std::string& line) {
    if (S().loggedUnknown.insert(key).second) Log::Warning(line);
}

// The voices of a group, made on first use (again if someone destroyed them).
GroupVoices& VoicesOf(const SoundGroup& group) {
    PlayerState& s = S();
    GroupVoices& v = s.voices[group.name];
    // The count also differs when reloaded definitions give the group another number of voices.
    // Then the whole set is rebuilt, not topped up: going from 2 to 3 destroys the old holder
    // object and makes three new sources.
    bool intact = v.object.alive() && v.sources.size() == static_cast<size_t>(group.voices);
    for (const auto& src : v.sources) intact = intact && src.alive();
    if (intact) return v;
    if (!s.root) {
        SceneObject* root = SceneObject::Create("Sound Groups");
        root->DontDestroyOnLoad();
        s.root = root;
    }
    if (v.object) Object::Destroy(v.object.get());
    SceneObject* holder = SceneObject::Create(group.name, s.root.get());
    v.object = holder;
    v.sources.clear();
    for (int i = 0; i < group.voices; ++i) {
        AudioSource* source = holder->AddComponent<AudioSource>();
        // Voices are to start only through Play, not whenever their object becomes enabled.
        source->playOnAwake = false;
        v.sources.emplace_back(source);
    }
    v.startedAt.assign(v.sources.size(), 0);
    return v;
}

void Notify(const SoundRequest& request) {
    // Because the loop runs over a copy, a listener removed during it is still called for this
    // request, and one added during it first hears the next.
    auto listeners = S().listeners;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(request);
}

}  // namespace

SoundPlayResult SoundGroupPlayer::Play(const std::string& name, float volume, std::optional<float> pitch,
                                       float delaySeconds, std::optional<std::string> variation,
                                       std::optional<double> scheduledDspTime, bool skipIfPlaying,
                                       bool keepBusyVoices) {
    // Done before the lookup, since a listener may replace the groups and would leave an earlier
    // group pointer dangling.
    if (!S().listeners.empty()) {
        Notify(SoundRequest{name, volume, pitch, delaySeconds, variation, scheduledDspTime, skipIfPlaying,
                            keepBusyVoices});
    }
    const SoundGroup* group = Lookup(name);
    if (!group) {
        LogOnce(name, "Sound groups: no group named '" + name + "'; nothing plays");
        return {};
    }
    // A group with a single clip keeps index 0 and draws no random number.
    size_t clipIndex = 0;
    if (variation) {
        auto it = std::find(group->clips.begin(), group->clips.end(), *variation);
        if (it == group->clips.end()) {
            LogOnce(name + "\n" + *variation,
                    "Sound groups: the group '" + name + "' has no variation '" + *variation + "'; nothing plays");
            return {};
        }
        clipIndex = static_cast<size_t>(it - group->clips.begin());
    } else if (group->clips.size() > 1) {
        clipIndex = static_cast<size_t>(Random::Range(0, static_cast<int32_t>(group->clips.size())));
    }

    GroupVoices& voices = VoicesOf(*group);
    // The voice count stands for "none found". The loop goes on after finding an idle voice
    // because skipIfPlaying must also see a playing voice further along.
    size_t chosen = voices.sources.size();
    for (size_t i = 0; i < voices.sources.size(); ++i) {
        if (voices.sources[i]->isPlaying()) {
            if (skipIfPlaying) return {};
        } else if (chosen == voices.sources.size()) {
            chosen = i;
        }
    }
    if (chosen == voices.sources.size()) {
        if (keepBusyVoices) return {};
        // Start numbers only grow, so the smallest marks the oldest start: with 7, 5 and 9 the
        // second voice is taken over.
        chosen = static_cast<size_t>(std::min_element(voices.startedAt.begin(), voices.startedAt.end()) -
                                     voices.startedAt.begin());
    }

    AudioSource* source = voices.sources[chosen].get();
    // Kept, so a group asked for again and again (by a caller waiting for its voice) looks nothing up.
    if (voices.clips.size() != group->clips.size()) voices.clips.assign(group->clips.size(), nullptr);
    std::shared_ptr<AudioClip>& clip = voices.clips[clipIndex];
    if (!clip) clip = Resources::Load<AudioClip>(group->clips[clipIndex]);
    source->setClip(clip);
    source->setLoop(group->loop);
    // A request for 0.5 in a group of volume 0.8 gives 0.4. A volume that is NaN or infinite plays
    // silently, as 0.
    source->setVolume(group->volume * std::clamp(std::isfinite(volume) ? volume : 0.f, 0.f, 1.f));
    source->setPitch(pitch.value_or(group->pitch));
    const float delay = delaySeconds > 0.f ? delaySeconds : 0.f;  // also NaN
    bool later = false;
    if (scheduledDspTime && std::isfinite(*scheduledDspTime)) {
        // The delay is added to the scheduled time: 10.0 with a delay of 0.5 is due at 10.5. If
        // the clock already stands at 11, `later` stays false and the source starts at once.
        const double at = *scheduledDspTime + delay;
        later = at > AudioSettings::dspTime();
        source->PlayScheduled(at);
    } else if (delay > 0.f) {
        later = true;
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
    voices.startedAt[chosen] = ++S().starts;
    // The serial is read after the start call, which raises it; read earlier, it would belong to
    // the voice's previous play.
    return SoundPlayResult{true, later, SoundVoice(source, source->playSerial())};
}

void SoundGroupPlayer::Stop(const std::string& name) {
    // A group that has not been played yet has no entry here, so there is nothing to stop, even if
    // the group is defined.
    auto it = S().voices.find(name);
    if (it == S().voices.end()) return;
    for (auto& source : it->second.sources) {
        if (AudioSource* s = source.get()) s->Stop();
    }
}

void SoundGroupPlayer::StopAll() {
    for (auto& [name, voices] : S().voices) {
        for (auto& source : voices.sources) {
            if (AudioSource* s = source.get()) s->Stop();
        }
    }
}

bool SoundGroupPlayer::IsPlaying(const std::string& name) {
    auto it = S().voices.find(name);
    if (it == S().voices.end()) return false;
    for (auto& source : it->second.sources) {
        if (AudioSource* s = source.get(); s && s->isPlaying()) return true;
    }
    return false;
}

bool SoundGroupPlayer::HasGroup(const std::string& name) { return Lookup(name) != nullptr; }

std::vector<std::string> SoundGroupPlayer::GroupNames() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (const auto& g : S().groups) names.push_back(g.name);
    return names;
}

const SoundGroup* SoundGroupPlayer::Find(const std::string& name) { return Lookup(name); }

void SoundGroupPlayer::SetGroups(std::vector<SoundGroup> groups) {
    PlayerState& s = S();
    for (auto& [name, voices] : s.voices) {
        for (auto& source : voices.sources) {
            if (AudioSource* src = source.get()) src->Stop();
        }
        if (voices.object) Object::Destroy(voices.object.get());
    }
    s.voices.clear();
    // Keeps EnsureLoaded from reading the group file over the groups given here.
    s.loaded = true;
    UseGroups(std::move(groups));
}

void SoundGroupPlayer::SetGroupsFile(std::string relativePath) {
    PlayerState& s = S();
    // Naming the current path again does not reload it. A different path only marks the file as
    // due, so the present groups stay until the next lookup, including those given to SetGroups.
    if (s.file == relativePath) return;
    s.file = std::move(relativePath);
    s.loaded = false;
}

int SoundGroupPlayer::AddRequestListener(std::function<void(const SoundRequest&)> listener) {
    const int id = S().nextListener++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void SoundGroupPlayer::RemoveRequestListener(int id) {
    // An id that is unknown or already removed matches nothing and is ignored.
    std::erase_if(S().listeners, [id](const auto& l) { return l.first == id; });
}

// Also restores the default file path and restarts the listener ids at 1, so ids from before a
// reset must not be used afterwards.
void SoundGroupPlayer::Reset() { S() = PlayerState{}; }

}  // namespace engine
