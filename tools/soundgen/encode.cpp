// WAV and Ogg Vorbis writers and the PCM fingerprint.
#include "encode.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace snd {

int16_t ToPcm16(float v) {
  // Rounds to the nearest step, halves upwards: 0.5 gives 16384 and -1.0 gives -32767. The clamp
  // makes 1.2 saturate at 32767 instead of wrapping to a negative sample.
  double x = std::floor(double(v) * 32767.0 + 0.5);
  return int16_t(Clamp(x, -32768.0, 32767.0));
}

static void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

// Low half first, matching Put16, because WAV numbers are little-endian: 44100 is written as 44 AC
// 00 00.
static void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

static void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int k = 0; k < 4; ++k) b.push_back(uint8_t(tag[k]));
}

std::vector<uint8_t> EncodeWav(const Sound& s) {
  const uint32_t channels = s.IsStereo() ? 2 : 1;
  // Two bytes per sample, so one second of mono is 88200. The header fields are 32 bits wide,
  // which limits the sound to under 4 GiB.
  const uint32_t dataBytes = uint32_t(s.Frames() * channels * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, channels);
  Put32(b, kRate);
  Put32(b, kRate * channels * 2);
  Put16(b, channels * 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (size_t i = 0; i < s.Frames(); ++i) {
    // Channels are interleaved frame by frame, so a stereo sound needs r as long as l.
    Put16(b, uint16_t(ToPcm16(s.l[i])));
    if (channels == 2) Put16(b, uint16_t(ToPcm16(s.r[i])));
  }
  return b;
}

// A page points into the stream's own memory, so its bytes are copied before the next libogg call
// can reuse them.
static void Append(std::vector<uint8_t>& out, const ogg_page& og) {
  out.insert(out.end(), og.header, og.header + og.header_len);
  out.insert(out.end(), og.body, og.body + og.body_len);
}

std::vector<uint8_t> EncodeOgg(const Sound& s, float quality, uint32_t serial, const char* title) {
  const int channels = s.IsStereo() ? 2 : 1;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
    // Nothing but vi exists yet, so it is all there is to release before throwing.
    vorbis_info_clear(&vi);
    throw std::runtime_error("libvorbis refused the encoder settings");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title);
  vorbis_comment_add_tag(&vc, "ARTIST", "Brimvelder soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The mask keeps the serial non-negative as an int. It comes from the caller, not from a clock
  // or random source, so output stays repeatable.
  ogg_stream_init(&os, int(serial & 0x7FFFFFFF));
  std::vector<uint8_t> out;
  ogg_page og;
  ogg_packet op, header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og)) Append(out, og);  // audio starts on a fresh page

  // Moves finished blocks through analysis and bitrate management into packets, and writes out
  // pages as they fill. It runs after each chunk and once more after the end marker.
  auto drain = [&]() {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) Append(out, og);
      }
    }
  };
  const size_t chunk = 4096;
  for (size_t at = 0; at < s.Frames(); at += chunk) {
    const size_t n = std::min(chunk, s.Frames() - at);
    float** buf = vorbis_analysis_buffer(&vd, int(n));
    std::memcpy(buf[0], s.l.data() + at, n * sizeof(float));
    if (channels == 2) std::memcpy(buf[1], s.r.data() + at, n * sizeof(float));
    vorbis_analysis_wrote(&vd, int(n));
    drain();
  }
  // Zero samples tells libvorbis the input has ended. The second drain then fetches the last
  // blocks, and the flush writes the final page even if it is not full.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &og)) Append(out, og);

  // Teardown reverses the setup; vi goes last because vd was built on it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// 64-bit FNV-1a over the rounded 16-bit samples, low byte first and interleaved as in EncodeWav,
// so it covers the same bytes as the WAV data chunk. Float differences that round away do not
// change it, and an empty sound returns the starting value.
uint64_t PcmHash(const Sound& s) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto eat = [&](int16_t v) {
    uint16_t u = uint16_t(v);
    for (int k = 0; k < 2; ++k) {
      h ^= uint8_t(u >> (8 * k));
      h *= 0x100000001b3ull;
    }
  };
  for (size_t i = 0; i < s.Frames(); ++i) {
    eat(ToPcm16(s.l[i]));
    if (s.IsStereo()) eat(ToPcm16(s.r[i]));
  }
  return h;
}

}  // namespace snd
