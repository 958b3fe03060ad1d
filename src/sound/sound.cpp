// The audio facade over SDL2_mixer: the device, the music stream's owner and the channels of
// the in-memory streams.
#include "sound/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <vector>

namespace sound {

// [SECTION] State
// Plain pointers and flags only: these outlive every static of the game, so a stream released
// during the program's exit still finds them intact.

static bool s_MixerOpen = false;             // Mix_OpenAudio succeeded and Shutdown has not run
static AudioDevice* s_Device = nullptr;      // the device object of the open mixer
static OutputStream* s_Streams = nullptr;    // every stream alive, newest first
static OutputStream* s_MusicOwner = nullptr; // the stream loaded in the mixer's music stream
static int s_FrameBytes = 4;                 // bytes of one sample frame of the mixer's output
static int s_Rate = MIX_DEFAULT_FREQUENCY;   // the mixer's sample frames per second
static char s_Error[256] = "";

static constexpr int kChunkSize = 1024;      // sample frames per mixing buffer (about 23 ms)

// [SECTION] Helpers

static void SetError(const char* why) { std::snprintf(s_Error, sizeof s_Error, "%s", why ? why : ""); }

static int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

static void CloseMixer() {
    if (!s_MixerOpen) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_MixerOpen = false;
}

// Counts what the mixer takes from an in-memory stream's channel; runs on the mixer's thread.
static void CountMixed(int /*channel*/, void* /*stream*/, int len, void* udata) {
    static_cast<std::atomic<int64_t>*>(udata)->fetch_add(len, std::memory_order_relaxed);
}

// Some devices take audio as fast as it is given: ALSA's null device (a machine with no sound
// card set up), sinks that write nowhere. The mixer's thread would then mix without a pause
// and take a whole core; it cannot be slowed from the mixer's callback, which holds the lock
// every call of the game needs. So the callback only counts what was mixed against real time,
// and once it is a second ahead (no real device ever is: SDL gives one two buffers), the next
// call of the game moves the mixer onto SDL's dummy driver, which keeps to real time and, like
// such a device, sounds nothing. What played goes on playing (music where it was, effects and
// loops from their beginnings).
struct RealTimePace {
    std::chrono::steady_clock::time_point start;
    int64_t frames = 0;
};
static RealTimePace s_Pace;                 // the mixer's thread only
static std::atomic<bool> s_TooFast{false};  // set there, taken on the game's thread

static void SDLCALL CountAgainstRealTime(void* /*udata*/, Uint8* /*stream*/, int len) {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (s_Pace.frames == 0) s_Pace.start = now;
    s_Pace.frames += len / s_FrameBytes;
    const double mixed = double(s_Pace.frames) / s_Rate;
    const double passed = duration<double>(now - s_Pace.start).count();
    if (mixed > passed + 1.0) s_TooFast.store(true, std::memory_order_relaxed);
    else if (mixed < passed - 1.0) s_Pace.frames = 0;  // fell behind (a suspended process): count anew
}

static bool OpenMixer();
static void CloseMixer();

static void MoveToRealTimeDriver();

struct Registry {
    static void MoveToRealTime();
    static void Link(OutputStream* s) {
        s->m_Next = s_Streams;
        if (s_Streams) s_Streams->m_Prev = s;
        s_Streams = s;
    }
    static void Unlink(OutputStream* s) {
        if (s->m_Prev) s->m_Prev->m_Next = s->m_Next;
        else if (s_Streams == s) s_Streams = s->m_Next;
        if (s->m_Next) s->m_Next->m_Prev = s->m_Prev;
        s->m_Prev = s->m_Next = nullptr;
    }
    // The lowest channel no in-memory stream owns, allocating more channels when all are taken.
    static int FreeChannel() {
        for (int channel = 0;; ++channel) {
            bool taken = false;
            for (OutputStream* s = s_Streams; s && !taken; s = s->m_Next)
                taken = s->m_Chunk && s->m_Channel == channel;
            if (taken) continue;
            if (channel >= Mix_AllocateChannels(-1) && Mix_AllocateChannels(channel + 8) <= channel)
                return -1;
            return channel;
        }
    }
};

// [SECTION] Device

AudioDevicePtr OpenDevice() {
    if (s_Device) return s_Device->shared_from_this();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SetError(SDL_GetError());
        return nullptr;
    }
    // Without the Vorbis decoder WAV still plays; OGG files then fail to open one by one.
    Mix_Init(MIX_INIT_OGG);
    if (!OpenMixer()) {
        SetError(Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }

    AudioDevicePtr device(new AudioDevice());
    s_Device = device.get();
    return device;
}

// Opens the mixer on the audio subsystem as it is, and starts counting its pace.
static bool OpenMixer() {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kChunkSize) != 0) return false;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
        s_Rate = rate;
        s_FrameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    }
    s_MixerOpen = true;
    s_TooFast.store(false);
    s_Pace = RealTimePace();  // the mixer's thread calls it only from the next line on
    Mix_SetPostMix(CountAgainstRealTime, nullptr);
    return true;
}

