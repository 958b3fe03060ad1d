// The audio module against the real mixer on SDL's dummy driver (and once on the disk driver):
// which streams exist, play and at what volume after each call and upkeep, and what is logged.
// The working folder is a temporary game folder with its own small Audio/ fixtures.
#include "audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "platform/platform.h"
#include "test_sounds.h"

namespace fs = std::filesystem;
using namespace test_sounds;

namespace {

// Paths in the game's own form, with a leading backslash and backslashes between folders. The
// fixtures are written with forward slashes under the working folder, so each successful open also
// checks the translation.
const char* const kMenuMusic = "\\Audio\\MainMenu.ogg";
const char* const kLevelMusic = "\\Audio\\Level_01.ogg";
const char* const kNature = "\\Audio\\Sounds\\Nature_Loop.ogg";
const char* const kVoice = "\\Audio\\Voice\\Line_01.wav";

// Ties an effect's path as the game and the log write it to its fixture on disk and to the global
// stream that LoadSnd fills. The position in kEffects is the id passed to PlayGameSound, so the
// order of the rows matters.
struct EffectFile {
    const char* game_path;
    const char* file;
    sound::OutputStreamPtr* stream;
};
const EffectFile kEffects[] = {
    {"\\Audio\\Sounds\\Explode_0.wav", "Audio/Sounds/Explode_0.wav", &ExploSnd1},
    {"\\Audio\\Sounds\\Explode_1.wav", "Audio/Sounds/Explode_1.wav", &ExploSnd2},
    {"\\Audio\\Sounds\\Explode_2.wav", "Audio/Sounds/Explode_2.wav", &ExploSnd3},
    {"\\Audio\\Sounds\\CannotMove.wav", "Audio/Sounds/CannotMove.wav", &CannotMove},
    {"\\Audio\\Sounds\\Alarm.wav", "Audio/Sounds/Alarm.wav", &Alarm},
    {"\\Audio\\Sounds\\Powerup.wav", "Audio/Sounds/Powerup.wav", &PowerUp},
};

// Replaces any earlier value. SDL looks at the variable when audio is started, so this has to come
// before OpenAudioDevice and does nothing to a device already open.
void SetAudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

// The sound files are made once for the suite, while each test gets its own engine, log setting
// and open device. Tests that alter a fixture must put it back, because later tests read the same
// folder.
class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetAudioDriver("dummy");  // state, not ears: no sound card needed
        previous_folder_ = platform::GetWorkingFolder();
        game_ = MakeTempFolder("brv-audio");
        WriteToneTrack(game_ / "Audio/MainMenu.ogg", 3.0, 330);
        WriteToneTrack(game_ / "Audio/Level_01.ogg", 3.0, 392);
        WriteToneTrack(game_ / "Audio/Sounds/Nature_Loop.ogg", 2.0, 220);
        WriteBytes(game_ / "Audio/Voice/Line_01.wav", ToneWav(3.0, 523));
        for (const EffectFile& e : kEffects) WriteBytes(game_ / e.file, ToneWav(0.25, 880));
        // Replaces the quarter-second Alarm.wav the loop has just written, so it must come after
        // it. The restart test waits for position 0.4, which the short version would never reach.
        WriteBytes(game_ / "Audio/Sounds/Alarm.wav", ToneWav(1.0, 988));  // long enough to restart
        // Thirty bytes end before a WAV file's sample data can begin, so the file has the right
        // start and no sound.
        WriteBytes(game_ / "Audio/Bad/HeaderCut.wav", ToneWav(1.0).substr(0, 30));
        WriteBytes(game_ / "Audio/Bad/Words.ogg", "Not a sound, only words.\n");
        // Without an encoder the .ogg fixtures hold WAV data, and cutting one of those would not
        // give a damaged Ogg file.
        if (IsOgg(game_ / "Audio/MainMenu.ogg"))
            WriteBytes(game_ / "Audio/Bad/HeaderCut.ogg", ReadBytes(game_ / "Audio/MainMenu.ogg").substr(0, 200));
    }
    static void TearDownTestSuite() {
        platform::SetWorkingFolder(previous_folder_);
        fs::remove_all(game_);
    }

    void SetUp() override {
        ASSERT_TRUE(platform::SetWorkingFolder(game_.string()));
        hge = hgeCreate(HGE_VERSION);
        ASSERT_TRUE(hge);
        log_ = game_ / "Brv.log";
        hge->System_SetState(HGE_LOGFILE, log_.c_str());

        // These globals outlive a test and many tests change them, so each one starts from the
        // same values. The switches are set before the device is opened because a failed open
        // turns them off.
        MusicOn = true;
        SoundOn = true;
        EnvSndOn = true;
        MusicVolume = 0.0f;
        Mus = kMenuMusic;
        EnvPath = kNature;
        ASSERT_TRUE(OpenAudioDevice());
    }
    // The audio module logs through the engine pointer, so it is released first. The driver is set
    // back because the environment variable would otherwise carry over into the next test.
    void TearDown() override {
        ReleaseAudio();
        hge->Release();
        hge = nullptr;
        SetAudioDriver("dummy");
    }

    // Log lines holding text.
    int LogLines(const std::string& text) {
        std::istringstream in(ReadBytes(log_));
        int count = 0;
        // Each comparison adds 0 or 1, so a line that holds the text twice still counts once.
        for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
        return count;
    }

    // Advances only the time the upkeep is told about: 120 frames are two seconds of fading but
    // take almost no real time. Stream positions move with the mixer's real clock, so tests that
    // need a position use WaitUntil instead.
    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) UpdateAudio(dt);
    }

    static fs::path game_;
    static std::string previous_folder_;
    fs::path log_;
};
fs::path AudioTest::game_;
std::string AudioTest::previous_folder_;

