/*
 * Builds the whole WAV image in memory and then hands it to the file stream in one write. The
 * small helpers append header fields and samples low byte first, the order WAV expects, whatever
 * the byte order of the host. A failed write comes back as a message for the caller to print.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace SoundGen {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::string SaveWav(const Track& track, const std::string& path) {
  const uint32_t channels = 1, bits = 16;
  const uint32_t rate = static_cast<uint32_t>(track.Rate());
  const uint32_t dataBytes = static_cast<uint32_t>(track.Size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  // RIFF header, then the "fmt " chunk for plain PCM, then the samples.
  PutTag(out, "RIFF");
  // This size leaves out the tag and the size field themselves: 44 header bytes less 8 gives 36.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * channels * bits / 8);
  Put16(out, channels * bits / 8);
  Put16(out, bits);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float v : track.Samples()) {
    // Clamping first keeps the result within -32767 to 32767, so it fits 16 bits; 0.5 becomes
    // 16383.5 and rounds to 16384.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file.good()) return "cannot write " + path;
  return {};
}

}  // namespace SoundGen
