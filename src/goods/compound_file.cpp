/*
 * Packs one stream into an OLE compound file and extracts a named stream from such a file. The
 * writer settles all sector counts first, because the allocation table also describes itself, and
 * then appends header, stream, directory, FAT and DIFAT in that fixed order. The reader checks the
 * header, loads the FAT and searches the directory, each step relying on fields the one before has
 * filled. It limits the length of each chain it follows, so a looping chain ends in an error.
 */
#include "goods/compound_file.h"
#include "goods/goods_texts.h"

#include <cstdint>
#include <vector>

namespace k720::goods {
namespace {

constexpr uint32_t kSector = 512;
// Shorter streams belong in the mini stream, made of 64-byte sectors.
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
// The FAT sector numbers the header has room for. They cover 109 * 128 = 13952 sectors of 512
// bytes; beyond that, DIFAT sectors are needed.
constexpr uint32_t kHeaderDifat = 109;
constexpr uint32_t kIdsPerSector = kSector / 4;

// Overwrites bytes in place, so the string must already reach past the position.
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
  // Counted in bytes and including the closing zero: "Workbook" gives (8 + 1) * 2 = 18.
  Put16(e, 64, static_cast<uint16_t>((name.size() + 1) * 2));
  e[66] = static_cast<char>(type);
  e[67] = 1;  // black
  // No left or right sibling: the one stream hangs directly below the root as its child.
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
  // With the closing zero, 31 characters fill the 64-byte name field. A name that cannot be stored
  // gives an empty result.
  if (stream_name.empty() || stream_name.size() > 31) return {};
  for (char c : stream_name) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return {};
  }
  // Zero padding brings a short stream up to the cutoff, so no mini stream or mini FAT has to be
  // written. The directory then records the padded size.
  if (stream.size() < kMiniCutoff) stream.resize(kMiniCutoff, '\0');
  const uint32_t stream_size = static_cast<uint32_t>(stream.size());
  const uint32_t stream_sectors = (stream_size + kSector - 1) / kSector;
  const uint32_t dir_sectors = 1;

  // The FAT must also describe its own sectors and those of the DIFAT.
  uint32_t fat_sectors = 1;
  uint32_t difat_sectors = 0;
  // Adding a FAT sector raises the total it must cover, so the counts are repeated until they
  // settle. With 127 stream sectors and 1 directory sector, 1 FAT sector makes 129 and calls for
  // 2; the total of 130 still needs 2, and the loop ends.
  while (true) {
    const uint32_t total = stream_sectors + dir_sectors + fat_sectors + difat_sectors;
    const uint32_t need_fat = (total + kIdsPerSector - 1) / kIdsPerSector;
    // A DIFAT sector lists 127 numbers, its last slot being the link to the next: 110 FAT sectors
    // need 1, and 237 need 2.
    const uint32_t need_difat =
        need_fat > kHeaderDifat
            ? (need_fat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1)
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

  // Starts out all free, so the entries past the last sector need no further step.
  std::vector<uint32_t> fat(static_cast<size_t>(fat_sectors) * kIdsPerSector, kFreeSect);
  // The stream lies in consecutive sectors: with 8 of them, entries 0 to 6 name the next sector
  // and entry 7 ends the chain.
  for (uint32_t i = 0; i < stream_sectors; ++i)
    fat[i] = i + 1 < stream_sectors ? i + 1 : kEndOfChain;
  fat[dir_start] = kEndOfChain;
  // FAT sectors are marked, not chained; a reader finds them through the list in the header and
  // the DIFAT.
  for (uint32_t i = 0; i < fat_sectors; ++i) fat[fat_start + i] = kFatSect;
  for (uint32_t i = 0; i < difat_sectors; ++i) fat[difat_start + i] = kDifSect;

  // The header fills the first 512 bytes, so sector n begins at (n + 1) * 512.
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
  // Fills up the last stream sector, so that the directory begins on the sector boundary dir_start
  // promises.
  out.resize(kSector + static_cast<size_t>(stream_sectors) * kSector, '\0');

  // Four entries of 128 bytes fill exactly the one sector counted in dir_sectors. The root's
  // child, 1, is the position of the stream's entry, and the stream starts at sector 0.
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
  // The header has already listed FAT sectors 0 to 108, so the count goes on from 109; slots past
  // the last FAT sector are marked free.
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

}  // namespace k720::goods

namespace k720::goods {
namespace {

// The casts to unsigned char prevent sign extension, by which a byte such as 0x80 would set the
// high bits too. The caller must ensure both bytes lie within the view.
uint16_t Get16(std::string_view d, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(d[at]) |
                               (static_cast<unsigned char>(d[at + 1]) << 8));
}
uint32_t Get32(std::string_view d, size_t at) {
  return static_cast<uint32_t>(Get16(d, at)) | (static_cast<uint32_t>(Get16(d, at + 2)) << 16);
}

// Returns false so that a caller can report and leave in one statement; a null error drops the
// text.
bool Fail(std::string* error, const char* why) {
  if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookDamaged) + " (" + std::string("compound file: ") + why + ")";
  return false;
}

// Keeps only a view of the file, so the bytes must outlive the reader.
class CompoundReader {
 public:
  explicit CompoundReader(std::string_view file) : file_(file) {}