// [SECTION] Effects

TEST_F(AudioTest, EachEffectIdPlaysItsOwnFileAndAMissingOneStaysEmpty) {
    // Hides one file per round. The file is put back straight after LoadSnd, before any check, so
    // the next round lacks only its own.
    for (int missing = 0; missing < 6; ++missing) {
        SCOPED_TRACE(kEffects[missing].game_path);
        const fs::path file = game_ / kEffects[missing].file;
        const fs::path away = file.string() + ".away";
        ReleaseAudio();  // forget earlier failures
        ASSERT_TRUE(OpenAudioDevice());
        fs::rename(file, away);
        LoadSnd();
        fs::rename(away, file);

        // The two sides agree only if the stream is empty for the hidden file and present for the
        // other five.
        for (int id = 0; id < 6; ++id) EXPECT_EQ(*kEffects[id].stream == nullptr, id == missing) << id;
        // The log runs on through all rounds, yet each path is missing in just one of them, so the
        // count stays at one.
        EXPECT_EQ(LogLines(kEffects[missing].game_path), 1);
        PlayGameSound(missing);  // an empty stream is left alone
    }

    ReleaseAudio();
    ASSERT_TRUE(OpenAudioDevice());
    LoadSnd();
    // Each effect is stopped at the end of its turn; otherwise it could still be sounding when the
    // next id is checked and would look like a second stream started by mistake.
    for (int id = 0; id < 6; ++id) {
        PlayGameSound(id);
        for (int other = 0; other < 6; ++other)
            EXPECT_EQ((*kEffects[other].stream)->isPlaying(), other == id) << id << " " << other;
        (*kEffects[id].stream)->stop();
    }
    // Ids just outside both ends of the range and one far outside start nothing.
    for (int id : {-1, 6, 100}) PlayGameSound(id);
    for (const EffectFile& e : kEffects) EXPECT_FALSE((*e.stream)->isPlaying());

    // The streams are still loaded, so the silence comes from the switch and not from an empty
    // stream.
    SoundOn = false;
    PlayGameSound(0);
    EXPECT_FALSE(ExploSnd1->isPlaying());
}

TEST_F(AudioTest, AnEffectStillSoundingStartsAgainFromItsBeginning) {
    LoadSnd();
    PlayGameSound(4);
    // The restart is visible only if the sound has moved on: from at least 0.4 seconds it must
    // drop below 0.2, which leaves some real time for the calls in between.
    ASSERT_TRUE(WaitUntil([] { return Alarm->getPosition() >= 0.4; }));
    PlayGameSound(4);
    EXPECT_TRUE(Alarm->isPlaying());
    EXPECT_LT(Alarm->getPosition(), 0.2);
    EXPECT_FALSE(Alarm->getRepeat());
}

