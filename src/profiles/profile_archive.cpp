/*
 * Reads and writes zip archives through libzip, wholly in memory. Opening loads the file into the
 * object, opens a read-only zip over those same bytes and checks each entry's names and attributes
 * before listing it. Reading then goes by index into that list, under a size limit. Rebuilding
 * works on a copy of the bytes and returns a new image, so the open archive does not change;
 * building starts from an empty buffer. Failures leave a cp1251 message in `error`.
 */
#include "profiles/profile_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "profiles/profile_texts.h"

namespace k720::profiles {

namespace {

// A name as a message shows it: control bytes as \xHH.
std::string Shown(std::string_view name) {
  return base::Utf8ToCp1251(base::EscapeControlBytes(name));
}

// AB and BB are the cp1251 angle quotes, so the result is cp1251 like the name inside and must not
// be converted again.
std::string Quoted(std::string_view name) {
  return "\xAB" + Shown(name) + "\xBB";
}

std::string ZipError(zip_error_t* e) {
  return zip_error_strerror(e);
}

// Entry names are UTF-8: only ASCII letters fold, as a Windows file system
// would match "pgd.prf" and "PgD.prf".
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Bytes of multi-byte UTF-8 characters lie outside a..z and compare as they are.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Why the entry's attributes refuse it, or empty.
std::string RefusedAttributes(zip_uint8_t opsys, zip_uint32_t attributes) {
  // Unix hosts keep the file mode in the upper 16 bits. The mode is trusted only when the entry
  // says it came from Unix, since other hosts may put something else there.
  const zip_uint32_t mode = attributes >> 16;
  if (opsys == ZIP_OPSYS_UNIX && (mode & S_IFMT) == S_IFLNK)
    return ProfileString(ProfileText::kWhyLink);
  if (opsys == ZIP_OPSYS_UNIX && (mode & S_IFMT) == S_IFDIR)
    return ProfileString(ProfileText::kWhyFolder);
  // The MS-DOS directory bit, which every host sets for folders.
  if (attributes & 0x10) return ProfileString(ProfileText::kWhyFolder);
  return {};
}

// Builds an image: on the old one (kept entries) or on an empty one.
bool WriteImage(const std::string* old, const std::vector<EntryData>& put, std::string& image,
                std::string& error) {
  zip_error_t ze;
  zip_error_init(&ze);
  // Writing into a buffer source releases its old data, so the source gets a
  // copy of its own.
  void* copy = nullptr;
  const size_t size = old ? old->size() : 0;
  if (size) {
    copy = std::malloc(size);
    if (copy) std::memcpy(copy, old->data(), size);
  }
  // The 1 hands `copy` to the source, which frees it with libzip's own call to free, hence malloc
  // above. When no source is made, the copy is still ours to free.
  zip_source_t* src = size && !copy ? nullptr : zip_source_buffer_create(copy, size, 1, &ze);
  if (!src) {
    std::free(copy);
    error = ProfileString(ProfileText::kArchiveNotWritten) + ": " + ZipError(&ze);
    zip_error_fini(&ze);
    return false;
  }
  // The source outlives zip_close, which writes the new archive into it.
  zip_source_keep(src);
  // An empty buffer is no archive yet, so a new one needs the create and truncate flags. An old
  // image is opened with its entries in place.
  zip_t* za = zip_open_from_source(src, old ? 0 : ZIP_CREATE | ZIP_TRUNCATE, &ze);
  if (!za) {
    error = ProfileString(ProfileText::kArchiveNotWritten) + ": " + ZipError(&ze);
    zip_error_fini(&ze);
    zip_source_free(src);
    return false;
  }
  // For failures while `za` is open: discarding drops the pending changes, then our own hold on
  // the source is released. It is also right after a failed zip_close, which leaves the archive
  // open.
  auto fail = [&](const std::string& why) {
    error = ProfileString(ProfileText::kArchiveNotWritten) + ": " + why;
    zip_discard(za);
    zip_source_free(src);
    return false;
  };
  for (const EntryData& e : put) {
    zip_int64_t at = -1;
    // Counted again for each item, so an entry added earlier in this loop is found too: a name
    // given twice in `put` ends as one entry with the later data.
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n && at < 0; ++i) {
      const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), 0);
      if (name && SameName(name, e.name)) at = i;
    }
    // The 0 means the bytes are borrowed, not copied. They are read during zip_close, so `put`
    // must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
    if (!data) return fail(zip_strerror(za));
    if (at >= 0) {
      const auto idx = static_cast<zip_uint64_t>(at);
      if (zip_file_replace(za, idx, data, 0) != 0) {
        // A successful replace or add takes over `data`; after a failed one it must be freed here.
        zip_source_free(data);
        return fail(zip_strerror(za));
      }
      const char* name = zip_get_name(za, idx, 0);
      // The match ignores letter case, so an old "PGD.PRF" takes the spelling "PgD.prf" along with
      // the new data.
      if (name && e.name != name && zip_file_rename(za, idx, e.name.c_str(), 0) != 0)
        return fail(zip_strerror(za));
    } else {
      at = zip_file_add(za, e.name.c_str(), data, ZIP_FL_ENC_UTF_8);
      if (at < 0) {
        zip_source_free(data);
        return fail(zip_strerror(za));
      }
    }
    const auto idx = static_cast<zip_uint64_t>(at);
    // Marks the entry as a regular file with mode 0644: 0x81A4 << 16 = 0x81A40000. The low bits
    // stay zero, so the folder bit is clear and RefusedAttributes accepts the entry on the next
    // open. The unsigned constant keeps the shift from overflowing an int.
    if (zip_set_file_compression(za, idx, ZIP_CM_DEFLATE, 0) != 0 ||
        zip_file_set_external_attributes(za, idx, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16) != 0)
      return fail(zip_strerror(za));
  }
  if (zip_close(za) != 0) return fail(zip_strerror(za));
  // After zip_close the source holds the finished archive, which is read back from its start.
  if (zip_source_open(src) != 0) {
    error = ProfileString(ProfileText::kArchiveNotWritten) + ": " +
            zip_error_strerror(zip_source_error(src));
    zip_source_free(src);
    return false;
  }
  std::string out;
  char buf[65536];
  zip_int64_t got;
  while ((got = zip_source_read(src, buf, sizeof buf)) > 0)
    out.append(buf, static_cast<size_t>(got));
  // The loop ends on 0 at the end of the data or a negative value on error. `image` is replaced
  // only in the first case.
  const bool ok = got == 0;
  if (!ok)
    error = ProfileString(ProfileText::kArchiveNotWritten) + ": " +
            zip_error_strerror(zip_source_error(src));
  zip_source_close(src);
  zip_source_free(src);
  if (ok) image = std::move(out);
  return ok;
}

}  // namespace

