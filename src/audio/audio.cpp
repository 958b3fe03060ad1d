// Music, ambience, voice lines and effects over the audio facade, and the per-frame upkeep
// that keeps them in line with the switches.
//
// The mixer streams one track from disk at a time, and that is the music. Ambience and voice
// lines are decoded into memory when they are opened and play on channels of their own, as
// do the six effects.
#include "audio/audio.h"

#include <algorithm>
#include <map>

#include "app/startup.h"
#include "platform/platform.h"

// [SECTION] State

sound::AudioDevicePtr device;
sound::OutputStreamPtr Music;
sound::OutputStreamPtr Voice;
sound::OutputStreamPtr Env;
sound::OutputStreamPtr ExploSnd1;
sound::OutputStreamPtr ExploSnd2;
sound::OutputStreamPtr ExploSnd3;
sound::OutputStreamPtr CannotMove;
sound::OutputStreamPtr Alarm;
sound::OutputStreamPtr PowerUp;
float MusicVolume = 0.0f;
std::string Mus;
std::string EnvPath;
bool MusicOn = false;
bool SoundOn = false;
bool EnvSndOn = true;

static constexpr float kFadeTarget = 0.8f;         // music volume at the end of a fade-in
static constexpr float kFadePerSecond = 0.15f;     // so a whole fade takes 0.8 / 0.15 s
static constexpr double kRetrySeconds = 5.0;       // a file that failed is not tried again sooner

// The effects by ID: their streams and files.
struct Effect {
    sound::OutputStreamPtr* Stream;
    const char* Path;
};
static const Effect Effects[] = {
    {&ExploSnd1, "\\Audio\\Sounds\\Explode_0.wav"},
    {&ExploSnd2, "\\Audio\\Sounds\\Explode_1.wav"},
    {&ExploSnd3, "\\Audio\\Sounds\\Explode_2.wav"},
    {&CannotMove, "\\Audio\\Sounds\\CannotMove.wav"},
    {&Alarm, "\\Audio\\Sounds\\Alarm.wav"},
    {&PowerUp, "\\Audio\\Sounds\\Powerup.wav"},
};
static constexpr int kEffectCount = int(sizeof Effects / sizeof Effects[0]);

static double AudioClock = 0.0;                     // seconds of upkeep so far
static std::map<std::string, double> FailedFiles;   // game path -> AudioClock of its last try

static bool Plays(const sound::OutputStreamPtr& stream);
static sound::OutputStreamPtr OpenAudioFile(const char* path, sound::Kind kind);

// [SECTION] Init / Free

bool OpenAudioDevice() {
    device = sound::OpenDevice();
    if (device) return true;
    MusicOn = false;
    SoundOn = false;
    return false;
}

void LoadSnd() {
    for (const Effect& effect : Effects) *effect.Stream = OpenAudioFile(effect.Path, sound::Kind::InMemory);
}

void ReleaseAudio() {
    Music = nullptr;
    Voice = nullptr;
    Env = nullptr;
    for (const Effect& effect : Effects) *effect.Stream = nullptr;
    device = nullptr;
    sound::Shutdown();  // streams someone else still holds become inert
    FailedFiles.clear();
    AudioClock = 0.0;
}

// [SECTION] Playback

void PlayGameSound(int ID) {
    if (!SoundOn || ID < 0 || ID >= kEffectCount) return;
    const sound::OutputStreamPtr& stream = *Effects[ID].Stream;
    if (!stream) return;
    if (stream->isPlaying()) {
        stream->stop();
        stream->reset();
    }
    stream->play();
}

void SetCurrentMusic(const char* MusicPath, bool ResetVolume) {
    if (!MusicOn) return;
    if (Plays(Music)) Music->stop();
    // The old track is released here; the facade halts it before the new one takes the mixer.
    Music = OpenAudioFile(MusicPath, sound::Kind::Streamed);
    if (Music) Music->setRepeat(true);
    if (ResetVolume) {
        if (Music) Music->setVolume(0.0f);
        MusicVolume = 0.0f;
    }
    if (Music) Music->play();
}

