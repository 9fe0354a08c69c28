/*
 * Runs layered music and sound effects from one object that Singleton builds on first need and
 * keeps across scenes. Music has three parts: six layers that ExecuteNextBar feeds with new clips,
 * re-arming its own timer for the length of each bar; two rendered tracks that cross-fade; and one
 * ambient track. Set-up starts the bars muted, so the layers are heard only once a later call
 * raises their volume. The two switches gate new requests and do not stop the bar timer. Each
 * frame, Update lowers the voices on fadeOutList.
 */
#include "audio/VXLark.h"

#include <algorithm>

#include "audio/StaticOperation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/store/Preferences.h"
#include "framework/core/VXDice.h"
#include "framework/time/VXTime.h"

namespace VX {

using engine::AudioSource;
using engine::Log;
using engine::Preferences;

// ---- The engine ----

VXLark* VXLark::Singleton() {
    if (VXLark* live = _Singleton.get()) return live;
    engine::SceneObject* object = nullptr;
    if (const engine::SceneObject* made = engine::Resources::Template(kTemplateName))
        object = engine::Instantiate(made);
    if (!object) {
        // Buttons call in on every press: without its template the engine still answers, silently.
        Log::Warning("VXLark: the template \"Lark\" is missing; the music engine has no sets and no sounds");
        object = engine::SceneObject::Create(kTemplateName);
    }
    object->setName(kTemplateName);
    object->SetActive(true);
    object->DontDestroyOnLoad();
    VXLark* lark = object->GetComponent<VXLark>();
    if (!lark) lark = object->AddComponent<VXLark>();
    // Stored before InitializeEngine, so a static call made during set-up finds this engine
    // instead of building a second one.
    _Singleton = lark;
    lark->InitializeEngine();
    return lark;
}

void VXLark::InitializeEngine() {
    if (initialized_) return;
    initialized_ = true;
    _IsMusicEnabled = Preferences::GetInt(tMusic, 1) == 1;
    _IsSoundEnabled = Preferences::GetInt(tSound, 1) == 1;

    // MuteNow uses both rendered tracks without a null check, so they must exist before the steps
    // below.
    MakeOwnTracks();
    fadeOutList.clear();

    std::vector<VLSet*> sets;
    for (const auto& s : Sets()) {
        if (VLSet* live = s.get()) sets.push_back(live);
    }
    if (!sets.empty()) {
        // Silent before the first bar starts, not just after: its first clips would otherwise be
        // heard for as long as the later layers take to load.
        MuteNow();
        // Only a starting point: ExecuteNextBar first moves to a successor, so the first bar comes
        // from this set only if it is picked again or no candidate is found.
        currentSet = VXDice::TrueRandomMemberOf(sets, false);
        ExecuteNextBar();
    }
    MuteNow();
    if (engine::Camera* cam = engine::Camera::main()) transform()->setPosition(cam->transform()->position());

    for (const auto& clip : renderedClips) {
        if (!clip) continue;
        Log::Info(clip->name());
        // The first clip of a name wins; a repeated name is not fatal.
        clipDictionary.emplace(clip->name(), clip);
    }
}

void VXLark::MakeOwnTracks() {
    // Awake and InitializeEngine both call this. Without the guard a second call would replace the
    // tracks, leave their old sources on the object and let _RenderedTrack point at a deleted
    // track.
    if (renderedTrack1_) return;
    renderedTrack1_ = std::make_unique<VLTrack>(TrackType::Emerald, sceneObject());
    renderedTrack2_ = std::make_unique<VLTrack>(TrackType::Emerald, sceneObject());
    BGAmbientTrack = std::make_unique<VLTrack>(TrackType::Emerald, sceneObject());
}

void VXLark::Awake() {
    MakeOwnTracks();
}

bool VXLark::IsSoundEnabled() {
    return Singleton()->_IsSoundEnabled;
}
void VXLark::SetIsSoundEnabled(bool enabled) {
    Singleton()->_IsSoundEnabled = enabled;
}
bool VXLark::IsMusicEnabled() {
    return Singleton()->_IsMusicEnabled;
}
void VXLark::SetIsMusicEnabled(bool enabled) {
    Singleton()->_IsMusicEnabled = enabled;
}

VLSoundData* VXLark::SoundEffectData() {
    if (!_SoundEffectDataFirstGet) {
        // The flag, not the pointer, marks the lookup as done, so an object without the component
        // is searched only once and Initialize is not repeated.
        _SoundEffectDataFirstGet = true;
        _SoundEffectData = GetComponent<VLSoundData>();
        if (VLSoundData* d = _SoundEffectData.get()) d->Initialize();
    }
    return _SoundEffectData.get();
}

const std::vector<engine::Ref<VLSet>>& VXLark::Sets() {
    if (!setsFound_) {
        setsFound_ = true;
        for (VLSet* s : sceneObject()->GetComponents<VLSet>()) {
            // A bar of no length (or less) would restart every frame.
            if (s->lengthInSeconds <= 0.f) s->lengthInSeconds = defaultSetLength;
            _Sets.emplace_back(s);
        }
    }
    return _Sets;
}

const std::vector<std::unique_ptr<VLTrack>>& VXLark::Tracks() {
    if (_Tracks.empty()) {
        for (int32_t t = 0; t < kLarkTrackTypeCount; ++t) {
            _Tracks.push_back(std::make_unique<VLTrack>(static_cast<TrackType>(t), sceneObject()));
            _Tracks.back()->SetSourceLevel(kLayerLevel);
        }
    }
    return _Tracks;
}

VLTrack* VXLark::RenderedTrack() {
    if (!_RenderedTrack) _RenderedTrack = renderedTrack1_.get();
    return _RenderedTrack;
}

engine::Vector3 VXLark::CameraPosition() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->transform()->position() : engine::Vector3(0.f);
}