// [SECTION] Music

TEST_F(AudioTest, SetCurrentMusicRestartsTheTrackAlreadyPlaying) {
    SetCurrentMusic(kMenuMusic, true);
    ASSERT_TRUE(Music);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(Music->getRepeat());
    ASSERT_TRUE(WaitUntil([] { return Music->getPosition() >= 0.4; }));

    // A weak pointer does not keep the stream alive, so it expires only when the module has
    // dropped its own reference. Comparing addresses would prove less, since a new stream may get
    // the old one's address.
    std::weak_ptr<sound::OutputStream> old = Music;
    SetCurrentMusic(kMenuMusic, true);
    EXPECT_TRUE(old.expired()) << "the old stream is released";
    ASSERT_TRUE(Music);
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_LT(Music->getPosition(), 0.3);
}

TEST_F(AudioTest, ResetVolumeFadesTheMusicInTo08) {
    SetCurrentMusic(kMenuMusic, true);
    EXPECT_EQ(Music->getVolume(), 0.0f);
    EXPECT_EQ(MusicVolume, 0.0f);
    // The fade gains 0.15 a second: 1 second gives 0.15, 2 more give 0.45 and 2 more 0.75. The
    // next second would reach 0.90 but is held at 0.8, where it stays.
    const struct { float dt, volume; } steps[] = {{1.0f, 0.15f}, {2.0f, 0.45f}, {2.0f, 0.75f}, {1.0f, 0.8f}, {5.0f, 0.8f}};
    for (const auto& step : steps) {
        UpdateAudio(step.dt);
        EXPECT_NEAR(MusicVolume, step.volume, 1e-5);
        EXPECT_NEAR(Music->getVolume(), step.volume, 1e-5);
    }
}

TEST_F(AudioTest, ANewTrackWithoutResetVolumeJoinsAFadeUnderWayButNotAFinishedOne) {
    SetCurrentMusic(kMenuMusic, true);
    UpdateAudio(2.0f);
    ASSERT_NEAR(MusicVolume, 0.3f, 1e-5);

    SetCurrentMusic(kLevelMusic, false);
    EXPECT_EQ(Music->getVolume(), 1.0f) << "the new stream starts at the library's default";
    EXPECT_NEAR(MusicVolume, 0.3f, 1e-5);
    // The upkeep carries the shared fade on and writes it to the new stream: 0.3 plus half a
    // second at 0.15 is 0.375, and one more second makes 0.525.
    UpdateAudio(0.5f);
    EXPECT_NEAR(Music->getVolume(), 0.375f, 1e-5);
    UpdateAudio(1.0f);
    EXPECT_NEAR(Music->getVolume(), 0.525f, 1e-5);

    // Once MusicVolume is at 0.8 the fade is over and the upkeep stops writing volumes, so the
    // next track keeps the default of 1.0.
    UpdateAudio(10.0f);
    ASSERT_EQ(MusicVolume, 0.8f);
    SetCurrentMusic(kMenuMusic, false);
    UpdateAudio(1.0f);
    EXPECT_EQ(Music->getVolume(), 1.0f);
    EXPECT_TRUE(Music->isPlaying());
}

TEST_F(AudioTest, SetMusicVolumeDirectlyEndsTheFade) {
    SetCurrentMusic(kMenuMusic, true);
    UpdateAudio(1.0f);
    SetMusicVolumeDirectly(0.6f);
    EXPECT_EQ(Music->getVolume(), 0.6f);
    // MusicVolume jumps to the fade's end value while the stream gets the requested 0.6. That is
    // what keeps the upkeep from overwriting it: two more seconds of a live fade would have
    // changed the volume.
    EXPECT_EQ(MusicVolume, 0.8f);
    Frames(120);
    EXPECT_EQ(Music->getVolume(), 0.6f);

    SetMusicVolumeDirectly(0.0f);  // silent, but still playing
    EXPECT_EQ(Music->getVolume(), 0.0f);
    Frames(2);
    EXPECT_TRUE(Music->isPlaying());

    // With music switched off the request for 0.4 is ignored and the volume stays at 0.
    MusicOn = false;
    SetMusicVolumeDirectly(0.4f);
    EXPECT_EQ(Music->getVolume(), 0.0f);
}

