/*
 * Runs the game's sound managers on a silent backend, with real audio files read from the source
 * tree. Most tests go through SoundEffectManager, which turns a name into a clip, takes the clip's
 * player from AudioSourceManager and starts it there; the tests then look up the same player to
 * see what happened. Time moves when a test runs frames, so clip endings, looping and the
 * once-per-frame rule can be checked exactly. The last test covers the separate SoundManager,
 * which registers sounds as records and reuses finished players from a pool.
 */
#include "engine/AssetLoaders.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "game/core/AudioSourceManager.h"
#include "game/core/SoundEffectManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundPlayer.h"
#include "tests/support/RuntimeFixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

using namespace engine;
using game::AudioSourceManager;
using game::SoundEffectManager;
namespace fs = std::filesystem;

namespace {

// A non-empty IC_SOURCE_DIR wins, which lets the tests run where the compiled-in path does not
// exist. Otherwise the root is found by going up from this source file.
fs::path SourceDir() {
    if (const char* env = std::getenv("IC_SOURCE_DIR"); env && *env) return env;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

// Assets straight from the repository, decoded through the registered decoders, once per path.
class RepoAssetSource final : public AssetSource {
public:
    AssetPtr Load(std::string_view path, const std::type_info& kind) override {
        std::string p(path);
        // Counts every request, including those answered from the cache, so a value of zero means
        // that nobody asked for an asset at all.
        ++loads;
        // The key is the path without the kind, so a path must be loaded as one kind throughout a
        // test. Later loads get the same object back. A missing file or decoder returns before
        // anything is stored, so it is looked up again next time.
        if (auto it = cache_.find(p); it != cache_.end()) return it->second;
        const AssetLoaders::Decoder* decoder = AssetLoaders::Get().Find(p, kind);
        auto bytes = ReadFile(SourceDir() / p);
        if (!decoder || !bytes) {
            LogWarning("test assets: no " + p);
            return nullptr;
        }
        return cache_[p] = (*decoder)(*bytes, p);
    }
    int loads = 0;

private:
    std::map<std::string, AssetPtr> cache_;
};

class SoundTest : public testsupport::RuntimeTest {
protected:
    // The backend is replaced before any test body can start a sound.
    SoundTest() {
        AudioSystem::Get().UseBackend(std::make_unique<SilentAudioBackend>());
        game::RegisterSoundComponents();
        SetAssetSource(&assets);
    }
    // The destructor body runs before the members are destroyed, so the engine lets go of the
    // source while assets still exists.
    ~SoundTest() override { SetAssetSource(nullptr); }

    SoundEffectManager& sounds() { return SoundEffectManager::Instance(); }
    AudioClipPtr Clip(const std::string& name) { return LoadAsset<AudioClip>(sounds().ClipPath(name)); }
    // The player of a named clip, as the manager hands it out.
    AudioSource* PlayerOf(const std::string& name) {
        return AudioSourceManager::Instance().GetAudioSource(Clip(name));
    }
    // Turns the asynchronous call into a plain bool. A task still pending counts as a test failure
    // and gives false instead of blocking on a result.
    bool Play(const std::string& name, bool stopLast = false) {
        Task<bool> t = sounds().PlaySoundEffect(name, 1, stopLast);
        EXPECT_TRUE(t.IsCompleted()); // the folder loads at once
        return t.IsCompleted() && t.Result();
    }
    // Counts sounding voices, not players: two overlapping clicks on one player add two.
    int voices() { return AudioSystem::Get().backend().voiceCount(); }

    RepoAssetSource assets;
};

// An absent value means on, and a stored value means on just when it is 1, so 2 reads as off.
TEST_F(SoundTest, SwitchesComeFromThePreferenceStore) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // The manager keeps its switches once created. It is dropped before the preferences are
        // rewritten, so the next sounds() call meets the new values.
        rt().ResetSingleton<SoundEffectManager>();
        PlayerPrefs::DeleteAll();
        if (c.stored) {
            PlayerPrefs::SetInt("soundSwitch", *c.stored);
            PlayerPrefs::SetInt("musicSwitch", *c.stored);
        }
        EXPECT_EQ(sounds().isSoundOn(), c.on);
        EXPECT_EQ(sounds().isMusicOn(), c.on);
    }
}