// ---- Effects ----

AudioSource* VXLark::PlaySoundEffect(const std::string& soundEffect, bool randomPitch) {
    VXLark* lark = Singleton();
    if (!lark->_IsSoundEnabled) return nullptr;
    VLSoundData* data = lark->SoundEffectData();
    return data ? data->PlaySoundById(soundEffect, lark->CameraPosition(), randomPitch) : nullptr;
}

AudioSource* VXLark::PlaySoundClips(const std::string& soundEffect, bool randomPitch) {
    return PlaySoundEffect(soundEffect, randomPitch);
}

AudioSource* VXLark::PlaySoundGameClips(const std::string& soundEffect, bool randomPitch, float volume) {
    VXLark* lark = Singleton();
    if (!lark->_IsSoundEnabled) return nullptr;
    VLSoundData* data = lark->SoundEffectData();
    if (!data) return nullptr;
    AudioSource* voice = data->PlaySound(soundEffect, lark->CameraPosition(), randomPitch, volume);
    // If PlaySound gives no voice, null is stored and SetLoopCurrentLoop and MuteNow have nothing
    // to act on. With sound off the earlier voice is kept.
    currentGameSource = voice;
    return voice;
}

AudioSource* VXLark::PlaySoundGameClips(const std::string& soundEffect, engine::Vector3 position,
                                        bool randomPitch) {
    VXLark* lark = Singleton();
    if (!lark->_IsSoundEnabled) return nullptr;
    VLSoundData* data = lark->SoundEffectData();
    return data ? data->PlaySound(soundEffect, position, randomPitch, 1.f) : nullptr;
}

void VXLark::FadeAudioOut(AudioSource* audioSource) {
    VXLark* lark = Singleton();
    if (!lark->_IsSoundEnabled || !audioSource) return;
    // A voice added twice is lowered twice per frame and so fades in half the time.
    lark->fadeOutList.emplace_back(audioSource);
}

void VXLark::SetLoopCurrentLoop() {
    Singleton();
    if (AudioSource* s = currentGameSource.get()) s->setLoop(true);
}

