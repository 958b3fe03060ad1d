// The game's audio facade over SDL2_mixer: one output device, and output streams the game
// plays, stops, rewinds, loops and sets the volume of. Handles are reference-counted; the
// last reference to go releases the stream (or the device).
//
// Three kinds of stream:
//
//   | kind      | opened with      | decoded                    | sounds on                     |
//   |-----------|------------------|----------------------------|-------------------------------|
//   | streamed  | Kind::Streamed   | from disk while it plays   | the mixer's one music stream  |
//   | in memory | Kind::InMemory   | whole, when it is opened   | a mixing channel of its own   |
//   | beside    | Kind::Beside     | from disk while it plays   | a mixing channel of its own   |
//
// A stream beside the music is for long sounds that play with it, as an ambient loop: held
// whole, such a loop takes megabytes. It decodes OGG Vorbis while it plays; a file in another
// format is decoded whole, as an in-memory stream. Opening one costs only the file's headers,
// where decoding a file whole keeps the calling thread in proportion to its length.
//
// The mixer plays one streamed sound at a time. Playing a streamed stream while another one
// holds the music stream stops that one, keeping its position (it resumes there when played
// again; the mixer resumes streamed WAV at the whole second before it); releasing the stream that holds it halts the music first, so the mixer never plays
// or frees released music. In-memory streams each own a channel, so any number of them sound
// together.
//
// Format detection: the file's contents decide, not its name; WAV and OGG Vorbis at least,
// and whatever else the installed mixer decodes.
//
// All calls come from one thread (the game's frame thread); the mixer mixes on its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

struct Mix_Chunk;
struct _Mix_Music;

namespace sound {

class AudioDevice;
class OutputStream;
struct Decoder;
using AudioDevicePtr = std::shared_ptr<AudioDevice>;
using OutputStreamPtr = std::shared_ptr<OutputStream>;

// [SECTION] Device

// Opens the default output: SDL's audio subsystem with the driver SDL chooses (or
// SDL_AUDIODRIVER names), and the mixer at its default rate, sample format and channel count.
// Null when no device can be opened; LastError() says why. While a device is open, further
// calls return that same device.
AudioDevicePtr OpenDevice();

// Releases the mixer resources of every stream, closes the device and SDL's audio subsystem.
// Streams and devices still referenced afterwards are inert: every call on them does nothing
// (isPlaying is false) and destroying them is harmless. Call it before SDL_Quit. Safe to call
// when nothing is open, and more than once; OpenDevice may open a new device afterwards.
void Shutdown();

// Why the last OpenDevice or OpenSound failed, in the mixer's words.
const char* LastError();

class AudioDevice : public std::enable_shared_from_this<AudioDevice> {
public:
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return m_Open; }  // false after Shutdown

private:
    AudioDevice() = default;
    bool m_Open = true;
    friend AudioDevicePtr OpenDevice();
    friend void Shutdown();
};

// [SECTION] Streams

enum class Kind { InMemory, Streamed, Beside };

// Opens the file at path (a file-system path) as a stream of that kind (see the table above).
// A new stream is stopped, at its beginning, not repeating, at volume 1. Null when the device
// is null or closed, or the file is missing, cut short before its audio starts, or not in a
// format the mixer decodes; LastError() says why. A file cut short inside its audio plays what
// is there.
OutputStreamPtr OpenSound(const AudioDevicePtr& device, const char* path, Kind kind);
// streaming: Kind::Streamed, otherwise Kind::InMemory.
inline OutputStreamPtr OpenSound(const AudioDevicePtr& device, const char* path, bool streaming) {
    return OpenSound(device, path, streaming ? Kind::Streamed : Kind::InMemory);
}

class OutputStream {
public:
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // Starts playing, or goes on from where stop left it. A stream that played to its end (or
    // was rewound while stopped) starts from its beginning. Playing does nothing.
    void play();
    // Stops playing and keeps the position, so play resumes there.
    void stop();
    // Back to the beginning: a playing stream goes on playing from there, a stopped one starts
    // there at the next play.
    void reset();
    bool isPlaying() const;

    // Loop at the end instead of stopping. Takes effect the next time the stream starts from
    // its beginning or resumes after another streamed sound took the music stream; set it
    // before the first play.
    void setRepeat(bool repeat);
    bool getRepeat() const { return m_Repeat; }

    // 0 (silent) to 1 (the file's own level, the default); values outside are clamped.
    void setVolume(float volume);
    float getVolume() const { return m_Volume; }

    // Seconds from the beginning of the track (within the current pass of a looping stream)
    // where the stream is now, or where play would go on; 0 for a stream that played to its
    // end. In-memory streams count what the mixer has taken, so it advances in steps of one
    // mixing buffer.
    double getPosition() const;

    bool isStreaming() const { return m_Music != nullptr; }
    bool decodesWhilePlaying() const { return m_Music != nullptr || m_Decoder != nullptr; }

private:
    explicit OutputStream(const AudioDevicePtr& device);
    void StartChannel();   // plays a stream on a channel from its beginning
    void YieldMusic();     // gives up the music stream, remembering the position
    void Release();        // frees the mixer resources; the stream is inert afterwards
    void HaltWhenEnded() const;  // a stream beside the music, at its end

    AudioDevicePtr m_Device;         // kept open while the stream lives
    Mix_Chunk* m_Chunk = nullptr;    // in memory, or the silence a stream beside the music plays
    int m_Channel = -1;              //   its channel
    std::unique_ptr<Decoder> m_Decoder;  // beside the music
    std::atomic<int64_t> m_Mixed{0}; //   bytes the mixer has taken since the last start
    _Mix_Music* m_Music = nullptr;   // streamed
    double m_Resume = 0.0;           //   seconds to resume at, while another holds the music stream
    bool m_Repeat = false;
    float m_Volume = 1.0f;
    OutputStream* m_Prev = nullptr;  // every stream alive, for Shutdown and channel choice
    OutputStream* m_Next = nullptr;

    friend OutputStreamPtr OpenSound(const AudioDevicePtr& device, const char* path, Kind kind);
    friend void Shutdown();
    friend struct Registry;
};

}  // namespace sound