std::string RefusedEntryName(std::string_view name) {
  if (name.empty()) return ProfileString(ProfileText::kWhyNoName);
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return ProfileString(ProfileText::kWhyControl);
  }
  // The order of the tests picks the reason shown: "/x" is reported as absolute although the
  // folder test would also match.
  if (name.front() == '/' || name.front() == '\\') return ProfileString(ProfileText::kWhyAbsolute);
  if (name.find(':') != std::string_view::npos) return ProfileString(ProfileText::kWhyDrive);
  // Two dots are refused anywhere, so "a..b" fails as well as "../a".
  if (name.find("..") != std::string_view::npos) return ProfileString(ProfileText::kWhyDotDot);
  if (name.find_first_of("/\\") != std::string_view::npos)
    return ProfileString(ProfileText::kWhyFolder);
  // A name that trims to nothing counts as having no name.
  if (base::Trim(name).empty()) return ProfileString(ProfileText::kWhyNoName);
  return {};
}

ProfileArchive::~ProfileArchive() {
  // Runs before `image_` is destroyed, which matters because the zip reads from that buffer.
  // Discarding closes without writing.
  if (za_) zip_discard(za_);
}

std::unique_ptr<ProfileArchive> ProfileArchive::Open(const std::string& path, std::string& error) {
  std::string image, why;
  if (!base::ReadFile(path, image, &why)) {
    error = ProfileString(ProfileText::kArchiveUnreadable) + base::Utf8ToCp1251(path) + ": " +
            base::Utf8ToCp1251(why);
    return nullptr;
  }
  return FromImage(std::move(image), path, error);
}

std::unique_ptr<ProfileArchive> ProfileArchive::FromImage(std::string image,
                                                          const std::string& shown,
                                                          std::string& error) {
  std::unique_ptr<ProfileArchive> a(new ProfileArchive);
  // The image has to be in its final place before Load, which gives libzip a pointer into it.
  a->image_ = std::move(image);
  // When a check fails, the half-loaded object goes with `a`, and its destructor closes the zip if
  // it was opened.
  if (!a->Load(shown, error)) return nullptr;
  return a;
}