void VXLark::SetPosition() {
    VXLark* lark = Singleton();
    if (engine::Camera* cam = engine::Camera::main())
        lark->transform()->setPosition(cam->transform()->position());
}

void VXLark::SetPosition(engine::Vector3 position) {
    Singleton()->transform()->setPosition(position);
}

// ---- Volumes ----

void VXLark::SetMusicVolume(float target, float seconds) {
    for (const auto& t : Tracks()) t->SetVolumeTarget(target, seconds);
}

// The zero-second targets also end ramps still running on the layers and rendered tracks, without
// their callbacks. The ambient track is not touched here; DisableMusic stops it separately.
void VXLark::MuteNow() {
    SetMusicVolume(0.f, 0.f);
    RenderedTrack1()->SetVolumeTarget(0.f, 0.f);
    RenderedTrack2()->SetVolumeTarget(0.f, 0.f);
    if (AudioSource* s = currentGameSource.get()) {
        Log::Info("currentGameSource Stop");
        s->setMute(true);
        s->Stop();
    }
}

void VXLark::ResumeNow() {
    SetMusicVolume(1.f, 1.f);
    RenderedTrack1()->SetVolumeTarget(1.f, 0.f);
    RenderedTrack2()->SetVolumeTarget(1.f, 1.f);
}

void VXLark::Mute() {
    Singleton()->MuteNow();
}
void VXLark::Resume() {
    Singleton()->ResumeNow();
}
void VXLark::StartMusic() {
    Singleton()->SetMusicVolume(1.f, 5.f);
}
void VXLark::StopMusic() {
    Singleton()->SetMusicVolume(0.f, 5.f);
}

void VXLark::SwitchToCombat() {
    if (!_IsMusicEnabled) return;
    if (VLTrack* t = TrackOf(TrackType::Ruby)) t->SetVolumeTarget(0.3f, 20.f);
    if (VLTrack* t = TrackOf(TrackType::Obsidian)) t->SetVolumeTarget(1.f, 20.f);
    RenderedTrack1()->SetVolumeTarget(0.f, 3.f);
    RenderedTrack2()->SetVolumeTarget(0.f, 3.f);
    BGAmbientTrack->SetVolumeTarget(0.f, 3.f);
    // PlayRenderedNow ignores a repeat of the current name, so clearing it lets the same piece be
    // started again later.
    currentRenderTrackId.clear();
}

void VXLark::SwitchToAmbience() {
    if (!_IsMusicEnabled) return;
    if (VLTrack* t = TrackOf(TrackType::Ruby)) t->SetVolumeTarget(1.f, 8.f);
    if (VLTrack* t = TrackOf(TrackType::Obsidian)) t->SetVolumeTarget(0.f, 8.f);
    RenderedTrack1()->SetVolumeTarget(0.f, 3.f);
    RenderedTrack2()->SetVolumeTarget(0.f, 3.f);
    BGAmbientTrack->SetVolumeTarget(0.f, 3.f);
    currentRenderTrackId.clear();
}

// ---- Rendered and ambient music ----

void VXLark::PlayRenderedMusic(const std::string& trackName) {
    PlayRenderedMusic(trackName, 3.f, 3.f);
}

void VXLark::PlayRenderedMusic(const std::string& trackName, float fadeOut) {
    PlayRenderedMusic(trackName, 0.f, fadeOut);
}

void VXLark::PlayRenderedMusic(const std::string& trackName, float fadeIn, float fadeOut) {
    Singleton()->PlayRenderedNow(trackName, fadeIn, fadeOut);
}

