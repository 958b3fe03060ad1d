// The audio facade over SDL2_mixer: the device, the music stream's owner, the channels of
// the in-memory streams and the decoding of the streams beside the music.
#include "sound/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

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

// [SECTION] Decoding beside the music
// A stream beside the music plays a short chunk of silence in a loop on its channel, and an
// effect on that channel writes the file's next stretch of sound over every piece of it the
// mixer takes, converted to the mixer's format; the channel's volume applies after effects,
// as to any chunk. The effect runs on the mixer's thread inside the mixer's lock. The game's
// thread touches the decoder only while the channel is halted: a halt takes that lock and
// removes the channel's effects.

struct Decoder {
    OggVorbis_File file{};
    int channels = 0;
    long rate = 0;
    int64_t frames = 0;            // the file's length in its own sample frames
    SDL_AudioStream* convert = nullptr;
    std::vector<Uint8> silence;    // the looping chunk's samples
    Uint8 quiet = 0;               // the byte of silence in the mixer's format
    bool repeat = false;
    bool decoded_since_start = false;
    bool flushed = false;
    int holes = 0;                 // gaps read in a row
    static constexpr int kMaxHoles = 64;
    std::atomic<bool> ended{false};  // played to its end; set on the mixer's thread

    ~Decoder() {
        if (convert) SDL_FreeAudioStream(convert);
        ov_clear(&file);
    }

    // Back to the beginning, converting for the mixer as it is open now. False when it cannot.
    bool Start(bool loop) {
        int out_rate = 0, out_channels = 0;
        Uint16 out_format = 0;
        if (!Mix_QuerySpec(&out_rate, &out_format, &out_channels)) return false;
        if (convert) SDL_FreeAudioStream(convert);
        convert = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(channels), int(rate), out_format, Uint8(out_channels), out_rate);
        if (!convert || ov_pcm_seek(&file, 0) != 0) return false;
        quiet = out_format == AUDIO_U8 ? 0x80 : 0;
        silence.assign(size_t(kChunkSize) * size_t(s_FrameBytes), quiet);
        repeat = loop;
        decoded_since_start = false;
        flushed = false;
        holes = 0;
        ended.store(false, std::memory_order_relaxed);
        return true;
    }

    // The next stretch of the file into the converter; at its end, the beginning again when
    // repeating (unless it gave no sound at all since the start, which would loop in place).
    // False once nothing more will come.
    bool Feed() {
        if (flushed) return false;
        char pcm[4096];
        int section = 0;
        const long got = ov_read(&file, pcm, sizeof pcm, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got > 0) {
            decoded_since_start = true;
            holes = 0;
            return SDL_AudioStreamPut(convert, pcm, int(got)) == 0;
        }
        // A gap in the pages: the sound goes on after it. A file of nothing but gaps ends.
        if (got == OV_HOLE && ++holes < kMaxHoles) return true;
        if (repeat && decoded_since_start && ov_pcm_seek(&file, 0) == 0) return true;
        SDL_AudioStreamFlush(convert);  // the converter's last samples come out
        flushed = true;
        return true;
    }

    // Fills len bytes of the mixer's format; silence past the end.
    void Fill(Uint8* out, int len) {
        int filled = 0;
        while (filled < len) {
            const int got = SDL_AudioStreamGet(convert, out + filled, len - filled);
            if (got > 0) {
                filled += got;
                continue;
            }
            if (got < 0 || !Feed()) break;
        }
        if (filled < len) {
            std::memset(out + filled, quiet, size_t(len - filled));
            ended.store(true, std::memory_order_relaxed);
        }
    }

    // The length of one pass in the mixer's sample frames.
    int64_t OutputFrames() const { return rate > 0 ? frames * s_Rate / rate : 0; }
};

static void SDLCALL DecodeInto(int /*channel*/, void* stream, int len, void* udata) {
    static_cast<Decoder*>(udata)->Fill(static_cast<Uint8*>(stream), len);
}

