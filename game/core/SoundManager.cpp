/*
 * Keeps sound records by name and plays them on audio sources owned by one manager component per
 * runtime. A record must be added before it can play; its clip is loaded on the first Play and
 * kept in the record. All music shares one player, so one track runs at a time, while each effect
 * borrows a player from a pool and a routine gives it back once it falls silent. The list of
 * players in a record is what Stop, Pause, Mute and SetVolume act on, so it has to match who uses
 * which player.
 */
#include "game/core/SoundManager.h"

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioListener.h"
#include "game/core/PrefsManager.h"

#include <algorithm>
#include <functional>

namespace game {

namespace {
// One per runtime. The handle tests false once its manager is gone, which makes Instance look for
// or build another.
struct SoundManagerSlot {
    engine::Handle<SoundManager> instance;
};

// Inactive objects are searched too, so a disabled manager is found and no second one is built
// beside it.
SoundManager* FindExisting() {
    for (auto& root : engine::Runtime::Current().roots())
        if (auto* m = root->GetComponentInChildren<SoundManager>(true)) return m;
    return nullptr;
}
} // namespace

SoundManager& SoundManager::Instance() {
    auto& slot = engine::Runtime::Current().Singleton<SoundManagerSlot>();
    if (slot.instance) return *slot.instance;
    SoundManager* manager = FindExisting();
    if (!manager) {
        engine::GameObject* parent = engine::GameObject::FindRoot("Engine");
        if (!parent) parent = engine::GameObject::Create("Engine");
        auto* go = engine::GameObject::Create("SoundManager", parent);
        manager = go->AddComponent<SoundManager>();
        auto* music = go->AddComponent<engine::AudioSource>();
        music->playOnAwake = false;
        manager->MusicAudioSource = music;
        go->AddComponent<engine::AudioListener>();
    }
    slot.instance = manager;
    return *manager;
}

void SoundManager::Initialize() {
    SoundMap.clear();
    AudioSourcePool.clear();
    if (PrefsManager::GetBool("music_enabled", true))
        UnMuteAllMusic();
    else
        MuteAllMusic();
    if (PrefsManager::GetBool("sound_enabled", true))
        UnMuteAllSound();
    else
        MuteAllSound();
}

SoundObj* SoundManager::Find(const std::string& name) {
    auto it = SoundMap.find(name);
    return it == SoundMap.end() ? nullptr : &it->second;
}

void SoundManager::Add(const std::string& path, const std::string& name, bool isMusic) {
    if (SoundMap.count(name)) return;
    SoundObj& s = SoundMap[name];
    s.name = name;
    s.path = path;
    s.isMusic = isMusic;
}

// Handles whose player has been destroyed are dropped on the way: with a pool of dead, A, B this
// returns A and leaves B. An empty pool grows by a new child object, so the pool sets no limit on
// simultaneous effects.
engine::AudioSource* SoundManager::TakePooled(const std::string& name) {
    while (!AudioSourcePool.empty()) {
        engine::Handle<engine::AudioSource> h = AudioSourcePool.front();
        AudioSourcePool.pop_front();
        if (h) return h.Get();
    }
    auto* source = engine::GameObject::Create(name, gameObject())->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

void SoundManager::Play(const std::string& name, bool loop) {
    SoundObj* s = Find(name);
    if (!s) {
        engine::LogWarning("sound: no record " + name);
        return;
    }
    // A muted record does not start at all, so unmuting it later brings back only players that
    // were already running when it was muted.
    if (s->mute) return;
    // Asking again for the track that is playing lets it run on instead of starting it over.
    if (s->isMusic && curMusic == name && MusicAudioSource && MusicAudioSource->isPlaying()) return;
    // Until this load has succeeded once, GetDuration answers 0 for the record.
    if (!s->audioClip) {
        s->audioClip = engine::LoadAsset<engine::AudioClip>(s->path);
        if (!s->audioClip) return;
        s->duration = static_cast<float>(s->audioClip->length());
    }
    engine::AudioSource* source = s->isMusic ? MusicAudioSource.Get() : TakePooled(name);
    if (!source) return;
    // If the earlier track kept the shared player in its list, a Stop or Mute of that track would
    // hit the new one.
    if (s->isMusic && curMusic != name) {
        // The music player now belongs to this record only.
        if (SoundObj* previous = Find(curMusic)) std::erase(previous->audioSources, MusicAudioSource);
        curMusic = name;
    }
    source->clip = s->audioClip;
    source->loop = s->isMusic || loop;
    source->SetVolume(s->volume);
    // The flag is false at this point; setting it clears a mute that a pooled player may still
    // carry from its last record.
    source->SetMute(s->mute);
    source->Play();
    s->paused = false;
    s->stoped = false;
    // Music comes back on the same player every time, so it is listed only once.
    if (std::find(s->audioSources.begin(), s->audioSources.end(),
                  engine::Handle<engine::AudioSource>(source)) == s->audioSources.end())
        s->audioSources.push_back(source);
    // The music player is never handed to the routine and so never enters the pool. The name is
    // copied because the record may be removed while the sound plays.
    if (!s->isMusic) StartRoutine([this, source, name] { return ReturnWhenDone(source, name); });
}

// Looks the record up anew at each check, since Remove can erase it during the wait. The player
// returns to the pool even when its record is gone.
engine::Task<void> SoundManager::ReturnWhenDone(engine::Handle<engine::AudioSource> source,
                                                std::string name) {
    // A paused record's player is still in use. (A named condition: the compiler mishandles
    // lambda temporaries inside a co_await expression.)
    std::function<bool()> done = [this, source, name] {
        if (!source) return true;
        SoundObj* s = Find(name);
        return !source->isPlaying() && !(s && s->paused);
    };
    co_await engine::WaitUntil(std::move(done), 100);
    if (!source) co_return;
    if (SoundObj* s = Find(name)) std::erase(s->audioSources, source);
    // A player listed twice in the pool would be lent to two sounds at once.
    if (std::find(AudioSourcePool.begin(), AudioSourcePool.end(), source) == AudioSourcePool.end())
        AudioSourcePool.push_back(source);
}

void SoundManager::Stop(const std::string& name) {
    SoundObj* s = Find(name);
    if (!s) return;
    for (auto& a : s->audioSources)
        if (a) a->Stop();
    // Clearing the pause lets a waiting ReturnWhenDone finish, so the players of a paused effect
    // get back to the pool.
    s->paused = false;
    s->stoped = true;
}

void SoundManager::Pause(const std::string& name) {
    SoundObj* s = Find(name);
    if (!s) return;
    for (auto& a : s->audioSources)
        if (a) a->Pause();
    s->paused = true;
}

// Players go on running silently, so UnMute makes them heard further along and not from the start.
void SoundManager::Mute(const std::string& name) {
    SoundObj* s = Find(name);
    if (!s) return;
    s->mute = true;
    for (auto& a : s->audioSources)
        if (a) a->SetMute(true);
}

void SoundManager::UnMute(const std::string& name) {
    SoundObj* s = Find(name);
    if (!s) return;
    s->mute = false;
    for (auto& a : s->audioSources)
        if (a) a->SetMute(false);
}

// The value stays in the record as well, so players taken by later calls of Play start with it.
void SoundManager::SetVolume(const std::string& name, float volume) {
    SoundObj* s = Find(name);
    if (!s) return;
    s->volume = volume;
    for (auto& a : s->audioSources)
        if (a) a->SetVolume(volume);
}

float SoundManager::GetVolume(const std::string& name) const {
    auto it = SoundMap.find(name);
    return it == SoundMap.end() ? 0 : it->second.volume;
}

float SoundManager::GetDuration(const std::string& name) const {
    auto it = SoundMap.find(name);
    return it == SoundMap.end() ? 0 : it->second.duration;
}

void SoundManager::Remove(const std::string& name) {
    SoundMap.erase(name);
}

// Mute and UnMute change records but neither add nor erase any, so the loop over the map stays
// valid.
void SoundManager::SetMuteAll(bool music, bool mute) {
    for (auto& [name, s] : SoundMap)
        if (s.isMusic == music) mute ? Mute(name) : UnMute(name);
}

} // namespace game
