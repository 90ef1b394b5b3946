/*
 * Checks when a source counts as playing, how volume, mute and pause act on its voices, and which
 * back end the audio system settles on. A source starts voices in the current back end, so the
 * tests look at both sides: isPlaying and time on the source, voice count and volume on the back
 * end. In the first fixture time passes only as a test runs frames, which lets it stop just before
 * or after a sound's end. The second fixture builds runtimes of its own, with a virtual or a real
 * clock.
 */
#include "engine/audio/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/support/RuntimeFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

using namespace engine;

namespace {

// Sources on the silent back end, on the runtime's virtual clock (60 frames a second).
class AudioSourceTest : public testsupport::RuntimeTest {
protected:
    // A new back end for each test, so voice counts start from zero.
    AudioSourceTest() { AudioSystem::Get().UseBackend(std::make_unique<SilentAudioBackend>()); }

    // With playOnAwake off, only a test's own calls start a sound.
    AudioSource* NewSource(const char* name = "speaker") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    // Asked for anew at each use, because UseBackend can replace the object behind the reference.
    AudioBackend& backend() { return AudioSystem::Get().backend(); }

    // Made from a length alone, with no samples; the silent back end needs nothing more.
    AudioClipPtr half = std::make_shared<AudioClip>(0.5);
};

TEST_F(AudioSourceTest, OneShotEndsWhenItsLengthHasPassed) {
    auto* s = NewSource();
    s->PlayOneShot(half);
    EXPECT_TRUE(s->isPlaying());
    // The end falls on frame 30. Checking at 29 and 31 keeps rounding at the exact frame out of
    // the result.
    rt().RunFrames(29); // 0.483 s
    EXPECT_TRUE(s->isPlaying());
    rt().RunFrames(2); // 0.517 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, TimingFollowsTheUnscaledClock) {
    // A paused game (time scale 0) still hears its sounds end.
    rt().time().timeScale = 0;
    auto* s = NewSource();
    s->PlayOneShot(half);
    rt().RunFor(0.55);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsOnItsOwn) {
    auto* s = NewSource();
    s->PlayOneShot(half);
    rt().RunFor(0.3);
    s->PlayOneShot(half);
    EXPECT_EQ(backend().voiceCount(), 2);
    rt().RunFor(0.3); // first ended at 0.5, second runs to 0.8
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 1);
    // 0.3 + 0.3 + 0.25 = 0.85 s, past the second sound's end at 0.8.
    rt().RunFor(0.25);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopNeverEndsAndTimeWraps) {
    auto* s = NewSource();
    s->clip = std::make_shared<AudioClip>(0.25);
    s->loop = true;
    s->Play();
    // 10.1 s is 40 rounds of 0.25 s and 0.1 s over, so time must read 0.1.
    rt().RunFor(10.1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1, 1e-6);

    // Without the loop the same clip ends and its time goes back to 0.
    s->loop = false;
    s->Play();
    rt().RunFor(0.3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipButLeavesOneShots) {
    auto* s = NewSource();
    s->clip = std::make_shared<AudioClip>(1.0);
    s->Play();
    s->PlayOneShot(half);
    rt().RunFor(0.4);
    // The new main voice takes the place of the old one while the one-shot still has 0.1 s to go:
    // two voices, not three.
    s->Play();
    EXPECT_NEAR(s->time(), 0, 1e-9);
    EXPECT_EQ(backend().voiceCount(), 2);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEveryVoice) {
    auto* s = NewSource();
    s->clip = std::make_shared<AudioClip>(5.0);
    s->SetVolume(0.5f);
    s->Play();
    // The one-shot's own factor multiplies the source's volume: 0.5 * 0.5 = 0.25.
    s->PlayOneShot(half, 0.5f);
    // Voice ids are handed out in order: the main clip first.
    VoiceId mainVoice = AudioSystem::Get().NewVoiceId() - 2, shot = mainVoice + 1;
    // NewVoiceId hands out a number of its own: with the main clip at n and the shot at n + 1 it
    // returns n + 2. It therefore has to be called once, straight after the two plays.
    EXPECT_FLOAT_EQ(backend().Volume(mainVoice), 0.5f);
    EXPECT_FLOAT_EQ(backend().Volume(shot), 0.25f);

    // The one-shot keeps its factor of 0.5, so it rises to 0.5 and not to 1.
    s->SetVolume(1);
    EXPECT_FLOAT_EQ(backend().Volume(mainVoice), 1);
    EXPECT_FLOAT_EQ(backend().Volume(shot), 0.5f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(backend().Volume(mainVoice), 0);
    EXPECT_FLOAT_EQ(backend().Volume(shot), 0);
    EXPECT_TRUE(s->isPlaying()); // muted is still playing
    s->SetMute(false);
    EXPECT_FLOAT_EQ(backend().Volume(shot), 0.5f);

    s->SetVolume(3); // out of range
    EXPECT_EQ(s->volume(), 1);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipInPlace) {
    auto* s = NewSource();
    s->clip = std::make_shared<AudioClip>(1.0);
    s->Play();
    s->PlayOneShot(half);
    rt().RunFor(0.3);
    s->Pause();
    // Longer than either sound, so both would have ended if paused time counted.
    rt().RunFor(5);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3, 1e-6);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    rt().RunFor(0.6); // 0.9 s into the main clip; the one-shot ended at 0.5
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 1);
    // 0.3 + 0.6 + 0.15 = 1.05 s of playing, just past the main clip's end.
    rt().RunFor(0.15);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
    auto* a = NewSource("a");
    auto* b = NewSource("b");
    a->PlayOneShot(half);
    b->PlayOneShot(half);
    // Deactivating must silence the source at once, with no frame in between; the destroyed object
    // below is given one frame.
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    Destroy(b->gameObject());
    rt().RunFrame();
    EXPECT_EQ(backend().voiceCount(), 0);

    LogCapture log;
    a->PlayOneShot(half); // inactive: refused
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled source"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    auto* go = GameObject::Create("late");
    // Inactive before the sources are added, so clip and flag can be set before anything wakes. On
    // an active object the source could wake with no clip yet.
    go->SetActive(false);
    auto* on = go->AddComponent<AudioSource>();
    on->clip = half;
    auto* off = GameObject::Create("off", go)->AddComponent<AudioSource>();
    off->clip = half;
    off->playOnAwake = false;
    go->SetActive(true);
    EXPECT_TRUE(on->isPlaying());
    EXPECT_FALSE(off->isPlaying());
}

