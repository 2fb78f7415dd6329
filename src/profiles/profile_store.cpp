/*
 * Saves and loads profile pages and the goods table, reporting through Feedback. A save names the
 * archive after the board serial, collects the pages as entries, builds the new image in memory
 * and writes it once. A load opens the chosen archive, reads one entry under a size limit, and
 * then parses it or, for goods, puts it in place of the working table. The goods paths close the
 * table before touching goods.cds and connect it again on the way out. The file name of the latest
 * archive is kept for the callers.
 */
#include "profiles/profile_store.h"

#include <memory>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "profiles/profile_archive.h"

namespace k720::profiles {

namespace {

const char kGoods[] = "goods.cds";
const char kGoodsOld[] = "goods.old";

std::string S(ProfileText id) {
  return ProfileString(id);
}

std::string Cp(const std::string& utf8_path) {
  return base::Utf8ToCp1251(utf8_path);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool ArchiveFileName(const std::string& mbsernum, std::string& file, std::string& message) {
  // Blanks and the zero bytes that pad the register's field go; any other
  // control byte stays and refuses the serial.
  const size_t first = mbsernum.find_first_not_of(std::string(" \0", 2));
  // The length 2 is needed: without it the literal would end at its zero byte and only blanks
  // would be stripped.
  const size_t last = mbsernum.find_last_not_of(std::string(" \0", 2));
  // " AB12" followed by two zero bytes becomes "AB12", and the file "AB12.ZIP". A serial of
  // nothing but blanks and zeros ends up empty.
  const std::string serial =
      first == std::string::npos ? std::string() : mbsernum.substr(first, last - first + 1);
  const std::string label = S(ProfileText::kBoardSerial) + " ";
  if (serial.empty()) {
    message = label + S(ProfileText::kEmpty);
    return false;
  }
  // These characters would let the serial point outside the working directory, as the name is
  // joined to its path.
  bool bad =
      serial.find("..") != std::string::npos || serial.find_first_of("/\\:") != std::string::npos;
  std::string shown;
  for (char c : serial) {
    const auto b = static_cast<unsigned char>(c);
    // A control byte is shown in hex so that the message stays readable: a tab inside the serial
    // appears as \x09.
    if (b < 0x20 || b == 0x7F) {
      bad = true;
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      shown += hex;
    } else {
      shown += c;
    }
  }
  if (bad) {
    message = label + S(ProfileText::kBadSerial) + shown;
    return false;
  }
  // The serial is cp1251 but paths are UTF-8. `file` is set only on success.
  file = base::Cp1251ToUtf8(serial) + ".ZIP";
  return true;
}

ProfileStore::ProfileStore(base::Feedback& feedback, std::string work_dir)
    : fb_(feedback), work_dir_(work_dir.empty() ? base::CurrentDir() : std::move(work_dir)) {}

const std::string& ProfileStore::Caption(ProfilePage page) {
  // Indexed by the enum's value, so the order must follow ProfilePage.
  static const ProfileText ids[] = {ProfileText::kCaptionA, ProfileText::kCaptionB,
                                    ProfileText::kCaptionC, ProfileText::kCaptionD,
                                    ProfileText::kCaptionE};
  return ProfileString(ids[static_cast<int>(page)]);
}

std::string ProfileStore::Path(const std::string& name) const {
  return base::JoinPath(work_dir_, name);
}

// Begins with a blank because callers append it straight to a status text.
std::string ProfileStore::ForPage(const std::string& caption) const {
  return " " + S(ProfileText::kForPage) + " '" + caption + "'";
}

// Joins the reason and the outcome, such as not saved or not loaded, into one error message.
void ProfileStore::Failed(const std::string& message, ProfileText outcome) {
  fb_.ShowerrWind(message + "; " + S(outcome));
}

bool ProfileStore::SavePages(const ProfileIdentity& id, const std::vector<PageImage>& pages) {
  // No hooks: the table's connection is left alone even if page B is among the pages.
  return Save(id, pages, nullptr);
}

bool ProfileStore::Save(const ProfileIdentity& id, const std::vector<PageImage>& pages,
                        const GoodsHooks* hooks) {
  // The goods table is connected again however the save ends, before the
  // final line.
  bool connected = false;
  // The flag makes this run the hook at most once, whether the success path or the guard below
  // gets here first.
  auto connect = [&] {
    if (hooks && hooks->connect && !connected) hooks->connect();
    connected = true;
  };
  // Calls `connect` on each return. It holds a copy of the lambda, but the copy refers to the same
  // `connected`, which is declared earlier and so outlives it.
  struct Reconnect {
    std::function<void()> fn;
    ~Reconnect() { fn(); }
  } reconnect{connect};
  fb_.ClrStsAll();
  std::string name, message;
  if (!ArchiveFileName(id.Mbsernum, name, message)) {
    fb_.ShowerrWind(message);
    return false;
  }
  bool goods = false;
  // One goods page among the pages is enough to require goods.cds.
  for (const PageImage& p : pages) goods |= p.page == ProfilePage::kB;
  const std::string goods_path = Path(kGoods);
  if (goods && !base::FileExists(goods_path)) {
    fb_.msg_put(std::string(" ") + kGoods + ": " + S(ProfileText::kNotFound));
    return false;
  }
  // Set only after the checks above, so a refused serial or a missing goods.cds leaves the
  // previous file name in place.
  current_file_ = Path(name);
  const std::string cur = Cp(current_file_);
  if (goods) fb_.msg_put(cur);

  // Decides between rebuilding and building, and also which log lines appear below.
  const bool existed = base::FileExists(current_file_);
  std::unique_ptr<ProfileArchive> old;
  if (existed) {
    std::string error;
    old = ProfileArchive::Open(current_file_, error);
    // An archive we cannot read is still the user's: it stays as it is.
    if (!old) {
      Failed(error, ProfileText::kNotSaved);
      return false;
    }
  }

  // Nothing is written while the entries are collected, so a failure in this loop leaves the
  // archive untouched.
  std::vector<EntryData> put;
  for (const PageImage& p : pages) {
    const std::string entry = PageEntryName(p.page);
    const std::string in_archive = cur + "/" + entry;
    if (p.page == ProfilePage::kB) {
      const std::string to = cur + "/";
      if (!existed) fb_.msg_put(S(ProfileText::kFile) + " : " + cur);
      std::string data, why;
      // The goods bytes come from the working directory; the `image` of a page B item is not used.
      if (!base::ReadFile(goods_path, data, &why)) {
        fb_.msg_put(S(ProfileText::kError) + " " +
                    (existed ? std::string("Copy ") : S(ProfileText::kCopying) + " ") + kGoods +
                    " to " + to);
        Failed(Cp(why), ProfileText::kNotSaved);
        return false;
      }
      if (existed) {
        fb_.msg_put(std::string("Copy ") + kGoods + " to " + to);
        fb_.msg_put(in_archive);
      }
      put.push_back({entry, std::move(data)});
      continue;
    }
    const bool progress = p.page == ProfilePage::kD || p.page == ProfilePage::kE;
    // The log differs by page. For a new archive C, D and E name the file; for an existing one
    // only E says that it exists. D and E add a line for the entry, and A logs nothing here.
    if (!existed && (progress || p.page == ProfilePage::kC))
      fb_.msg_put(S(ProfileText::kFile) + ": " + cur);
    if (existed && p.page == ProfilePage::kE)
      fb_.msg_put(S(ProfileText::kFile) + " " + S(ProfileText::kExists) + ": " + cur);
    // A new archive shows the register's SerNum before the entry, an existing one its own path:
    // "<SerNum>/PgD.prf" against "<path>/PgD.prf".
    if (progress) fb_.msg_put(existed ? in_archive : id.SerNum + "/" + entry);
    put.push_back({entry, p.image});
  }

  std::string image, error;
  const bool built =
      old ? old->Rebuild(put, image, error) : ProfileArchive::Build(put, image, error);
  if (!built) {
    Failed(error + " " + cur, ProfileText::kNotSaved);
    return false;
  }
  std::string why;
  // One write for all the pages: either they all reach the archive or none does.
  if (!base::WriteFileAtomic(current_file_, image, &why)) {
    Failed(S(ProfileText::kArchiveNotWritten) + cur + ": " + Cp(why), ProfileText::kNotSaved);
    return false;
  }
  // Connects before the saved lines are logged. On the failure paths the guard does it after the
  // error message.
  connect();
  // Logged only after the write, one line a page, with the caller's caption or else the page's
  // own.
  for (const PageImage& p : pages)
    fb_.msg_put(S(ProfileText::kSaved) + ForPage(p.caption.empty() ? Caption(p.page) : p.caption) +
                " (" + Cp(name) + ")");
  return true;
}

bool ProfileStore::SaveGoods(const ProfileIdentity& id, const GoodsHooks& hooks,
                             const std::string& caption) {
  fb_.ClrStsAll();
  std::string name, message;
  if (!ArchiveFileName(id.Mbsernum, name, message)) {
    fb_.ShowerrWind(message);
    return false;
  }
  // Checked before the table is disconnected, so this return and the one above need no reconnect.
  if (!base::FileExists(Path(kGoods))) {
    fb_.msg_put(std::string(" ") + kGoods + ": " + S(ProfileText::kNotFound));
    return false;
  }
  // Closing the table writes goods.cds, so the archive gets it whole.
  if (hooks.disconnect) hooks.disconnect();
  // Save repeats the checks, which catches a goods.cds that is gone after the disconnect, and its
  // guard connects the table again on every return.
  return Save(id, {{ProfilePage::kB, {}, caption}}, &hooks);
}

LoadStatus ProfileStore::LoadPageImage(const std::string& archive, ProfilePage page,
                                       const std::string& caption, std::string& image) {
  fb_.ClrStsAll();
  // Set before the open, so current_file() names the chosen archive even when it cannot be read.
  current_file_ = archive;
  std::string error;
  std::unique_ptr<ProfileArchive> a = ProfileArchive::Open(archive, error);
  if (!a) {
    Failed(error, ProfileText::kNotLoaded);
    return LoadStatus::kFailed;
  }
  const int at = a->Find(PageEntryName(page));
  // A missing page is no error: it gets a plain log line and its own status, so a caller can tell
  // it from a broken archive.
  if (at < 0) {
    fb_.msg_put(S(ProfileText::kNoData) + ForPage(caption.empty() ? Caption(page) : caption) + " ");
    return LoadStatus::kMissing;
  }
  // 4 MiB, or 4194304 bytes, for a page file and 1 GiB for the goods table.
  const uint64_t limit = page == ProfilePage::kB ? kGoodsLimit : kPageLimit;
  // `image` is filled only when the entry was read whole; on the other paths it keeps what the
  // caller had.
  if (!a->Read(at, limit, image, error)) {
    Failed(error, ProfileText::kNotLoaded);
    return LoadStatus::kFailed;
  }
  return LoadStatus::kLoaded;
}

// The type of `data` selects how the page is parsed, but nothing here checks that it fits `page`;
// the LoadPage overloads keep the two paired.
template <class Data>
LoadStatus ProfileStore::LoadTyped(ProfilePage page, const std::string& archive, Data& data,
                                   const std::string& caption) {
  std::string image, error;
  LoadStatus s = LoadPageImage(archive, page, caption, image);
  // LoadPageImage has already reported a missing or failed page, so the status is passed on
  // without a second message.
  if (s != LoadStatus::kLoaded) return s;
  if (!ReadPageFile(image, data, error)) {
    Failed(error, ProfileText::kNotLoaded);
    return LoadStatus::kFailed;
  }
  fb_.msg_put(S(ProfileText::kLoaded) + ForPage(caption.empty() ? Caption(page) : caption) + " (" +
              Cp(BaseName(archive)) + ")");
  return LoadStatus::kLoaded;
}

// The overloads fix the page by the type of `data`: ECRinfo is page A, infstatus C,
// SettingsPageData D and ReceiptPageData E.
LoadStatus ProfileStore::LoadPage(const std::string& archive, settings::ECRinfo& data,
                                  const std::string& caption) {
  return LoadTyped(ProfilePage::kA, archive, data, caption);
}
LoadStatus ProfileStore::LoadPage(const std::string& archive, settings::infstatus& data,
                                  const std::string& caption) {
  return LoadTyped(ProfilePage::kC, archive, data, caption);
}
LoadStatus ProfileStore::LoadPage(const std::string& archive, SettingsPageData& data,
                                  const std::string& caption) {
  return LoadTyped(ProfilePage::kD, archive, data, caption);
}
LoadStatus ProfileStore::LoadPage(const std::string& archive, ReceiptPageData& data,
                                  const std::string& caption) {
  return LoadTyped(ProfilePage::kE, archive, data, caption);
}

LoadStatus ProfileStore::LoadGoods(const std::string& archive, const GoodsHooks& hooks,
                                   const std::string& caption) {
  // Done before the archive is opened, so even a load that finds no goods entry disconnects and
  // connects again.
  if (hooks.disconnect) hooks.disconnect();
  // Every return after this point goes through `done`; a new one that does not would leave the
  // table disconnected.
  auto done = [&](LoadStatus s) {
    if (hooks.connect) hooks.connect();
    return s;
  };
  std::string data;
  LoadStatus s = LoadPageImage(archive, ProfilePage::kB, caption, data);
  if (s != LoadStatus::kLoaded) return done(s);

  const std::string goods = Path(kGoods), old = Path(kGoodsOld);
  // With no goods.cds yet there is nothing to keep, and an existing goods.old is left alone.
  if (base::FileExists(goods)) {
    // The old table is copied, not renamed: goods.cds is never missing, even
    // for a moment, and stays as it was if anything below fails.
    std::string previous, why;
    // The write is tried only if the read worked, so `why` comes from the step that failed. One
    // older table is kept: each load overwrites goods.old.
    if (!base::ReadFile(goods, previous, &why) || !base::WriteFileAtomic(old, previous, &why)) {
      fb_.msg_put(S(ProfileText::kRenameError));
      Failed(S(ProfileText::kGoodsNotReplaced) + ": " + Cp(why), ProfileText::kNotLoaded);
      return done(LoadStatus::kFailed);
    }
    fb_.msg_put(S(ProfileText::kRenamed) + " " + kGoods + " " + kGoodsOld);
  }
  std::string why;
  // If this fails after the backup, goods.old and goods.cds hold the same table.
  if (!base::WriteFileAtomic(goods, data, &why)) {
    fb_.msg_put(S(ProfileText::kError) + "  Copy " + kGoods + " to " + Cp(work_dir_) + "/");
    Failed(S(ProfileText::kGoodsNotReplaced) + ": " + Cp(why), ProfileText::kNotLoaded);
    return done(LoadStatus::kFailed);
  }
  fb_.msg_put(S(ProfileText::kLoaded) +
              ForPage(caption.empty() ? Caption(ProfilePage::kB) : caption) + " (" +
              Cp(BaseName(archive)) + ")");
  // Here the table is connected after the final log line, while Save connects before it.
  return done(LoadStatus::kLoaded);
}

}  // namespace k720::profiles