TEST_F(AudioTest, TheMusicSwitch) {
    MusicOn = false;
    SetCurrentMusic(kLevelMusic, true);
    Frames(3);
    EXPECT_FALSE(Music) << "with music off nothing is opened";

    // Switched on: the upkeep starts Mus silently, then fades it in.
    MusicOn = true;
    // The frame that opens the stream does not count towards the fade. The volume is still 0 after
    // its 0.1 seconds, and the following second gives 0.15, not 0.165.
    UpdateAudio(0.1f);
    ASSERT_TRUE(Music);
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_EQ(Music->getVolume(), 0.0f);
    UpdateAudio(1.0f);
    EXPECT_NEAR(Music->getVolume(), 0.15f, 1e-5);

    // Off pauses within a frame, on resumes the same track where it was.
    ASSERT_TRUE(WaitUntil([] { return Music->getPosition() >= 0.3; }));
    // The address shows that pausing and resuming keep the same stream. A reopened track would
    // start from the beginning, which the position check at the end would also catch.
    const sound::OutputStream* track = Music.get();
    MusicOn = false;
    UpdateAudio(0.016f);
    EXPECT_FALSE(Music->isPlaying());
    const double paused_at = Music->getPosition();
    SetCurrentMusic(kLevelMusic, true);  // ignored while off
    EXPECT_EQ(Music.get(), track);
    MusicOn = true;
    UpdateAudio(0.016f);
    EXPECT_EQ(Music.get(), track);
    EXPECT_TRUE(Music->isPlaying());
    EXPECT_GE(Music->getPosition(), paused_at - 0.01);
}

// [SECTION] Ambience and voice

TEST_F(AudioTest, TheAmbientLoopFollowsTheSwitchAndTheBackdrop) {
    SetCurrentEnvSound(EnvPath.c_str());
    ASSERT_TRUE(Env);
    EXPECT_TRUE(EnvPlaying());
    EXPECT_TRUE(Env->getRepeat());
    EXPECT_EQ(Env->getVolume(), 1.0f);
    // Kept to tell a resumed loop from one opened anew.
    const sound::OutputStream* loop = Env.get();

    // A backdrop without it stops it and clears EnvSndOn: the upkeep leaves it stopped.
    StopEnvSound();
    EnvSndOn = false;
    Frames(3);
    EXPECT_FALSE(Env->isPlaying());
    // While the backdrop wants it, the upkeep resumes it.
    EnvSndOn = true;
    Frames(1);
    EXPECT_TRUE(Env->isPlaying());

    // The sound switch overrides EnvSndOn, which is still true here. The stream is kept, so
    // turning sound on again resumes the same loop.
    SoundOn = false;
    Frames(1);
    EXPECT_FALSE(Env->isPlaying());
    StopEnvSound();
    SetCurrentEnvSound(EnvPath.c_str());  // stops, opens nothing
    EXPECT_EQ(Env.get(), loop);
    SoundOn = true;
    Frames(1);
    EXPECT_EQ(Env.get(), loop);
    EXPECT_TRUE(Env->isPlaying());

    // No stream at all: the upkeep opens EnvPath.
    Env = nullptr;
    Frames(1);
    ASSERT_TRUE(Env);
    EXPECT_TRUE(Env->isPlaying());
}

TEST_F(AudioTest, VoiceLinesPlayOnce) {
    PlayAVoiceFile(kVoice);
    ASSERT_TRUE(Voice);
    EXPECT_TRUE(IsVoicePlaying());
    EXPECT_TRUE(VoicePlaying());
    EXPECT_FALSE(Voice->getRepeat());
    StopVoiceFile();
    EXPECT_FALSE(IsVoicePlaying());
    // Stopping a line that has already stopped is allowed.
    StopVoiceFile();

    // With sound off the old stream stays in place, stopped, which shows that no file was opened
    // for the second request.
    const sound::OutputStream* line = Voice.get();
    SoundOn = false;
    PlayAVoiceFile(kVoice);
    EXPECT_EQ(Voice.get(), line);
    EXPECT_FALSE(IsVoicePlaying());
}