TEST_F(SoundTest, WithEffectsOffNothingLoadsOrPlays) {
    sounds().SoundToggle(false);
    // The fallback -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("soundSwitch", -1), 0);
    EXPECT_FALSE(Play("click"));
    // The switch is tested before the clip is looked up. The next call passes a clip directly and
    // must be stopped by the same switch.
    EXPECT_EQ(assets.loads, 0);
    EXPECT_FALSE(sounds().PlaySoundEffect(std::make_shared<AudioClip>(1.0)));
    EXPECT_EQ(voices(), 0);

    sounds().SoundToggle(true);
    EXPECT_TRUE(Play("click"));
    EXPECT_TRUE(PlayerOf("click")->isPlaying());
}

// The effects switch blocks new starts and does not cut off what is already sounding.
TEST_F(SoundTest, EffectsGoOnWhenEffectsAreTurnedOff) {
    ASSERT_TRUE(Play("congratulate"));
    sounds().SoundToggle(false);
    rt().RunFor(1);
    EXPECT_TRUE(PlayerOf("congratulate")->isPlaying());
}

TEST_F(SoundTest, EffectEndsAfterItsLength) {
    ASSERT_TRUE(Play("wood"));
    AudioSource* wood = PlayerOf("wood");
    double length = Clip("wood")->length();
    // Looks 0.05 seconds before the end and, after another 0.1, 0.05 seconds past it, so an effect
    // cut short or left running would be noticed.
    rt().RunFor(length - 0.05);
    EXPECT_TRUE(wood->isPlaying());
    rt().RunFor(0.1);
    EXPECT_FALSE(wood->isPlaying());
}

TEST_F(SoundTest, SameClipStartsOncePerFrameAndOverlapsAcrossFrames) {
    EXPECT_TRUE(Play("click"));
    EXPECT_TRUE(Play("click")); // answered true, not started again
    EXPECT_EQ(voices(), 1);
    EXPECT_TRUE(Play("choose")); // another clip in the same frame does start
    EXPECT_EQ(voices(), 2);
    rt().RunFrame();
    EXPECT_TRUE(Play("click"));
    // One click and one choose from the first frame plus the new click make three voices on two
    // players.
    EXPECT_EQ(voices(), 3);
    // Both clicks sound on the one player of the clip.
    EXPECT_EQ(AudioSourceManager::Instance().cache.size(), 2u);
    // The current sound follows the latest start, so it has moved from choose back to click.
    EXPECT_EQ(sounds().currentSound.Get(), PlayerOf("click"));
}

TEST_F(SoundTest, ComboSoundStopsThePreviousEffect) {
    ASSERT_TRUE(Play("click"));
    rt().RunFrame();
    ASSERT_TRUE(Play("click"));
    rt().RunFrame();
    // Stop-last acts on the previous effect's player, and that ends all the voices on it, not just
    // the newest.
    ASSERT_TRUE(Play("combo1", true)); // ends both clicks on their player
    EXPECT_FALSE(PlayerOf("click")->isPlaying());
    EXPECT_TRUE(PlayerOf("combo1")->isPlaying());
    rt().RunFrame();
    ASSERT_TRUE(Play("combo2", true));
    EXPECT_FALSE(PlayerOf("combo1")->isPlaying());
    EXPECT_TRUE(PlayerOf("combo2")->isPlaying());

    // Without stop-last effects overlap.
    rt().RunFrame();
    ASSERT_TRUE(Play("right"));
    EXPECT_TRUE(PlayerOf("combo2")->isPlaying());

    // The same combo twice in a frame keeps the one just started.
    rt().RunFrame();
    ASSERT_TRUE(Play("combo3", true));
    // The repeated call is answered true without a new start. It must also skip the stop, or the
    // combo would silence itself.
    ASSERT_TRUE(Play("combo3", true));
    EXPECT_TRUE(PlayerOf("combo3")->isPlaying());
}

TEST_F(SoundTest, MissingEffectIsFalse) {
    LogCapture log;
    // A missing file gives a finished task with false, so callers need not handle an exception or
    // wait forever.
    EXPECT_FALSE(Play("no_such_effect"));
    EXPECT_EQ(voices(), 0);
}