TEST_F(AudioSourceTest, NothingToPlayIsNotPlaying) {
    auto* s = NewSource();
    s->Play(); // no clip
    s->PlayOneShot(nullptr);
    s->PlayOneShot(std::make_shared<AudioClip>(0.0));
    s->clip = std::make_shared<AudioClip>(0.0);
    s->loop = true; // a loop of nothing must not count as playing forever
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0);
}

TEST_F(AudioSourceTest, ReplacingTheBackEndEndsOldVoices) {
    auto* s = NewSource();
    s->PlayOneShot(half);
    // The voice lived in the old back end, so the source must stop reporting it, yet be able to
    // start new ones.
    AudioSystem::Get().UseBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(half);
    EXPECT_TRUE(s->isPlaying());
}

// Runtimes of their own: how the back end is chosen.
class AudioSystemChoice : public ::testing::Test {
protected:
    // The runtime works in the fixture's temporary directory, so it must be destroyed before the
    // fixture is.
    std::unique_ptr<Runtime> NewRuntime(bool virtualTime) {
        RuntimeOptions o;
        o.dataDir = dir.path();
        o.cacheDir = dir.path();
        o.virtualTime = virtualTime;
        return std::make_unique<Runtime>(o);
    }
    // A set IC_AUDIO overrides the choice these tests examine.
    void SetUp() override {
        if (const char* mode = std::getenv("IC_AUDIO")) GTEST_SKIP() << "IC_AUDIO=" << mode << " decides";
    }
    testsupport::TempDir dir;
};

TEST_F(AudioSystemChoice, VirtualClockIsSilent) {
    auto rt = NewRuntime(true);
    EXPECT_TRUE(AudioSystem::Get().silent());
}

TEST_F(AudioSystemChoice, DeviceThatCannotOpenFallsBackToSilence) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; afterwards `old` serves only
    // to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner block destroys the runtime before the variable is put back.
        auto rt = NewRuntime(false);
        // Opened after the runtime is built, so the message is expected with the first use of the
        // audio system, the silent() call below. The log check must stay after it.
        LogCapture log;
        EXPECT_TRUE(AudioSystem::Get().silent());
        EXPECT_TRUE(log.Contains("audio: silent"));
        // The game goes on: sounds are timed as ever.
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        // This runtime is on the real clock; a minute is long enough that a slow run cannot end
        // the sound before the check.
        s->PlayOneShot(std::make_shared<AudioClip>(60.0));
        EXPECT_TRUE(s->isPlaying());
    }
    // Later tests in the same process must find the environment as it was.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

} // namespace