void SetMusicVolumeDirectly(float Volume) {
    if (!MusicOn) return;
    if (Music) Music->setVolume(Volume);
    MusicVolume = kFadeTarget;
}

void SetCurrentEnvSound(const char* SoundPath) {
    if (Plays(Env)) Env->stop();
    if (!SoundOn) return;
    Env = OpenAudioFile(SoundPath, sound::Kind::Beside);  // a long loop, under the music
    if (!Env) return;
    Env->setRepeat(true);
    Env->setVolume(1.0f);
    Env->play();
}

void StopEnvSound() {
    if (SoundOn && Env) Env->stop();
}

void PlayAVoiceFile(const char* VoicePath) {
    if (Plays(Voice)) Voice->stop();
    if (!SoundOn) return;
    // Decoded as it plays: a line of several seconds decoded whole would hold up the frame.
    Voice = OpenAudioFile(VoicePath, sound::Kind::Beside);
    if (Voice) Voice->play();
}

bool IsVoicePlaying() { return Plays(Voice); }

void StopVoiceFile() {
    if (Plays(Voice)) Voice->stop();
}

// [SECTION] Focus

bool LostFocus() {
    if (MusicOn && Music) Music->stop();
    if (EnvSndOn && SoundOn && Env) Env->stop();
    // Not resumed: the scenery screen takes the line as ended.
    if (SoundOn && Plays(Voice)) Voice->stop();
    return false;
}

bool GainedFocus() {
    if (MusicOn && Music) Music->play();
    if (EnvSndOn && SoundOn && Env) Env->play();
    return false;
}

// [SECTION] Progress

void UpdateAudio(float dt) {
    AudioClock += dt;

    // The fade-in; SetMusicVolumeDirectly ends it by putting MusicVolume at the target.
    if (MusicVolume < kFadeTarget && Music && MusicOn) {
        MusicVolume = std::min(MusicVolume + kFadePerSecond * dt, kFadeTarget);
        Music->setVolume(MusicVolume);
    }
    if (!MusicOn && Plays(Music)) Music->stop();
    if (MusicOn && Music && !Music->isPlaying()) Music->play();
    if (MusicOn && !Music) SetCurrentMusic(Mus.c_str(), true);  // starts silent and fades in

    if (EnvSndOn) {
        if (!SoundOn && Plays(Env)) Env->stop();
        if (SoundOn && Env && !Env->isPlaying()) Env->play();
        if (SoundOn && !Env) SetCurrentEnvSound(EnvPath.c_str());
    }
}

// [SECTION] State for the dump

bool MusicPlaying() { return Plays(Music); }
bool EnvPlaying() { return Plays(Env); }
bool VoicePlaying() { return Plays(Voice); }

// [SECTION] Helpers

static bool Plays(const sound::OutputStreamPtr& stream) { return stream && stream->isPlaying(); }

// Opens a game path, or gives null. Without a device nothing is tried. A file that failed is
// logged the first time and then left alone for kRetrySeconds of upkeep, so a missing track
// that the upkeep asks for every frame does not reach the disk every frame.
static sound::OutputStreamPtr OpenAudioFile(const char* path, sound::Kind kind) {
    if (!device) return nullptr;
    const std::string name = path ? path : "";
    auto failed = FailedFiles.find(name);
    if (failed != FailedFiles.end() && AudioClock - failed->second < kRetrySeconds) return nullptr;

    sound::OutputStreamPtr stream;
    if (!name.empty()) stream = sound::OpenSound(device, platform::GamePath(name).c_str(), kind);
    if (stream) {
        if (failed != FailedFiles.end()) FailedFiles.erase(failed);
        return stream;
    }
    if (failed == FailedFiles.end()) {
        if (hge) hge->System_Log("Cannot open audio file '%s' (%s).", name.c_str(),
                                 name.empty() ? "no file name" : sound::LastError());
        FailedFiles[name] = AudioClock;
    } else {
        failed->second = AudioClock;
    }
    return nullptr;
}