TEST_F(SoundTest, MusicStartsLoopingAndReplacesTheOldMusic) {
    sounds().PlaySoundEffect_Loop("bg_main");
    AudioSource* home = PlayerOf("bg_main");
    EXPECT_EQ(sounds().currentMusic.Get(), home);
    EXPECT_TRUE(home->loop);
    EXPECT_EQ(home->volume(), 1);
    // Running one second past the clip's length shows that the loop flag really keeps the music
    // going.
    rt().RunFor(Clip("bg_main")->length() + 1);
    EXPECT_TRUE(home->isPlaying());

    sounds().PlaySoundEffect_Loop("bg_game");
    EXPECT_FALSE(home->isPlaying());
    EXPECT_EQ(sounds().currentMusic.Get(), PlayerOf("bg_game"));
    EXPECT_TRUE(PlayerOf("bg_game")->isPlaying());

    sounds().StopSoundEffect_Loop();
    EXPECT_FALSE(PlayerOf("bg_game")->isPlaying());
    // Stopping also clears the reference, so later volume changes have no old player to act on.
    EXPECT_TRUE(sounds().currentMusic.IsNull());
}

// The music switch works through volume, unlike the effects switch, which prevents the start. The
// track goes on playing at 0, so turning music on again is heard at once without starting it anew.
TEST_F(SoundTest, WithMusicOffMusicStillChangesSilently) {
    sounds().MusicToggle(false);
    sounds().PlaySoundEffect_Loop("bg_main");
    sounds().PlaySoundEffect_Loop("bg_game");
    AudioSource* game = PlayerOf("bg_game");
    EXPECT_FALSE(PlayerOf("bg_main")->isPlaying());
    EXPECT_TRUE(game->isPlaying());
    EXPECT_EQ(game->volume(), 0);

    sounds().MusicToggle(true);
    EXPECT_EQ(game->volume(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("musicSwitch", -1), 1);
    sounds().MusicToggle(false);
    EXPECT_EQ(game->volume(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("musicSwitch", -1), 0);
}

// The new clip has to load before the old music is stopped; the other order would leave silence
// after a bad name.
TEST_F(SoundTest, MissingMusicLeavesTheMusicPlaying) {
    sounds().PlaySoundEffect_Loop("bg_main");
    LogCapture log;
    sounds().PlaySoundEffect_Loop("no_such_music");
    EXPECT_EQ(sounds().currentMusic.Get(), PlayerOf("bg_main"));
    EXPECT_TRUE(PlayerOf("bg_main")->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 0); // quietly: nothing for the player to see
}

TEST_F(SoundTest, VideoSilencesMusicWithoutTouchingTheSwitch) {
    sounds().PlaySoundEffect_Loop("bg_game");
    AudioSource* music = PlayerOf("bg_game");
    sounds().SetMusicSilencedForVideo(true);
    EXPECT_EQ(music->volume(), 0);
    EXPECT_TRUE(sounds().isMusicOn());
    // No test step has touched the switch yet, so the key must still be absent. Video silence is
    // kept apart from the player's saved choice.
    EXPECT_FALSE(PlayerPrefs::HasKey("musicSwitch"));

    // Music started during the video starts silent too.
    sounds().PlaySoundEffect_Loop("bg_main");
    EXPECT_EQ(PlayerOf("bg_main")->volume(), 0);

    sounds().SetMusicSilencedForVideo(false);
    EXPECT_EQ(PlayerOf("bg_main")->volume(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("musicSwitch"));

    // A player who had music off does not get it back when the video ends.
    sounds().MusicToggle(false);
    sounds().SetMusicSilencedForVideo(true);
    // Ending the video works the volume out from the switch again. Simply setting it to 1 would
    // turn on music the player had switched off.
    sounds().SetMusicSilencedForVideo(false);
    EXPECT_EQ(PlayerOf("bg_main")->volume(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("musicSwitch", -1), 0);
}

TEST_F(SoundTest, PlayersAreMadeOncePerClip) {
    auto& manager = AudioSourceManager::Instance();
    GameObject* root = manager.gameObject();
    EXPECT_EQ(root->name(), "AudioSourceManager");
    EXPECT_TRUE(root->dontDestroyOnLoad);
    EXPECT_EQ(&AudioSourceManager::Instance(), &manager);

    // A null clip gets the manager's shared empty player, not a null pointer, so callers can use
    // the result directly.
    EXPECT_EQ(manager.GetAudioSource(nullptr), manager.empty.Get());
    AudioSource* click = manager.GetAudioSource(Clip("click"));
    EXPECT_EQ(click->gameObject()->name(), "click");
    EXPECT_EQ(click->gameObject()->parent(), root);
    EXPECT_FALSE(click->loop);
    EXPECT_FALSE(click->playOnAwake);
    EXPECT_EQ(manager.GetAudioSource(Clip("click")), click);

    // A player destroyed from outside is made again.
    Destroy(click->gameObject());
    // The destruction needs a frame to take effect. After it the manager must notice that its
    // cached player is gone, since handing it out again would give a dead object.
    rt().RunFrame();
    AudioSource* again = manager.GetAudioSource(Clip("click"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Play("click"));
    EXPECT_TRUE(again->isPlaying());
}

TEST_F(SoundTest, SoundPlayerPlaysItsEffectWhenItsObjectStarts) {
    GameObject* popup = GameObject::Create("popup");
    // Asks for the effect now but leaves the start to the object's first frame, so a popup that is
    // still being built makes no sound.
    game::SoundPlayer::Play(popup, "getPrize");
    EXPECT_EQ(voices(), 0); // not before the object starts
    rt().RunFrame();
    EXPECT_TRUE(PlayerOf("getPrize")->isPlaying());

    // Window files name it by type.
    ASSERT_NE(GameObject::Create("w")->AddComponent("SoundPlayer"), nullptr);
}

// ---- the framework's record-based manager ----

TEST_F(SoundTest, FrameworkManagerPlaysRecordsOnPooledPlayers) {
    auto& sm = game::SoundManager::Instance();
    EXPECT_EQ(sm.gameObject()->parent()->name(), "Engine");
    sm.Initialize();
    sm.Add("Assets/Res/Audios/bg_main.mp3", "home", true);
    sm.Add("Assets/Res/Audios/wood.mp3", "knock", false);
    // A second Add under a known name is ignored, so the first path stays.
    sm.Add("Assets/Res/Audios/click.mp3", "knock", false); // registered once
    EXPECT_EQ(sm.SoundMap.at("knock").path, "Assets/Res/Audios/wood.mp3");

    sm.Play("home");
    EXPECT_TRUE(sm.MusicAudioSource->isPlaying());
    rt().RunFor(2);
    sm.Play("home"); // already current: not restarted
    // A restart would put the playing time back near 0 instead of 2.
    EXPECT_NEAR(sm.MusicAudioSource->time(), 2, 0.05);

    sm.Play("knock");
    EXPECT_NEAR(sm.GetDuration("knock"), Clip("wood")->length(), 1e-6);
    ASSERT_EQ(sm.SoundMap.at("knock").audioSources.size(), 1u);
    AudioSource* player = sm.SoundMap.at("knock").audioSources[0].Get();
    // One second outlasts the wood clip, so its player leaves the record and goes to the pool
    // during these frames.
    rt().RunFor(1);
    // Finished: back in the pool, and reused by the next sound.
    EXPECT_EQ(sm.AudioSourcePool.size(), 1u);
    EXPECT_TRUE(sm.SoundMap.at("knock").audioSources.empty());
    sm.Play("knock");
    // The pointer equals the earlier one, which proves that the pooled player was taken and no new
    // one was made.
    EXPECT_EQ(sm.SoundMap.at("knock").audioSources[0].Get(), player);
    EXPECT_TRUE(sm.AudioSourcePool.empty());

    sm.SetVolume("knock", 0.25f);
    EXPECT_FLOAT_EQ(player->volume(), 0.25f);
    sm.MuteAllSound();
    EXPECT_TRUE(player->mute());
    // Muting sounds leaves music alone, as it plays on its own source.
    EXPECT_FALSE(sm.MusicAudioSource->mute());
    sm.Stop("knock");
    sm.Play("knock"); // muted: skipped
    EXPECT_FALSE(player->isPlaying());
}

} // namespace