// The decoder of an OGG Vorbis file, or null for a file in another format (or none).
static std::unique_ptr<Decoder> OpenDecoder(const char* path) {
    auto d = std::make_unique<Decoder>();
    if (ov_fopen(path, &d->file) != 0) return nullptr;  // the file is left closed then
    const vorbis_info* info = ov_info(&d->file, -1);
    const ogg_int64_t frames = ov_pcm_total(&d->file, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate <= 0 || frames <= 0) return nullptr;
    d->channels = info->channels;
    d->rate = info->rate;
    d->frames = frames;
    return d;
}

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

OutputStreamPtr OpenSound(const AudioDevicePtr& device, const char* path, Kind kind) {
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
    if (kind == Kind::Streamed) {
        Mix_Music* music = Mix_LoadMUS(path);
        if (!music) {
            SetError(Mix_GetError());
            return nullptr;
        }
        OutputStreamPtr stream(new OutputStream(device));
        stream->m_Music = music;
        return stream;
    }
    std::unique_ptr<Decoder> decoder = kind == Kind::Beside ? OpenDecoder(path) : nullptr;
    Mix_Chunk* chunk = nullptr;
    if (decoder) {
        decoder->silence.assign(size_t(kChunkSize) * size_t(s_FrameBytes), 0);
        chunk = Mix_QuickLoad_RAW(decoder->silence.data(), Uint32(decoder->silence.size()));
    } else {
        chunk = Mix_LoadWAV(path);
    }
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
    stream->m_Decoder = std::move(decoder);
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return stream;
}

void OutputStream::Release() {
    if (m_Chunk) {
        Mix_HaltChannel(m_Channel);  // also drops the counting and decoding effects
        Mix_FreeChunk(m_Chunk);      // a chunk of silence leaves its samples to the decoder
        m_Chunk = nullptr;
        m_Channel = -1;
    }
    m_Decoder.reset();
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
    if (m_Decoder) {
        // The silence is made anew for the mixer as it is open now: its sample frames may have
        // changed with a move to another driver. It loops until the decoder runs out.
        Mix_FreeChunk(m_Chunk);
        const bool ready = m_Decoder->Start(m_Repeat);
        m_Chunk = Mix_QuickLoad_RAW(m_Decoder->silence.data(), Uint32(m_Decoder->silence.size()));
        if (!ready || !m_Chunk) {
            SetError(ready ? Mix_GetError() : SDL_GetError());
            return;  // stays stopped
        }
        Mix_RegisterEffect(m_Channel, DecodeInto, nullptr, m_Decoder.get());
    }
    // Registered on the halted channel so that it stays for this run; a halt removes it.
    Mix_RegisterEffect(m_Channel, CountMixed, nullptr, &m_Mixed);
    Mix_Volume(m_Channel, ToMixVolume(m_Volume));
    if (Mix_PlayChannel(m_Channel, m_Chunk, m_Repeat || m_Decoder ? -1 : 0) < 0) SetError(Mix_GetError());
}

void OutputStream::YieldMusic() {
    const double at = Mix_PlayingMusic() ? Mix_GetMusicPosition(m_Music) : 0.0;
    m_Resume = at > 0.0 ? at : 0.0;
    Mix_HaltMusic();
    s_MusicOwner = nullptr;
}

void OutputStream::play() {
    MoveToRealTimeDriver();
    HaltWhenEnded();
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
        if (!Mix_Playing(m_Channel) || Mix_Paused(m_Channel)) return;
        // The mixer marks a paused channel with the millisecond of SDL's clock it was paused
        // at, and 0 reads as not paused: within SDL's first millisecond a pause would be lost.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(m_Channel);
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

// A stream beside the music that played to its end still loops its silence: halted, it is
// done as an in-memory stream is done.
void OutputStream::HaltWhenEnded() const {
    if (m_Chunk && m_Decoder && m_Decoder->ended.load(std::memory_order_relaxed) && Mix_Playing(m_Channel))
        Mix_HaltChannel(m_Channel);
}

bool OutputStream::isPlaying() const {
    MoveToRealTimeDriver();  // asked every frame by the game's upkeep
    HaltWhenEnded();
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
        HaltWhenEnded();
        if (!Mix_Playing(m_Channel)) return 0.0;
        const int64_t frames = m_Decoder ? m_Decoder->OutputFrames() : m_Chunk->alen / s_FrameBytes;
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
