// The audio facade against the real mixer on SDL's dummy driver: what the streams report
// (playing, position, volume) after each call, for every kind of stream; and, on SDL's disk
// driver, what a stream beside the music puts out.
#include "sound/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "test_sounds.h"

namespace fs = std::filesystem;
using namespace test_sounds;

namespace {

class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // state, not ears: no sound card needed
        folder_ = MakeTempFolder("brv-sound");
        WriteBytes(folder_ / "short.wav", ToneWav(0.3));
        WriteBytes(folder_ / "long.wav", ToneWav(3.0));
        WriteBytes(folder_ / "header_cut.wav", ToneWav(1.0).substr(0, 30));
        WriteBytes(folder_ / "text.ogg", "These are words, not sound.\n");
        WriteBytes(folder_ / "empty.wav", "");
        if (HaveSox()) {
            WriteToneOgg(folder_ / "short.ogg", 0.3);
            WriteToneOgg(folder_ / "long.ogg", 3.0);
            WriteBytes(folder_ / "header_cut.ogg", ReadBytes(folder_ / "long.ogg").substr(0, 200));
        }
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    void SetUp() override {
        device_ = sound::OpenDevice();
        ASSERT_TRUE(device_) << sound::LastError();
    }
    void TearDown() override {
        device_ = nullptr;
        sound::Shutdown();
    }

    sound::OutputStreamPtr Open(const char* name, bool streaming) {
        return sound::OpenSound(device_, (folder_ / name).c_str(), streaming);
    }
    sound::OutputStreamPtr Open(const char* name, sound::Kind kind) {
        return sound::OpenSound(device_, (folder_ / name).c_str(), kind);
    }

    static fs::path folder_;
    sound::AudioDevicePtr device_;
};
fs::path SoundTest::folder_;

// A stream beside the music decodes OGG Vorbis as it plays (a WAV is held whole, as in
// memory): it is given the OGG tones, the others the WAV ones.
class EachKind : public SoundTest, public ::testing::WithParamInterface<sound::Kind> {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        if (GetParam() == sound::Kind::Beside && !HaveSox()) GTEST_SKIP() << "sox is not installed: no OGG fixture";
    }
    sound::OutputStreamPtr OpenTone(bool long_one) {
        const bool ogg = GetParam() == sound::Kind::Beside;
        auto s = Open(long_one ? (ogg ? "long.ogg" : "long.wav") : (ogg ? "short.ogg" : "short.wav"), GetParam());
        if (s) {
            EXPECT_EQ(s->decodesWhilePlaying(), GetParam() != sound::Kind::InMemory);
        }
        return s;
    }
};

// [SECTION] Play, stop, reset

TEST_P(EachKind, StopKeepsThePositionPlayResumesResetRewinds) {
    auto s = OpenTone(true);
    ASSERT_TRUE(s) << sound::LastError();
    EXPECT_EQ(s->isStreaming(), GetParam() == sound::Kind::Streamed);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->getPosition(), 0.0);

    s->play();
    EXPECT_TRUE(s->isPlaying());
    ASSERT_TRUE(WaitUntil([&] { return s->getPosition() >= 0.3; }));

    const double before = s->getPosition();
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    const double kept = s->getPosition();
    EXPECT_GE(kept, before) << "stopping keeps the position";
    Sleep(0.15);
    EXPECT_EQ(s->getPosition(), kept) << "a stopped stream does not move on";

    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GE(s->getPosition(), kept - 0.01) << "play resumes, it does not start over";
    s->play();  // playing already: no restart
    EXPECT_GE(s->getPosition(), kept - 0.01);

    s->reset();
    EXPECT_TRUE(s->isPlaying()) << "a playing stream goes on from the beginning";
    EXPECT_LT(s->getPosition(), 0.2);

    ASSERT_TRUE(WaitUntil([&] { return s->getPosition() >= 0.2; }));
    s->stop();
    s->reset();
    EXPECT_FALSE(s->isPlaying()) << "reset does not start a stopped stream";
    EXPECT_EQ(s->getPosition(), 0.0);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->getPosition(), 0.2);
}

