#include "goods/compound_file.h"

#include <cstdint>
#include <vector>

namespace k720 {
namespace {

constexpr uint32_t kSector = 512;
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kHeaderDifat = 109;
constexpr uint32_t kIdsPerSector = kSector / 4;

void Put16(std::string& out, size_t at, uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One 128-byte directory entry.
std::string DirEntry(std::string_view name, uint8_t type, uint32_t child, uint32_t start,
                     uint32_t size) {
  std::string e(128, '\0');
  for (size_t i = 0; i < name.size(); ++i) Put16(e, 2 * i, static_cast<unsigned char>(name[i]));
  Put16(e, 64, static_cast<uint16_t>((name.size() + 1) * 2));
  e[66] = static_cast<char>(type);
  e[67] = 1;  // black
  Put32(e, 68, kNoStream);
  Put32(e, 72, kNoStream);
  Put32(e, 76, child);
  Put32(e, 116, start);
  Put32(e, 120, size);
  return e;
}

std::string EmptyDirEntry() {
  std::string e(128, '\0');
  Put32(e, 68, kNoStream);
  Put32(e, 72, kNoStream);
  Put32(e, 76, kNoStream);
  return e;
}

}  // namespace

std::string CompoundFileWithStream(std::string_view stream_name, std::string stream) {
  if (stream_name.empty() || stream_name.size() > 31) return {};
  for (char c : stream_name) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return {};
  }
  if (stream.size() < kMiniCutoff) stream.resize(kMiniCutoff, '\0');
  const uint32_t stream_size = static_cast<uint32_t>(stream.size());
  const uint32_t stream_sectors = (stream_size + kSector - 1) / kSector;
  const uint32_t dir_sectors = 1;

  // The FAT must also describe its own sectors and those of the DIFAT.
  uint32_t fat_sectors = 1;
  uint32_t difat_sectors = 0;
  while (true) {
    const uint32_t total = stream_sectors + dir_sectors + fat_sectors + difat_sectors;
    const uint32_t need_fat = (total + kIdsPerSector - 1) / kIdsPerSector;
    const uint32_t need_difat =
        need_fat > kHeaderDifat ? (need_fat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1)
                                : 0;
    if (need_fat == fat_sectors && need_difat == difat_sectors) break;
    fat_sectors = need_fat;
    difat_sectors = need_difat;
  }

  // Sector order: stream, directory, FAT, DIFAT.
  const uint32_t dir_start = stream_sectors;
  const uint32_t fat_start = dir_start + dir_sectors;
  const uint32_t difat_start = fat_start + fat_sectors;
  const uint32_t total_sectors = difat_start + difat_sectors;

  std::vector<uint32_t> fat(static_cast<size_t>(fat_sectors) * kIdsPerSector, kFreeSect);
  for (uint32_t i = 0; i < stream_sectors; ++i) fat[i] = i + 1 < stream_sectors ? i + 1 : kEndOfChain;
  fat[dir_start] = kEndOfChain;
  for (uint32_t i = 0; i < fat_sectors; ++i) fat[fat_start + i] = kFatSect;
  for (uint32_t i = 0; i < difat_sectors; ++i) fat[difat_start + i] = kDifSect;

  std::string out(kSector, '\0');
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(kSignature[i]);
  Put16(out, 24, 0x003E);  // minor version
  Put16(out, 26, 0x0003);  // major version
  Put16(out, 28, 0xFFFE);  // little-endian
  Put16(out, 30, 9);       // 512-byte sectors
  Put16(out, 32, 6);       // 64-byte mini sectors
  Put32(out, 44, fat_sectors);
  Put32(out, 48, dir_start);
  Put32(out, 56, kMiniCutoff);
  Put32(out, 60, kEndOfChain);  // no mini FAT
  Put32(out, 64, 0);
  Put32(out, 68, difat_sectors ? difat_start : kEndOfChain);
  Put32(out, 72, difat_sectors);
  for (uint32_t i = 0; i < kHeaderDifat; ++i) {
    Put32(out, 76 + 4 * i, i < fat_sectors ? fat_start + i : kFreeSect);
  }

  out.reserve(static_cast<size_t>(total_sectors + 1) * kSector);
  out += stream;
  out.resize(kSector + static_cast<size_t>(stream_sectors) * kSector, '\0');

  std::string dir;
  dir += DirEntry("Root Entry", 5, 1, kEndOfChain, 0);
  dir += DirEntry(stream_name, 2, kNoStream, 0, stream_size);
  dir += EmptyDirEntry();
  dir += EmptyDirEntry();
  out += dir;

  std::string fat_bytes(fat.size() * 4, '\0');
  for (size_t i = 0; i < fat.size(); ++i) Put32(fat_bytes, 4 * i, fat[i]);
  out += fat_bytes;

  // DIFAT sectors: 127 FAT sector numbers each, then the next DIFAT sector.
  uint32_t listed = kHeaderDifat;
  for (uint32_t d = 0; d < difat_sectors; ++d) {
    std::string sec(kSector, '\0');
    for (uint32_t i = 0; i < kIdsPerSector - 1; ++i) {
      Put32(sec, 4 * i, listed < fat_sectors ? fat_start + listed : kFreeSect);
      ++listed;
    }
    Put32(sec, kSector - 4, d + 1 < difat_sectors ? difat_start + d + 1 : kEndOfChain);
    out += sec;
  }
  return out;
}

}  // namespace k720