static void MoveToRealTimeDriver() { Registry::MoveToRealTime(); }

void Registry::MoveToRealTime() {
    static bool moving = false;
    if (moving || !s_MixerOpen || !s_TooFast.load(std::memory_order_relaxed)) return;
    moving = true;
    std::vector<OutputStream*> playing;
    for (OutputStream* s = s_Streams; s; s = s->m_Next)
        if (s->isPlaying()) playing.push_back(s);
    if (s_MusicOwner) s_MusicOwner->YieldMusic();  // keeps its position
    const int channels = Mix_AllocateChannels(-1);
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") != 0 || !OpenMixer()) {
        s_MixerOpen = false;  // the streams fall silent; the game goes on
        SetError(SDL_GetError());
        moving = false;
        return;
    }
    Mix_AllocateChannels(channels);
    s_TooFast.store(false);
    for (OutputStream* s : playing) s->play();
    moving = false;
}

AudioDevice::~AudioDevice() {
    if (s_Device != this) return;  // closed by Shutdown already
    s_Device = nullptr;
    CloseMixer();
}

void Shutdown() {
    for (OutputStream* s = s_Streams; s; s = s->m_Next) s->Release();
    if (s_Device) {
        s_Device->m_Open = false;
        s_Device = nullptr;
    }
    CloseMixer();
}

const char* LastError() { return s_Error; }

// [SECTION] Streams

OutputStream::OutputStream(const AudioDevicePtr& device) : m_Device(device) { Registry::Link(this); }

OutputStream::~OutputStream() {
    Release();
    Registry::Unlink(this);
}

OutputStreamPtr OpenSound(const AudioDevicePtr& device, const char* path, bool streaming) {
    if (!device || !device->isOpen() || !s_MixerOpen) {
        SetError("no audio device");
        return nullptr;
    }
    if (!path || !*path) {
        SetError("no file name");
        return nullptr;
    }
    // The mixer's own message for a file it cannot read does not say why.
    if (std::FILE* file = std::fopen(path, "rb")) {
        std::fclose(file);
    } else {
        SetError(std::strerror(errno));
        return nullptr;
    }
    if (streaming) {
        Mix_Music* music = Mix_LoadMUS(path);
        if (!music) {
            SetError(Mix_GetError());
            return nullptr;
        }
        OutputStreamPtr stream(new OutputStream(device));
        stream->m_Music = music;
        return stream;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    if (!chunk) {
        SetError(Mix_GetError());
        return nullptr;
    }
    const int channel = Registry::FreeChannel();
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        SetError("no mixing channel left");
        return nullptr;
    }
    OutputStreamPtr stream(new OutputStream(device));
    stream->m_Chunk = chunk;
    stream->m_Channel = channel;
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return stream;
}

void OutputStream::Release() {
    if (m_Chunk) {
        Mix_HaltChannel(m_Channel);  // also drops the counting effect
        Mix_FreeChunk(m_Chunk);
        m_Chunk = nullptr;
        m_Channel = -1;
    }
    if (m_Music) {
        if (s_MusicOwner == this) {
            Mix_HaltMusic();
            s_MusicOwner = nullptr;
        }
        Mix_FreeMusic(m_Music);
        m_Music = nullptr;
    }
}