TEST_P(EachKind, AStreamThatEndedStartsOverAndARepeatingOneGoesOn) {
    auto once = OpenTone(false);
    ASSERT_TRUE(once);
    once->play();
    ASSERT_TRUE(WaitUntil([&] { return !once->isPlaying(); })) << "a 0.3 s tone ends";
    EXPECT_EQ(once->getPosition(), 0.0);
    once->play();
    EXPECT_TRUE(once->isPlaying());
    once = nullptr;

    auto looped = OpenTone(false);
    looped->setRepeat(true);
    EXPECT_TRUE(looped->getRepeat());
    looped->play();
    Sleep(0.8);  // well past the end of one pass
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_LT(looped->getPosition(), 0.31) << "the position stays within one pass";
}

TEST_P(EachKind, VolumeStartsAtOneAndIsClamped) {
    auto s = OpenTone(true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getVolume(), 1.0f);
    const struct { float set, expect; } cases[] = {
        {0.3f, 0.3f}, {0.0f, 0.0f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {NAN, 0.0f}, {0.8f, 0.8f}};
    for (const auto& c : cases) {
        s->setVolume(c.set);
        EXPECT_EQ(s->getVolume(), c.expect) << "set " << c.set;
    }
    s->play();
    s->setVolume(0.25f);
    if (GetParam() == sound::Kind::Streamed) {  // the music stream's volume is the mixer's, set while it holds it
        EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.25 * MIX_MAX_VOLUME));
    }
}

TEST_P(EachKind, FilesThatCannotBeDecodedGiveNoStream) {
    std::vector<const char*> names = {"missing.wav", "header_cut.wav", "text.ogg", "empty.wav", "."};
    if (HaveSox()) names.push_back("header_cut.ogg");
    for (const char* name : names) {
        EXPECT_FALSE(Open(name, GetParam())) << name;
        EXPECT_STRNE(sound::LastError(), "") << name;
    }
    EXPECT_FALSE(sound::OpenSound(device_, nullptr, GetParam()));
    EXPECT_FALSE(sound::OpenSound(nullptr, (folder_ / "long.wav").c_str(), GetParam()));
}

TEST_P(EachKind, OggVorbisPlays) {
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed: no OGG fixture can be made";
    auto s = Open("long.ogg", GetParam());
    ASSERT_TRUE(s) << sound::LastError();
    EXPECT_EQ(s->decodesWhilePlaying(), GetParam() != sound::Kind::InMemory);
    s->play();
    EXPECT_TRUE(WaitUntil([&] { return s->getPosition() > 0.1; }));
    EXPECT_TRUE(s->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind,
                         ::testing::Values(sound::Kind::InMemory, sound::Kind::Streamed, sound::Kind::Beside),
                         [](const auto& info) {
                             return info.param == sound::Kind::Streamed ? "Streamed"
                                    : info.param == sound::Kind::Beside ? "Beside"
                                                                        : "InMemory";
                         });

// [SECTION] The one music stream

TEST_F(SoundTest, PlayingASecondStreamedSoundStopsTheFirstAndKeepsItsPosition) {
    // The mixer resumes streamed WAV only at whole seconds; OGG at the sample.
    const bool ogg = HaveSox();
    auto a = Open(ogg ? "long.ogg" : "long.wav", true);
    auto b = Open("long.wav", true);
    ASSERT_TRUE(a && b);
    a->setVolume(0.3f);
    a->play();
    ASSERT_TRUE(WaitUntil([&] { return a->getPosition() >= (ogg ? 0.3 : 1.1); }));

    b->play();
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(a->isPlaying());
    const double kept = a->getPosition();
    EXPECT_GE(kept, 0.3);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "b's own volume";

    a->play();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_GE(a->getPosition(), (ogg ? kept : std::floor(kept)) - 0.05);
    EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.3 * MIX_MAX_VOLUME));

    // b reset while it does not hold the music stream: it starts at its beginning.
    b->reset();
    EXPECT_EQ(b->getPosition(), 0.0);
    b->stop();  // not playing: nothing to do
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(SoundTest, ReplacingTheMusicReleasesTheOldStreamCleanly) {
    // The game's pattern: stop the track, open the next while the old reference still holds it,
    // then let the assignment release the old one.
    sound::OutputStreamPtr music = Open("long.wav", true);
    music->play();
    for (int i = 0; i < 5; ++i) {
        music->stop();
        std::weak_ptr<sound::OutputStream> old = music;
        music = Open(i % 2 ? "long.wav" : "short.wav", true);
        ASSERT_TRUE(music);
        EXPECT_TRUE(old.expired());
        music->setRepeat(true);
        music->play();
        EXPECT_TRUE(music->isPlaying());
    }
    // Released while it plays, and with another stream opened meanwhile.
    auto other = Open("long.wav", true);
    music = nullptr;
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    other->play();
    EXPECT_TRUE(other->isPlaying());
}