void VXLark::PlayRenderedNow(const std::string& trackName, float fadeIn, float fadeOut) {
    if (!_IsMusicEnabled) return;
    SetMusicVolume(0.f, 5.f);
    if (currentRenderTrackId == trackName) return;
    // The order matters: the fade goes to the track in use, and only then does the switch bring in
    // the other one and stop it. If that one was still fading out, its tail is cut.
    RenderedTrack()->FadeOut(fadeOut);
    SwitchRenderedTrack();
    const auto it = clipDictionary.find(trackName);
    if (it != clipDictionary.end()) {
        VLTrack* track = RenderedTrack();
        track->SetAndPlayClip(it->second, true, 0.f);
        // SetAndPlayClip leaves the source at 0.5, so the volume is brought to 0 before the ramp
        // starts. The ramp call also replaces the callback of an unfinished FadeOut on this track,
        // which would otherwise stop the new clip.
        track->SetVolume(0.f);
        track->SetVolumeTarget(1.f, fadeIn);
    } else {
        Log::Error("Error Track  is not found in the track list.");
    }
    // Recorded even when the clip was not found, so a repeat of that name returns at the check
    // above without logging again.
    currentRenderTrackId = trackName;
}

void VXLark::SwitchRenderedTrack() {
    _RenderedTrack = RenderedTrack() == renderedTrack1_.get() ? renderedTrack2_.get() : renderedTrack1_.get();
    _RenderedTrack->StopAll();
}

void VXLark::PlayMapMusic() {
    if (mapMusics.empty()) return;
    if (std::find(mapMusics.begin(), mapMusics.end(), currentRenderTrackId) != mapMusics.end()) return;
    // The result is used as an index unchecked, so the upper bound must be exclusive: with two
    // pieces, 0 or 1.
    const int32_t index = VXDice::RegularRange(0, static_cast<int32_t>(mapMusics.size()));
    PlayRenderedNow(mapMusics[static_cast<size_t>(index)], 3.f, 3.f);
}

void VXLark::PlayBGMusic(int32_t zoneID) {
    if (!_IsMusicEnabled || zoneID == bgMusicId) return;
    bgMusicId = zoneID;
    const std::string key = "BG_Z" + std::to_string(zoneID);
    const auto it = clipDictionary.find(key);
    if (it == clipDictionary.end()) return;
    Log::Info("Play " + key);
    BGAmbientTrack->SetAndPlayClip(it->second, true, 0.f);
}

void VXLark::PlayBGMusic(const std::string& ambientName) {
    Log::Info(std::string("IsMusicEnabled ") + (_IsMusicEnabled ? "True" : "False"));
    if (!_IsMusicEnabled) return;
    const auto it = clipDictionary.find(ambientName);
    if (it == clipDictionary.end()) return;
    Log::Info("PlayBGMusic" + ambientName);
    BGAmbientTrack->SetAndPlayClip(it->second, true, 0.f);
}

// Resetting the zone lets PlayBGMusic start the same zone again; its repeat check would otherwise
// turn the request away.
void VXLark::StopBGMusic() {
    BGAmbientTrack->StopAll();
    bgMusicId = -1;
}

// ---- Bars ----

void VXLark::ExecuteNextBar() {
    AutoChangeToNewSet();
    VLSet* set = currentSet.get();
    if (!set) return;
    for (const auto& track : Tracks()) {
        const VLSet::VLMiniClip* clip = set->RandomClipForTrack(track->type);
        if (!clip) continue;
        // The clip goes to the layer's other source, so the tail of the last bar can ring on over
        // the new one. SetAndPlayClip puts that source at 0.5 whatever the track's volume, hence
        // the correction that follows: a Volume of 0.3 gives 0.3 * 0.5 = 0.15.
        track->SetAndPlayClip(clip->audioClip, false, 0.f);
        // At the track's own level, so a muted or faded track stays so across bars.
        if (AudioSource* s = track->CurrentAudioSource())
            s->setVolume(track->Volume() * track->SourceLevel());
    }
    // Sets() corrects lengths only on its first read; the fallback covers a length that becomes
    // zero or less afterwards.
    const float gap = set->lengthInSeconds > 0.f ? set->lengthInSeconds : defaultSetLength;
    VXTime::Add(TimeSpaceType::System, VX_BIND(this, VXLark::ExecuteNextBar), gap, 0);
}