  bool Header(std::string* error) {
    static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (file_.size() < 512) return Fail(error, "too short");
    for (int i = 0; i < 8; ++i) {
      if (static_cast<unsigned char>(file_[i]) != kSignature[i]) return Fail(error, "no signature");
    }
    const uint16_t shift = Get16(file_, 30);
    if (shift != 9 && shift != 12) return Fail(error, "sector size");
    if (Get16(file_, 32) != 6) return Fail(error, "mini sector size");
    sector_ = size_t{1} << shift;
    // Leaves out the header and counts a cut last sector as whole: 1100 bytes with 512-byte
    // sectors give 1099 / 512 = 2.
    sectors_ = file_.size() <= sector_ ? 0 : (file_.size() - sector_ + sector_ - 1) / sector_;
    fat_sectors_ = Get32(file_, 44);
    dir_start_ = Get32(file_, 48);
    cutoff_ = Get32(file_, 56);
    minifat_start_ = Get32(file_, 60);
    difat_start_ = Get32(file_, 68);
    // Bounds the count by the file's own size before Fat collects that many numbers.
    if (fat_sectors_ > sectors_) return Fail(error, "FAT size");
    return true;
  }

  bool Fat(std::string* error) {
    std::vector<uint32_t> fat_ids;
    for (uint32_t i = 0; i < 109 && fat_ids.size() < fat_sectors_; ++i) {
      fat_ids.push_back(Get32(file_, 76 + 4 * i));
    }
    uint32_t next = difat_start_;
    const size_t per = sector_ / 4 - 1;
    for (size_t hops = 0; fat_ids.size() < fat_sectors_; ++hops) {
      // The sector test also catches the end-of-chain mark, a very large number, when the list
      // stops before all FAT sectors are known.
      if (hops > sectors_ || next >= sectors_) return Fail(error, "DIFAT chain");
      std::string_view s = Sector(next);
      for (size_t i = 0; i < per && fat_ids.size() < fat_sectors_; ++i) {
        fat_ids.push_back(Get32(s, 4 * i));
      }
      next = Get32(s, 4 * per);
    }
    fat_.reserve(fat_ids.size() * (sector_ / 4));
    // The sectors are joined in list order, so that entry n of fat_ describes sector n.
    for (uint32_t id : fat_ids) {
      if (id >= sectors_) return Fail(error, "FAT sector number");
      std::string_view s = Sector(id);
      for (size_t i = 0; i < sector_ / 4; ++i) fat_.push_back(Get32(s, 4 * i));
    }
    return true;
  }

  // The sectors of a chain; false when it leaves the file or loops.
  bool Chain(const std::vector<uint32_t>& table, uint32_t start, size_t limit,
             std::vector<uint32_t>& out) const {
    out.clear();
    uint32_t id = start;
    while (id != kEndOfChain) {
      // The first test rejects marks such as a free sector as well as numbers outside the table.
      // The second stops loops: 5, 6, 5, 6 fills up to the limit and fails. A start that is
      // already the end mark gives an empty chain and true.
      if (id >= table.size() || out.size() >= limit) return false;
      out.push_back(id);
      id = table[id];
    }
    return true;
  }

  bool ReadChain(uint32_t start, uint64_t size, std::string& out) const {
    std::vector<uint32_t> chain;
    if (!Chain(fat_, start, sectors_, chain)) return false;
    if (static_cast<uint64_t>(chain.size()) * sector_ < size) return false;
    out.clear();
    out.reserve(static_cast<size_t>(size));
    for (uint32_t id : chain) {
      // The FAT may have more entries than the file has sectors, so a number accepted by Chain is
      // checked again before it is read.
      if (id >= sectors_) return false;
      out.append(Sector(id));
      if (out.size() >= size) break;
    }
    // Drops the unused tail of the last sector: 1000 bytes read from two 512-byte sectors are cut
    // from 1024.
    out.resize(static_cast<size_t>(size));
    return true;
  }