void OutputStream::StartChannel() {
    Mix_HaltChannel(m_Channel);
    Mix_UnregisterAllEffects(m_Channel);
    m_Mixed.store(0, std::memory_order_relaxed);
    // Registered on the halted channel so that it stays for this run; a halt removes it.
    Mix_RegisterEffect(m_Channel, CountMixed, nullptr, &m_Mixed);
    Mix_Volume(m_Channel, ToMixVolume(m_Volume));
    if (Mix_PlayChannel(m_Channel, m_Chunk, m_Repeat ? -1 : 0) < 0) SetError(Mix_GetError());
}

void OutputStream::YieldMusic() {
    const double at = Mix_PlayingMusic() ? Mix_GetMusicPosition(m_Music) : 0.0;
    m_Resume = at > 0.0 ? at : 0.0;
    Mix_HaltMusic();
    s_MusicOwner = nullptr;
}

void OutputStream::play() {
    MoveToRealTimeDriver();
    if (m_Chunk) {
        if (!Mix_Playing(m_Channel)) StartChannel();
        else if (Mix_Paused(m_Channel)) Mix_Resume(m_Channel);
        return;
    }
    if (!m_Music) return;
    if (s_MusicOwner == this && Mix_PlayingMusic()) {
        if (Mix_PausedMusic()) Mix_ResumeMusic();
        return;
    }
    if (s_MusicOwner && s_MusicOwner != this) s_MusicOwner->YieldMusic();
    Mix_VolumeMusic(ToMixVolume(m_Volume));
    if (Mix_FadeInMusicPos(m_Music, m_Repeat ? -1 : 0, 0, m_Resume) == 0) {
        s_MusicOwner = this;
    } else {
        SetError(Mix_GetError());
        s_MusicOwner = nullptr;
    }
    m_Resume = 0.0;
}

void OutputStream::stop() {
    if (m_Chunk) {
        if (Mix_Playing(m_Channel) && !Mix_Paused(m_Channel)) Mix_Pause(m_Channel);
        return;
    }
    if (m_Music && s_MusicOwner == this && Mix_PlayingMusic() && !Mix_PausedMusic()) Mix_PauseMusic();
}

void OutputStream::reset() {
    if (m_Chunk) {
        if (!Mix_Playing(m_Channel)) return;  // the next play starts at the beginning anyway
        if (Mix_Paused(m_Channel)) {
            Mix_HaltChannel(m_Channel);
            m_Mixed.store(0, std::memory_order_relaxed);
        } else {
            StartChannel();
        }
        return;
    }
    if (!m_Music) return;
    if (s_MusicOwner == this) {
        if (Mix_PlayingMusic()) Mix_RewindMusic();
    } else {
        m_Resume = 0.0;
    }
}

bool OutputStream::isPlaying() const {
    MoveToRealTimeDriver();  // asked every frame by the game's upkeep
    if (m_Chunk) return Mix_Playing(m_Channel) && !Mix_Paused(m_Channel);
    return m_Music && s_MusicOwner == this && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void OutputStream::setRepeat(bool repeat) { m_Repeat = repeat; }

void OutputStream::setVolume(float volume) {
    if (!(volume >= 0.0f)) volume = 0.0f;  // NaN too
    if (volume > 1.0f) volume = 1.0f;
    m_Volume = volume;
    if (m_Chunk) Mix_Volume(m_Channel, ToMixVolume(volume));
    else if (m_Music && s_MusicOwner == this) Mix_VolumeMusic(ToMixVolume(volume));
}

double OutputStream::getPosition() const {
    if (m_Chunk) {
        if (!Mix_Playing(m_Channel)) return 0.0;
        const int64_t frames = m_Chunk->alen / s_FrameBytes;
        if (frames <= 0) return 0.0;
        const int64_t played = m_Mixed.load(std::memory_order_relaxed) / s_FrameBytes;
        return static_cast<double>(played % frames) / s_Rate;
    }
    if (!m_Music) return 0.0;
    if (s_MusicOwner != this) return m_Resume;
    if (!Mix_PlayingMusic()) return 0.0;
    const double at = Mix_GetMusicPosition(m_Music);
    return at > 0.0 ? at : 0.0;
}

}  // namespace sound