void VXLark::AutoChangeToNewSet() {
    VLSet* current = currentSet.get();
    if (!current) return;
    std::vector<VLSet*> candidates;
    // SetOf gives the first set of a type, so a second set of the same type is not reached from
    // here. A type listed twice in setsToGoTo stands twice among the candidates.
    auto consider = [&](SetType t) {
        // A listed type with no set is no candidate; with no candidate at all the set plays again.
        if (VLSet* s = SetOf(t)) candidates.push_back(s);
    };
    if (current->canGoToAllSets) {
        for (int32_t t = 0; t < kLarkSetTypeCount; ++t) consider(static_cast<SetType>(t));
    } else {
        for (SetType t : current->setsToGoTo) consider(t);
    }
    if (candidates.empty()) return;
    currentSet = VXDice::TrueRandomMemberOf(candidates, false);
}

void VXLark::RecalibrateTimers() {
    VLSet* set = currentSet.get();
    if (!set) return;
    // The first layer's playback position serves as the time into the bar: 10 s into a 25.6 s set
    // leaves 15.6 s. With no source the whole length is used; at zero or less the timer is left as
    // it is.
    AudioSource* first = Tracks().front()->CurrentAudioSource();
    const float remaining = set->lengthInSeconds - (first ? first->time() : 0.f);
    if (remaining > 0.f)
        VXTime::Add(TimeSpaceType::System, VX_BIND(this, VXLark::ExecuteNextBar), remaining, 0);
}

VLSet* VXLark::SetOf(SetType type) {
    for (const auto& s : Sets()) {
        if (VLSet* live = s.get(); live && live->type == type) return live;
    }
    return nullptr;
}

VLTrack* VXLark::TrackOf(TrackType type) {
    for (const auto& t : Tracks()) {
        if (t->type == type) return t.get();
    }
    return nullptr;
}

// ---- Switches ----

void VXLark::StoreSwitch(const char* key, bool on) {
    Preferences::SetInt(key, on ? 1 : 0);
    Preferences::Save();
}

void VXLark::EnableMusic() {
    VXLark* lark = Singleton();
    lark->StoreSwitch(tMusic, true);
    lark->SetMusicVolume(1.f, 5.f);
    lark->_IsMusicEnabled = true;
}

void VXLark::DisableMusic() {
    VXLark* lark = Singleton();
    lark->StoreSwitch(tMusic, false);
    // The bar timer keeps running while muted, so EnableMusic later fades in whatever bar is under
    // way instead of starting one.
    lark->MuteNow();
    lark->StopBGMusic();
    lark->_IsMusicEnabled = false;
}

void VXLark::EnableSoundEffects() {
    VXLark* lark = Singleton();
    lark->StoreSwitch(tSound, true);
    lark->_IsSoundEnabled = true;
}

// Only new requests are refused from here on: voices already playing go on, and Update still
// finishes their fades.
void VXLark::DisableSoundEffects() {
    VXLark* lark = Singleton();
    lark->StoreSwitch(tSound, false);
    lark->_IsSoundEnabled = false;
}

// ---- Frames ----

void VXLark::Initialize() {}