// [SECTION] Channels

TEST_F(SoundTest, InMemoryStreamsEachHaveAChannelBeyondTheMixersDefaultEight) {
    std::vector<sound::OutputStreamPtr> streams;
    for (int i = 0; i < 12; ++i) {
        streams.push_back(Open("long.wav", false));
        ASSERT_TRUE(streams.back()) << sound::LastError();
        streams.back()->play();
    }
    for (auto& s : streams) EXPECT_TRUE(s->isPlaying());
    streams[5]->stop();
    for (size_t i = 0; i < streams.size(); ++i) EXPECT_EQ(streams[i]->isPlaying(), i != 5) << i;
    streams[5]->play();

    // A released stream's channel goes to the next one opened; the others play on.
    streams[3] = nullptr;
    auto newcomer = Open("long.wav", false);
    newcomer->play();
    EXPECT_TRUE(newcomer->isPlaying());
    for (size_t i = 0; i < streams.size(); ++i)
        if (streams[i]) {
            EXPECT_TRUE(streams[i]->isPlaying()) << i;
        }

    // A music stream does not disturb them.
    auto music = Open("long.wav", true);
    music->play();
    EXPECT_TRUE(newcomer->isPlaying());
    EXPECT_TRUE(streams[0]->isPlaying());
}

// [SECTION] Device and shutdown

TEST_F(SoundTest, OneDeviceAtATime) {
    EXPECT_EQ(sound::OpenDevice(), device_);
    EXPECT_TRUE(device_->isOpen());
}

TEST_F(SoundTest, ShutdownLeavesStreamsInertAndTheDeviceCanBeOpenedAgain) {
    auto music = Open("long.wav", true);
    auto chunk = Open("long.wav", false);
    music->play();
    chunk->play();

    sound::Shutdown();
    EXPECT_FALSE(device_->isOpen());
    EXPECT_FALSE(Open("long.wav", false)) << "a closed device opens nothing";
    for (auto* s : {&music, &chunk}) {
        (*s)->play();
        (*s)->reset();
        (*s)->setVolume(0.5f);
        (*s)->stop();
        EXPECT_FALSE((*s)->isPlaying());
        EXPECT_EQ((*s)->getPosition(), 0.0);
    }
    sound::Shutdown();  // twice is harmless

    auto fresh = sound::OpenDevice();
    ASSERT_TRUE(fresh) << sound::LastError();
    EXPECT_NE(fresh, device_);
    auto s = sound::OpenSound(fresh, (folder_ / "long.wav").c_str(), true);
    ASSERT_TRUE(s);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    music = nullptr;  // the old inert streams go while the new device plays
    chunk = nullptr;
    device_ = nullptr;
    EXPECT_TRUE(s->isPlaying());
    fresh = nullptr;
    EXPECT_TRUE(s->isPlaying()) << "the stream keeps its device open";
}

TEST_F(SoundTest, TheLastReferenceClosesTheDevice) {
    auto s = Open("long.wav", false);
    device_ = nullptr;
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s = nullptr;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the mixer closed with its last stream";
}

// [SECTION] Beside the music