TEST_F(AudioTest, AFocusLossEndsTheVoiceLineAndPausesMusicAndAmbience) {
    SetCurrentMusic(kMenuMusic, true);
    SetCurrentEnvSound(kNature);
    PlayAVoiceFile(kVoice);
    ASSERT_TRUE(Music && Env && Voice);
    // Both streams must be well past their start, or resuming could not be told from restarting.
    ASSERT_TRUE(WaitUntil([] { return Music->getPosition() >= 0.3 && Env->getPosition() >= 0.3; }));

    const double music_at = Music->getPosition();
    const double env_at = Env->getPosition();
    EXPECT_FALSE(LostFocus());
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(EnvPlaying());
    EXPECT_FALSE(IsVoicePlaying());

    EXPECT_FALSE(GainedFocus());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(EnvPlaying());
    EXPECT_GE(Music->getPosition(), music_at - 0.01) << "music resumes where it was";
    EXPECT_GE(Env->getPosition(), env_at - 0.01) << "ambience resumes where it was";
    // The upkeep restarts music and ambience by itself, so a few frames are run to show that it
    // does not do so for the voice.
    Frames(5);
    EXPECT_FALSE(IsVoicePlaying()) << "the voice line is over for good";
}

// [SECTION] Failures

TEST_F(AudioTest, WithoutADeviceBothSwitchesGoOffAndNothingIsTried) {
    // The device opened by SetUp is closed first, so that the next open looks at the driver name
    // again.
    ReleaseAudio();
    SetAudioDriver("brv-no-such-driver");
    EXPECT_FALSE(OpenAudioDevice());
    EXPECT_FALSE(device);
    EXPECT_FALSE(MusicOn);
    EXPECT_FALSE(SoundOn);

    // Even with the switches turned on again, every call passes quietly.
    MusicOn = SoundOn = true;
    LoadSnd();
    SetCurrentMusic(kMenuMusic, true);
    SetCurrentEnvSound(kNature);
    PlayAVoiceFile(kVoice);
    PlayGameSound(0);
    LostFocus();
    GainedFocus();
    Frames(10);
    EXPECT_FALSE(Music || Env || Voice || ExploSnd1);
    EXPECT_FALSE(MusicPlaying() || EnvPlaying() || VoicePlaying() || IsVoicePlaying());
    EXPECT_EQ(LogLines("Cannot open"), 0) << "no file is reported when there is no device";
}

TEST_F(AudioTest, AFileThatCannotBeOpenedLeavesItsStreamEmptyAndIsLoggedOnce) {
    std::vector<const char*> paths = {"\\Audio\\Nowhere.ogg", "\\Audio\\Bad\\HeaderCut.wav", "\\Audio\\Bad\\Words.ogg", ""};
    if (fs::exists(game_ / "Audio/Bad/HeaderCut.ogg")) paths.push_back("\\Audio\\Bad\\HeaderCut.ogg");
    const struct {
        const char* name;
        void (*open)(const char*);
        sound::OutputStreamPtr* stream;
    } kinds[] = {
        {"music", [](const char* p) { SetCurrentMusic(p, true); }, &Music},
        {"ambience", [](const char* p) { SetCurrentEnvSound(p); }, &Env},
        {"voice", [](const char* p) { PlayAVoiceFile(p); }, &Voice},
    };
    for (const auto& kind : kinds) {
        for (const char* path : paths) {
            SCOPED_TRACE(std::string(kind.name) + " '" + path + "'");
            // Failures are remembered until the audio is released. The same paths are tried for
            // all three kinds, so without this the second kind would log nothing and its count
            // would be 0.
            ReleaseAudio();
            ASSERT_TRUE(OpenAudioDevice());
            hge->System_SetState(HGE_LOGFILE, log_.c_str());  // a fresh log
            // Twenty attempts must still give a single log line.
            for (int i = 0; i < 20; ++i) kind.open(path);
            EXPECT_FALSE(*kind.stream);
            EXPECT_EQ(LogLines(std::string("'") + path + "'"), 1);
        }
    }
}