void VXLark::Update() {
    const float dt = engine::Time::deltaTime();
    // Walked from the end, since erasing an entry shifts only those after it, which have already
    // been handled.
    for (size_t i = fadeOutList.size(); i-- > 0;) {
        AudioSource* s = fadeOutList[i].get();
        // A voice at 0.5 reaches silence after half a second. A destroyed voice counts as 0 and
        // leaves the list, which is what guarantees a non-null s in the else branch.
        const float v = s ? s->volume() - dt : 0.f;
        if (v <= 0.f) {
            if (s) s->setVolume(0.f);
            fadeOutList.erase(fadeOutList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            s->setVolume(v);
        }
    }
    // SoundEffectData() would run Initialize on its first call, so until someone has asked for it
    // the component is looked up directly.
    VLSoundData* data = _SoundEffectDataFirstGet ? _SoundEffectData.get() : GetComponent<VLSoundData>();
    if (data) data->ResetPlayStatus();
}

void VXLark::OnDestroy() {
    // The timer is bound to this object and would otherwise call it after its destruction. The
    // tracks remove their own timers in their destructors.
    if (VXTime::Existing()) VXTime::Remove(VX_BIND(this, VXLark::ExecuteNextBar));
}

// ---- Registration ----

namespace {
// One-argument forms of the static operations, for bindings in data.
void PlayEffectNamed(std::string name) {
    VXLark::PlaySoundEffect(name, false);
}
void PlayGameClipNamed(std::string name) {
    VXLark::PlaySoundGameClips(name, false, 1.f);
}
void PlayRenderedNamedStatic(std::string name) {
    VXLark::PlayRenderedMusic(name);
}
}  // namespace

void VXLark::Reflect(engine::TypeBuilder<VXLark>& t) {
    // Data refers to fields by these strings, so renaming one breaks it. InitializeEngine builds
    // clipDictionary from renderedClips once, so clips added later are not found by name.
    t.Field("currentSet", &VXLark::currentSet)
        .Field("mapMusics", &VXLark::mapMusics)
        .Field("currentRenderTrackId", &VXLark::currentRenderTrackId)
        .Field("defaultSetLength", &VXLark::defaultSetLength)
        .Field("renderedClips", &VXLark::renderedClips);
    StaticOperation(t, "PlaySoundEffect", &PlayEffectNamed);
    StaticOperation(t, "PlaySoundGameClips", &PlayGameClipNamed);
    StaticOperation(t, "Mute", &VXLark::Mute);
    StaticOperation(t, "Resume", &VXLark::Resume);
    StaticOperation(t, "StartMusic", &VXLark::StartMusic);
    StaticOperation(t, "StopMusic", &VXLark::StopMusic);
    StaticOperation(t, "SetPosition", static_cast<void (*)()>(&VXLark::SetPosition));
    StaticOperation(t, "SetLoopCurrentLoop", &VXLark::SetLoopCurrentLoop);
    StaticOperation(t, "PlayRenderedMusic", &PlayRenderedNamedStatic);
    StaticOperation(t, "EnableMusic", &VXLark::EnableMusic);
    StaticOperation(t, "DisableMusic", &VXLark::DisableMusic);
    StaticOperation(t, "EnableSoundEffects", &VXLark::EnableSoundEffects);
    StaticOperation(t, "DisableSoundEffects", &VXLark::DisableSoundEffects);
    // PlayBGMusic is registered twice under one name, for a zone number and for a clip name. Each
    // goes through its own private wrapper, because a plain pointer to the overloaded method would
    // be ambiguous.
    t.Operation("Initialize", &VXLark::Initialize)
        .Operation("SwitchToCombat", &VXLark::SwitchToCombat)
        .Operation("SwitchToAmbience", &VXLark::SwitchToAmbience)
        .Operation("PlayMapMusic", &VXLark::PlayMapMusic)
        .Operation("PlayBGMusic", &VXLark::PlayBGMusicZone)
        .Operation("PlayBGMusic", &VXLark::PlayBGMusicNamed)
        .Operation("StopBGMusic", &VXLark::StopBGMusic)
        .Operation("SwitchRenderedTrack", &VXLark::SwitchRenderedTrack)
        .Operation("RecalibrateTimers", &VXLark::RecalibrateTimers)
        .Operation("ExecuteNextBar", &VXLark::ExecuteNextBar)
        .Operation("AutoChangeToNewSet", &VXLark::AutoChangeToNewSet);
}

// Only the references are dropped: the engine's object is not destroyed here, and the next
// Singleton() call builds another.
void VXLark::ResetStatics() {
    _Singleton = nullptr;
    currentGameSource = nullptr;
}

}  // namespace VX