  bool Find(const std::vector<std::string>& names, std::string& found, std::string& stream,
            std::string* error) {
    std::string dir;
    std::vector<uint32_t> chain;
    if (!Chain(fat_, dir_start_, sectors_, chain)) return Fail(error, "directory chain");
    for (uint32_t id : chain) {
      if (id >= sectors_) return Fail(error, "directory sector");
      dir.append(Sector(id));
    }
    if (dir.size() < 128) return Fail(error, "no directory");
    // The first entry is the root; its start and size describe the mini stream.
    const uint64_t root_size = EntrySize(dir, 0);
    const uint32_t root_start = Get32(dir, 116);
    // Goes through the entries in stored order and ignores the tree links. The first stream
    // matching any wanted name is taken, so the order of the names gives no priority.
    for (size_t at = 0; at + 128 <= dir.size(); at += 128) {
      if (dir[at + 66] != 2) continue;  // streams only
      const uint16_t len = Get16(dir, at + 64);
      // The length includes the closing zero, hence at least 2, and even because a character takes
      // two bytes.
      if (len < 2 || len > 64 || len % 2) continue;
      std::string name;
      bool ascii = true;
      for (size_t i = 0; i + 2 < len; i += 2) {
        const uint16_t c = Get16(dir, at + i);
        ascii = ascii && c > 0x20 && c < 0x7F;
        name.push_back(static_cast<char>(c));
      }
      if (!ascii) continue;
      bool wanted = false;
      for (const std::string& n : names) wanted = wanted || NoCaseEqual(n, name);
      if (!wanted) continue;
      const uint64_t size = EntrySize(dir, at);
      const uint32_t start = Get32(dir, at + 116);
      if (size > file_.size()) return Fail(error, "stream size");
      found = name;
      // The cutoff comes from the file's header. With 4096, a stream of 4096 bytes is read from
      // ordinary sectors and one of 4095 from the mini stream.
      if (size >= cutoff_) {
        if (!ReadChain(start, size, stream)) return Fail(error, "stream chain");
        return true;
      }
      // A small stream lives in the mini stream, the root entry's chain.
      std::string mini;
      std::string minifat_bytes;
      std::vector<uint32_t> minifat_chain;
      if (!Chain(fat_, minifat_start_, sectors_, minifat_chain)) return Fail(error, "mini FAT");
      std::vector<uint32_t> minifat;
      for (uint32_t id : minifat_chain) {
        if (id >= sectors_) return Fail(error, "mini FAT sector");
        std::string_view s = Sector(id);
        for (size_t i = 0; i < sector_ / 4; ++i) minifat.push_back(Get32(s, 4 * i));
      }
      // The mini stream is itself stored in ordinary sectors, so it is read whole through the FAT
      // before its 64-byte pieces can be picked.
      if (root_size > file_.size() || !ReadChain(root_start, root_size, mini)) {
        return Fail(error, "mini stream");
      }
      std::vector<uint32_t> chain_of_stream;
      if (!Chain(minifat, start, mini.size() / 64 + 1, chain_of_stream) ||
          chain_of_stream.size() * 64 < size) {
        return Fail(error, "mini stream chain");
      }
      stream.clear();
      for (uint32_t id : chain_of_stream) {
        if ((static_cast<size_t>(id) + 1) * 64 > mini.size()) return Fail(error, "mini sector");
        stream.append(mini, static_cast<size_t>(id) * 64, 64);
      }
      stream.resize(static_cast<size_t>(size));
      return true;
    }
    return Fail(error, "no workbook stream");
  }

 private:
  // Folds only a to z, which is enough because Find passes over names with characters outside
  // ASCII.
  static bool NoCaseEqual(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char x = a[i], y = b[i];
      if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
      if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
      if (x != y) return false;
    }
    return true;
  }

  uint64_t EntrySize(std::string_view dir, size_t at) const {
    uint64_t size = Get32(dir, at + 120);
    // The high half of the size counts only in files with 4096-byte sectors.
    if (sector_ == 4096) size |= static_cast<uint64_t>(Get32(dir, at + 124)) << 32;
    return size;
  }

  // A sector of the file; the last one may be cut short, the rest reads as zeros.
  std::string_view Sector(uint32_t id) const {
    // The 1 skips the header. Callers check the number against sectors_ first, so the position
    // lies within the file.
    const size_t at = (static_cast<size_t>(id) + 1) * sector_;
    if (at + sector_ <= file_.size()) return file_.substr(at, sector_);
    // A cut sector is served from padded_, which the next such call overwrites, so a returned view
    // must be used up before Sector is called again.
    padded_.assign(sector_, '\0');
    padded_.replace(0, file_.size() - at, file_.substr(at));
    return padded_;
  }

  std::string_view file_;
  size_t sector_ = 512;
  size_t sectors_ = 0;
  uint32_t fat_sectors_ = 0;
  uint32_t dir_start_ = 0;
  uint32_t cutoff_ = 4096;
  uint32_t minifat_start_ = 0;
  uint32_t difat_start_ = 0;
  std::vector<uint32_t> fat_;
  // Mutable because Sector is const but has to fill it.
  mutable std::string padded_;
};

}  // namespace

bool ReadCompoundStream(std::string_view file, const std::vector<std::string>& names,
                        std::string& found_name, std::string& stream, std::string* error) {
  CompoundReader r(file);
  // The && keeps the required order and stops at the first failure. On false the two outputs may
  // already have changed, so use them only after true.
  return r.Header(error) && r.Fat(error) && r.Find(names, found_name, stream, error);
}

}  // namespace k720::goods