TEST_F(AudioTest, TheUpkeepRetriesAMissingTrackOnlyEveryFewSeconds) {
    const char* const missing_music = "\\Audio\\Later.ogg";
    const char* const missing_nature = "\\Audio\\Sounds\\Later_Loop.ogg";
    Mus = missing_music;
    EnvPath = missing_nature;
    // The retry wait is measured in the time given to the upkeep, so 1200 frames of a sixtieth of
    // a second cover it several times over without any real waiting.
    Frames(1200);  // twenty seconds of frames, a few retries
    EXPECT_FALSE(Music);
    EXPECT_FALSE(Env);
    EXPECT_EQ(LogLines(missing_music), 1) << "logged the first time only";
    EXPECT_EQ(LogLines(missing_nature), 1);

    // The files appear; the upkeep picks them up at its next try, not at once.
    fs::copy_file(game_ / "Audio/MainMenu.ogg", game_ / "Audio/Later.ogg");
    fs::copy_file(game_ / "Audio/Sounds/Nature_Loop.ogg", game_ / "Audio/Sounds/Later_Loop.ogg");
    // A frame of zero length brings the next retry no closer, while the 5 seconds below are longer
    // than the wait.
    UpdateAudio(0.0f);
    const bool picked_up_at_once = Music || Env;
    Frames(1, 5.0f);
    // Results are stored first so that the two files can be removed before the checks, leaving the
    // shared folder as it was.
    const bool picked_up_later = Music && Env && MusicPlaying() && EnvPlaying();
    fs::remove(game_ / "Audio/Later.ogg");
    fs::remove(game_ / "Audio/Sounds/Later_Loop.ogg");
    EXPECT_FALSE(picked_up_at_once);
    EXPECT_TRUE(picked_up_later);
    EXPECT_EQ(Music->getVolume(), 0.0f) << "started by the upkeep: silent, to fade in";
}

// [SECTION] OGG and real output

TEST_F(AudioTest, OggVorbisTracksPlay) {
    if (!IsOgg(game_ / "Audio/MainMenu.ogg")) GTEST_SKIP() << "sox is not installed: the .ogg fixtures hold WAV";
    SetCurrentMusic(kMenuMusic, true);
    SetCurrentEnvSound(kNature);
    ASSERT_TRUE(Music && Env);
    // A position that moves on shows that sound is really being decoded, for both streams at once.
    EXPECT_TRUE(WaitUntil([] { return Music->getPosition() > 0.2 && Env->getPosition() > 0.2; }));
    EXPECT_TRUE(MusicPlaying() && EnvPlaying());
}

TEST_F(AudioTest, AnEffectReachesTheOutputOnlyWhenPlayed) {
    // SDL's disk driver writes what the mixer outputs to a file: silence is all zero bytes.
    ReleaseAudio();
    // Runs one effect through a fresh device and returns how many output bytes are not silence. A
    // device that fails to open gives -1, which fails both expectations below, so it cannot pass
    // for silence.
    auto nonzero_bytes = [&](bool sound_on) -> long {
        const fs::path out = game_ / (sound_on ? "out_on.raw" : "out_off.raw");
        SetAudioDriver("disk");
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        // Sound is on while the effects load in both runs, so the runs differ only in the switch
        // at the moment of playing.
        SoundOn = true;
        if (!OpenAudioDevice()) return -1;
        LoadSnd();
        SoundOn = sound_on;
        PlayGameSound(0);
        // The audible run waits for the effect to finish. The silent one has no end to wait for,
        // so it records 0.4 seconds, longer than the quarter-second effect would last.
        if (sound_on) WaitUntil([] { return !ExploSnd1->isPlaying(); });
        else Sleep(0.4);
        ReleaseAudio();  // the driver's thread has written all it mixed
        const std::string bytes = ReadBytes(out);
        fs::remove(out);
        return long(std::count_if(bytes.begin(), bytes.end(), [](char c) { return c != 0; }));
    };
    EXPECT_EQ(nonzero_bytes(false), 0);
    EXPECT_GT(nonzero_bytes(true), 10000) << "a quarter second of a tone at half scale";
}

}  // namespace