TEST_F(SoundTest, AStreamBesideTheMusicPlaysWithIt) {
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed: no OGG fixture";
    auto music = Open("long.ogg", sound::Kind::Streamed);
    auto beside = Open("long.ogg", sound::Kind::Beside);
    ASSERT_TRUE(music && beside) << sound::LastError();
    music->play();
    beside->play();
    ASSERT_TRUE(WaitUntil([&] { return music->getPosition() > 0.3 && beside->getPosition() > 0.3; }));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(beside->isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// What a loop beside the music puts out, on SDL's disk driver: sample for sample what the same
// file held whole puts out, pass after pass across the seams.
TEST(BesideTheMusic, SoundsAsTheFileHeldWholeAcrossItsSeams) {
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed: no OGG fixture";
    const fs::path folder = MakeTempFolder("brv-beside");
    // At the mixer's own rate and channels, so that neither way converts the decoded samples.
    WriteBytes(folder / "tone.wav", ToneWav(0.25, 523.0));
    const std::string sox = "sox -q '" + (folder / "tone.wav").string() + "' -r 44100 -c 2 '" +
                            (folder / "loop.ogg").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(sox.c_str()), 0);
    auto record = [&](sound::Kind kind) {
        const fs::path out = folder / "out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        auto device = sound::OpenDevice();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_TRUE(device) << sound::LastError();
        if (!device) return std::string();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        EXPECT_TRUE(rate == 44100 && channels == 2 && format == AUDIO_S16SYS) << "the mixer's format changed";
        auto loop = sound::OpenSound(device, (folder / "loop.ogg").c_str(), kind);
        EXPECT_TRUE(loop) << sound::LastError();
        if (loop) {
            EXPECT_EQ(loop->decodesWhilePlaying(), kind == sound::Kind::Beside);
            loop->setRepeat(true);
            loop->play();
            Sleep(1.0);  // four passes
        }
        loop = nullptr;
        device = nullptr;
        sound::Shutdown();  // the driver's thread has written all it mixed
        std::string bytes = ReadBytes(out);
        fs::remove(out);
        const size_t first = bytes.find_first_not_of('\0');
        return first == std::string::npos ? std::string() : bytes.substr(first / 4 * 4);
    };
    const std::string whole = record(sound::Kind::InMemory), beside = record(sound::Kind::Beside);
    const size_t pass = size_t(0.25 * 44100) * 4;
    const size_t n = std::min(whole.size(), beside.size());
    ASSERT_GE(n, pass * 5 / 2) << "two passes and a half at least";
    size_t differ = 0;
    for (size_t i = 0; i < n; ++i) differ += whole[i] != beside[i];
    EXPECT_EQ(differ, 0u) << "of " << n << " bytes";
    fs::remove_all(folder);
}

// [SECTION] Devices faster than real time

// SDL's disk driver with no delay takes audio as fast as it is mixed, as ALSA's null device
// does; the mixer must soon mix at the pace of real time, not spin a core, and what played
// goes on playing.
TEST(FastDevice, IsLeftForOneThatKeepsToRealTime) {
    const fs::path folder = MakeTempFolder("brv-fast");
    WriteBytes(folder / "loop.wav", ToneWav(0.5));
    const bool ogg = WriteToneOgg(folder / "beside.ogg", 0.5);  // before the device runs ahead
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    auto device = sound::OpenDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(device) << sound::LastError();
    // A loop beside the music as well, started first so that it is playing when the mixer
    // moves: it starts again decoding for the new driver.
    sound::OutputStreamPtr beside;
    if (ogg) {
        beside = sound::OpenSound(device, (folder / "beside.ogg").c_str(), sound::Kind::Beside);
        ASSERT_TRUE(beside && beside->decodesWhilePlaying()) << sound::LastError();
        beside->setRepeat(true);
        beside->play();
    }
    auto loop = sound::OpenSound(device, (folder / "loop.wav").c_str(), false);
    ASSERT_TRUE(loop) << sound::LastError();
    loop->setRepeat(true);
    loop->play();
    // The game asks its streams every frame; a second and a half of frames.
    for (int frame = 0; frame < 90; ++frame) {
        EXPECT_TRUE(loop->isPlaying());
        SDL_Delay(16);
    }
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    static std::atomic<int64_t> mixed{0};
    mixed = 0;
    auto count = [](int, void*, int len, void*) { mixed.fetch_add(len); };
    ASSERT_TRUE(Mix_RegisterEffect(MIX_CHANNEL_POST, count, nullptr, nullptr));
    const auto start = std::chrono::steady_clock::now();
    SDL_Delay(500);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    const double seconds = double(mixed.load()) / (double(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    EXPECT_LE(seconds, wall + 0.25) << "mixed " << seconds << " s of audio in " << wall << " s";
    EXPECT_GT(seconds, 0.0) << "the mixer runs at all";
    EXPECT_TRUE(loop->isPlaying()) << "the loop goes on";
    if (beside) {
        const double at = beside->getPosition();
        EXPECT_TRUE(beside->isPlaying()) << "and the loop beside the music";
        EXPECT_TRUE(WaitUntil([&] { return beside->getPosition() != at; }));
    }
    beside = nullptr;
    loop = nullptr;
    device = nullptr;
    sound::Shutdown();
    fs::remove_all(folder);
}

}  // namespace