bool ProfileArchive::Load(const std::string& shown, std::string& error) {
  shown_ = base::Utf8ToCp1251(shown);
  zip_error_t ze;
  zip_error_init(&ze);
  // The 0 leaves the buffer owned by `image_`, which must not be changed or moved while `za_` is
  // open.
  zip_source_t* src = zip_source_buffer_create(image_.data(), image_.size(), 0, &ze);
  if (src) {
    za_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    // A successful open takes over the source, so it is freed here only after a failed one.
    if (!za_) zip_source_free(src);
  }
  if (!za_) {
    error = ProfileString(ProfileText::kArchiveUnreadable) + shown_ + ": " + ZipError(&ze);
    zip_error_fini(&ze);
    return false;
  }
  const zip_int64_t n = zip_get_num_entries(za_, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const auto idx = static_cast<zip_uint64_t>(i);
    // The name as stored and the name an extractor may take from an extra field.
    const char* raw = zip_get_name(za_, idx, ZIP_FL_ENC_RAW);
    const char* name = zip_get_name(za_, idx, 0);
    zip_stat_t st;
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (!raw || !name || zip_stat_index(za_, idx, 0, &st) != 0 ||
        zip_file_get_external_attributes(za_, idx, 0, &opsys, &attributes) != 0) {
      error = ProfileString(ProfileText::kArchiveUnreadable) + shown_ + ": " + zip_strerror(za_);
      return false;
    }
    // Both names must pass, since they can differ and another program may use either one.
    std::string why = RefusedEntryName(raw);
    if (why.empty()) why = RefusedEntryName(name);
    if (why.empty()) why = RefusedAttributes(opsys, attributes);
    // Compares with the entries already accepted, so of "PgA.prf" and "pga.prf" the second refuses
    // the archive.
    for (const ArchiveEntry& e : entries_)
      if (why.empty() && SameName(e.name, name)) why = ProfileString(ProfileText::kWhyTwice);
    if (!why.empty()) {
      error = ProfileString(ProfileText::kArchiveRefused) + Quoted(name) + " " + why;
      return false;
    }
    // One bad entry ends the load, so positions in `entries_` equal the zip's own indexes; Find
    // and Read rely on this. An unknown size is stored as 0 and left to the count in Read.
    entries_.push_back({name, (st.valid & ZIP_STAT_SIZE) ? st.size : 0});
  }
  return true;
}

int ProfileArchive::Find(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (SameName(entries_[i].name, name)) return static_cast<int>(i);
  return -1;
}

bool ProfileArchive::Read(int index, uint64_t limit, std::string& data, std::string& error) const {
  const std::string what = shown_ + ": " +
                           (index >= 0 && static_cast<size_t>(index) < entries_.size()
                                ? Quoted(entries_[static_cast<size_t>(index)].name)
                                : std::string("?"));
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) {
    error = ProfileString(ProfileText::kEntryUnreadable) + what;
    return false;
  }
  const auto idx = static_cast<zip_uint64_t>(index);
  // Refuses by the declared size first, before anything is unpacked.
  if (entries_[idx].size > limit) {
    error = ProfileString(ProfileText::kEntryTooLarge) + what;
    return false;
  }
  zip_file_t* f = zip_fopen_index(za_, idx, 0);
  if (!f) {
    error = ProfileString(ProfileText::kEntryUnreadable) + what + ": " + zip_strerror(za_);
    return false;
  }
  std::string out;
  char buf[65536];
  zip_int64_t got;
  // The size in the directory may lie; the bytes that come are what counts.
  while ((got = zip_fread(f, buf, sizeof buf)) > 0) {
    out.append(buf, static_cast<size_t>(got));
    // Stops a stream that outgrows its declared size. With a limit of 4194304, 64 full buffers fit
    // exactly and the next byte breaks off, so at most one buffer is held beyond the limit.
    if (out.size() > limit) break;
  }
  // The text belongs to `f`, so it is copied before the close.
  std::string why = got < 0 ? zip_file_strerror(f) : "";
  zip_fclose(f);
  if (got < 0) {
    error = ProfileString(ProfileText::kEntryUnreadable) + what + ": " + why;
    return false;
  }
  if (out.size() > limit) {
    error = ProfileString(ProfileText::kEntryTooLarge) + what;
    return false;
  }
  // `data` is touched only here, so a failed read leaves the caller's content as it was.
  data = std::move(out);
  return true;
}

bool ProfileArchive::Rebuild(const std::vector<EntryData>& put, std::string& image,
                             std::string& error) const {
  return WriteImage(&image_, put, image, error);
}

bool ProfileArchive::Build(const std::vector<EntryData>& put, std::string& image,
                           std::string& error) {
  return WriteImage(nullptr, put, image, error);
}

}  // namespace k720::profiles
