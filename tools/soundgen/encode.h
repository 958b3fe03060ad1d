// Writers of the two audio formats the game reads: 16-bit PCM RIFF WAV and Ogg Vorbis.
#pragma once

#include <cstdint>
#include <vector>

#include "dsp.h"

namespace snd {

// The sample as it is stored in 16 bits: rounded, clamped.
int16_t ToPcm16(float v);

// A canonical 44-byte-header WAV file of the sound, mono or stereo.
std::vector<uint8_t> EncodeWav(const Sound& s);

// An Ogg Vorbis file (VBR quality -0.1 .. 1) with a fixed stream serial so the bytes repeat.
// Throws std::runtime_error if libvorbis refuses the settings.
std::vector<uint8_t> EncodeOgg(const Sound& s, float quality, uint32_t serial, const char* title);

// FNV-1a of the 16-bit samples, interleaved: the synthesis's fingerprint, independent of the
// encoder, for the golden list.
uint64_t PcmHash(const Sound& s);

}  // namespace snd
