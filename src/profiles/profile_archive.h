#pragma once
// A profile archive held in memory: read and checked whole when opened, its
// entries read straight into memory (nothing is ever unpacked to disk under an
// entry's name), and rebuilt as a new image with some entries replaced or added.
// Messages are cp1251; paths are UTF-8.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_source;

namespace k720::profiles {

struct ArchiveEntry {
  std::string name;  // UTF-8
  uint64_t size = 0;
};

struct EntryData {
  std::string name;
  std::string data;
};

class ProfileArchive {
 public:
  ~ProfileArchive();
  ProfileArchive(const ProfileArchive&) = delete;
  ProfileArchive& operator=(const ProfileArchive&) = delete;

  // Reads the file and checks every entry. An entry whose name holds a folder,
  // "..", a drive or an absolute path, a control byte or nothing, that is a
  // folder or a link, or that comes twice, refuses the whole archive. nullptr
  // with the message when the archive is refused or cannot be read.
  static std::unique_ptr<ProfileArchive> Open(const std::string& path, std::string& error);
  // The same for an image already in memory; `shown` names it in messages.
  static std::unique_ptr<ProfileArchive> FromImage(std::string image, const std::string& shown,
                                                   std::string& error);

  const std::vector<ArchiveEntry>& entries() const { return entries_; }
  const std::string& image() const { return image_; }
  // The entry of that name, letter case aside; -1 when there is none.
  int Find(std::string_view name) const;
  // The entry's bytes; false with the message when it cannot be read or holds
  // more than `limit` bytes.
  bool Read(int index, uint64_t limit, std::string& data, std::string& error) const;

  // A new image of this archive with `put` replacing the entries of the same
  // names (letter case aside) or added; every other entry is kept as it is.
  // Deflate, as every entry we write.
  bool Rebuild(const std::vector<EntryData>& put, std::string& image, std::string& error) const;
  // An image of a new archive holding `put`.
  static bool Build(const std::vector<EntryData>& put, std::string& image, std::string& error);

 private:
  ProfileArchive() = default;
  bool Load(const std::string& shown, std::string& error);

  std::string image_;
  std::string shown_;
  zip* za_ = nullptr;
  std::vector<ArchiveEntry> entries_;
};

// Why an entry's name is refused (cp1251), or empty when it may be read.
std::string RefusedEntryName(std::string_view name);

}  // namespace k720::profiles
