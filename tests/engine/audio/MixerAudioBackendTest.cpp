/*
 * Runs the SDL_mixer back end and compares what the library reports with what clips and sources
 * say. Sounds are loaded from the source tree with their samples decoded, then played through a
 * source, which gives each a voice that the back end maps to a mixer channel. The tests find that
 * channel from the newest voice id and question SDL_mixer about it directly. SetUp must open the
 * device before any sound is loaded, and skips the test if it cannot.
 */
#include "engine/audio/MixerAudioBackend.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/RuntimeFixture.h"

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path AudioDir() {
    fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    if (const char* env = std::getenv("IC_SOURCE_DIR"); env && *env) root = env;
    return root / "Assets/Res/Audios";
}

// The real mixer on SDL's dummy device, which needs no sound card: decoding, channels and
// volumes are the library's own; only the sound goes nowhere.
class AudioMixerBackendTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        // SDL picks its driver when audio is opened, so this must come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto mixer = MixerAudioBackend::Open();
        if (!mixer) GTEST_SKIP() << "SDL's dummy audio device is not available";
        // AudioSystem takes ownership on the next line, so the plain pointer is taken first. It
        // holds only as long as this back end stays in use.
        this->mixer = mixer.get();
        AudioSystem::Get().UseBackend(std::move(mixer));
    }

    // Null stands for an unreadable file as well as a failed decode.
    AudioClipPtr Load(const std::string& name) {
        std::string path = "Assets/Res/Audios/" + name;
        auto bytes = ReadFile(AudioDir() / name);
        return bytes ? DecodeAudioClip(*bytes, path) : nullptr;
    }
    AudioSource* NewSource() {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }
    // Each call uses up an id. If a play got 5, NewVoiceId returns 6 and channel 5 is looked up
    // rightly; a second call without another play would ask for 6, which no sound has. Call it
    // once after each play and keep the result.
    int LastChannel() { return mixer->ChannelOf(AudioSystem::Get().NewVoiceId() - 1); }

    MixerAudioBackend* mixer = nullptr;
};

TEST_F(AudioMixerBackendTest, MixerDecodesEveryGeneratedSoundToTheLengthItsHeadersGive) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(AudioDir())) {
        if (entry.path().extension() != ".mp3") continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto clip = Load(entry.path().filename().string());
        ASSERT_TRUE(clip);
        ASSERT_NE(clip->chunk(), nullptr);
        // Bytes to frames to seconds: 176400 bytes at 4 bytes a frame and 44100 Hz would be 1 s.
        double decoded = static_cast<double>(clip->chunk()->alen) / clip->chunkFormat().bytesPerFrame() /
                         clip->chunkFormat().frequency;
        // Gapless: the mixer drops the encoder's delay and padding as the header says.
        EXPECT_NEAR(decoded, clip->length(), 0.002);
        ++count;
    }
    // Keeps the test from passing on an empty or half-filled directory.
    EXPECT_GE(count, 32);
}

TEST_F(AudioMixerBackendTest, SourcesPlayOnTheirOwnChannelsAtTheirVolume) {
    auto music = Load("bg_main.mp3");
    ASSERT_TRUE(music);
    auto* s = NewSource();
    s->clip = music;
    s->SetVolume(0.5f);
    s->Play();
    int ch = LastChannel();
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    // A volume of -1 asks without changing anything. SDL_mixer's scale is whole numbers up to 128,
    // so 0.5 becomes 64.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    s->SetMute(true);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);

    s->Pause();
    EXPECT_TRUE(Mix_Paused(ch));
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_FALSE(Mix_Paused(ch));

    s->Stop();
    EXPECT_FALSE(Mix_Playing(ch));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMixerBackendTest, ChannelsAreAddedWhenAllAreBusy) {
    auto music = Load("bg_game.mp3");
    ASSERT_TRUE(music);
    auto* s = NewSource();
    int before = mixer->channelCount();
    std::set<int> channels;
    // Five plays more than there are channels, so the pool has to grow. The set drops duplicates,
    // so its size shows that no two sounds share a channel; -1, for no channel, would count as an
    // entry and is ruled out separately.
    for (int i = 0; i < before + 5; ++i) {
        s->PlayOneShot(music);
        channels.insert(LastChannel());
    }
    EXPECT_EQ(static_cast<int>(channels.size()), before + 5);
    EXPECT_FALSE(channels.count(-1));
    EXPECT_GE(mixer->channelCount(), before + 5);
    EXPECT_EQ(mixer->voiceCount(), before + 5);
    s->Stop();
    EXPECT_EQ(mixer->voiceCount(), 0);
    // With -1 the library counts all playing channels, so none was left running behind the back
    // end's own count.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioMixerBackendTest, ClipWithoutSamplesIsTimedLikeSilence) {
    auto* s = NewSource();
    // A clip made from a length has no chunk to give the mixer, so it gets no channel, but its
    // voice still runs and ends on the runtime's clock.
    s->PlayOneShot(std::make_shared<AudioClip>(0.5));
    EXPECT_EQ(LastChannel(), -1);
    EXPECT_TRUE(s->isPlaying());
    rt().RunFor(0.55);
    EXPECT_FALSE(s->isPlaying());
}

} // namespace
