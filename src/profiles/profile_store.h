#pragma once
// The profile operations of the pages: save a page (or several) into the
// register's archive, load a page from a chosen archive, and the same for the
// goods table. Log lines and messages go to the Feedback (cp1251); paths are
// UTF-8. The window calls these after its own dialogs; the CLI calls them too.
//
// The archive is never unpacked: a save builds the new archive in memory from
// the old one and writes it beside it, synced, then renames it over the old
// one, so an interrupted save leaves the old archive or the new one, whole.
#include <functional>
#include <string>
#include <vector>

#include "base/feedback.h"
#include "profiles/page_data.h"
#include "profiles/page_fields.h"
#include "profiles/profile_texts.h"

namespace k720::profiles {

// Who the register is, as the identification block shows it (cp1251).
struct ProfileIdentity {
  std::string Mbsernum;  // names the archive
  std::string SerNum;    // appears in a progress line
};

// The archive's file name for a board serial: the serial without the blanks
// and zero bytes around it, + ".ZIP" (UTF-8). False with the message when the
// serial is empty, blanks only, or holds a path separator, "..", ":" or a
// control byte.
bool ArchiveFileName(const std::string& mbsernum, std::string& file, std::string& message);

// One page to save: its file image (empty for page B, whose goods.cds the
// store reads from the working directory) and the caption the log names.
struct PageImage {
  ProfilePage page;
  std::string image;
  std::string caption;  // cp1251; empty: the page's own caption
};

// The goods page disconnects its table before goods.cds is touched and
// connects it again afterwards, whatever happened.
struct GoodsHooks {
  std::function<void()> disconnect;
  std::function<void()> connect;
};

enum class LoadStatus { kLoaded, kMissing, kFailed };

class ProfileStore {
 public:
  static constexpr uint64_t kPageLimit = 4u << 20;     // bytes of a page file
  static constexpr uint64_t kGoodsLimit = 1ull << 30;  // bytes of goods.cds

  // work_dir: the working directory (UTF-8); empty: the current directory.
  ProfileStore(base::Feedback& feedback, std::string work_dir = {});

  // The page's own caption, where no window shows one (cp1251).
  static const std::string& Caption(ProfilePage page);
  // The archive the last operation worked on (CurrentFile).
  const std::string& current_file() const { return current_file_; }
  const std::string& work_dir() const { return work_dir_; }

  // "Зберегти" of the pages: every page into WorkDir/MBSERNUM.ZIP in one
  // write; the archive's other entries are kept. False (and nothing written)
  // on any failure.
  bool SavePages(const ProfileIdentity& id, const std::vector<PageImage>& pages);
  // "Зберегти" of the goods page: goods.cds of the working directory.
  bool SaveGoods(const ProfileIdentity& id, const GoodsHooks& hooks,
                 const std::string& caption = {});

  // "Завантажити" of a page: its page file from the chosen archive. The data
  // change only when the whole file is sound.
  LoadStatus LoadPage(const std::string& archive, settings::ECRinfo& data,
                      const std::string& caption = {});
  LoadStatus LoadPage(const std::string& archive, settings::infstatus& data,
                      const std::string& caption = {});
  LoadStatus LoadPage(const std::string& archive, SettingsPageData& data,
                      const std::string& caption = {});
  LoadStatus LoadPage(const std::string& archive, ReceiptPageData& data,
                      const std::string& caption = {});
  // The page file's bytes alone, with the same checks and log lines except
  // the final one (LoadPage adds it once the file has been read).
  LoadStatus LoadPageImage(const std::string& archive, ProfilePage page, const std::string& caption,
                           std::string& image);

  // "Завантажити" of the goods page: the profile's goods.cds replaces the
  // working directory's, whose old content is kept as goods.old first. A new
  // table that cannot be written leaves the old one in place.
  LoadStatus LoadGoods(const std::string& archive, const GoodsHooks& hooks,
                       const std::string& caption = {});

 private:
  bool Save(const ProfileIdentity& id, const std::vector<PageImage>& pages,
            const GoodsHooks* hooks);
  template <class Data>
  LoadStatus LoadTyped(ProfilePage page, const std::string& archive, Data& data,
                       const std::string& caption);
  std::string Path(const std::string& name) const;
  std::string ForPage(const std::string& caption) const;
  void Failed(const std::string& message, ProfileText outcome);

  base::Feedback& fb_;
  std::string work_dir_;
  std::string current_file_;
};

}  // namespace k720::profiles
