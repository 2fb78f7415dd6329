/*
 * Chooses a reader for a workbook by its first four bytes, and supplies the readers for .xls files
 * and tab-separated text. An .xls file is opened by a separate helper process, so a file that
 * crashes the parser ends the helper and not this program. The helper's whole output is collected
 * through a pipe and goes to XlsCellsReader only after a clean exit. Tab text is split from
 * memory, one line per NextRow call.
 */
#include "goods/sheet_reader.h"
#include "goods/goods_texts.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/cp1251.h"
#include "base/text.h"
#include "goods/utf8_walk.h"
#include "goods/xls_cells.h"

extern char** environ;

namespace k720::goods {
namespace {

// More than a sheet of 65 536 rows of long texts ever needs.
constexpr size_t kMaxDumpBytes = size_t{1} << 30;

// Folds letter case where code page 1251 knows the letter (Latin and
// Cyrillic); other characters stay as they are.
std::u32string Folded(const std::string& utf8) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t u = NextCodePoint(utf8, i);
    int b = base::UnicodeToCp1251(u);
    if (b >= 0) u = base::Cp1251ToUnicode(base::Cp1251Upper(static_cast<unsigned char>(b)));
    out.push_back(u);
  }
  return out;
}

class TabText : public SheetReader {
 public:
  explicit TabText(std::string text) : text_(std::move(text)) {}
  Status NextRow(uint32_t& row_number, std::vector<SheetCell>& cells, std::string*) override {
    while (at_ < text_.size()) {
      size_t end = text_.find_first_of("\r\n", at_);
      if (end == std::string::npos) end = text_.size();
      std::string_view line(text_.data() + at_, end - at_);
      at_ = end;
      if (at_ < text_.size()) {
        // CR LF counts as one line break; taken as two it would add an empty line and shift the
        // numbers after it. "A", CR LF, CR LF, "B" gives rows 1 and 3.
        const bool crlf = text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n';
        at_ += crlf ? 2 : 1;
      }
      ++line_;
      cells.clear();
      bool any = false;
      size_t start = 0;
      // The <= keeps the empty cell after a final tab: for "A" and a tab the size is 2, start runs
      // 0, 2, 3, and the row has two cells.
      while (start <= line.size()) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) tab = line.size();
        std::string t(line.substr(start, tab - start));
        any = any || !t.empty();
        cells.push_back(t.empty() ? SheetCell{} : SheetCell::Text(std::move(t)));
        start = tab + 1;
      }
      // A line with nothing but empty cells is passed over, but it has already been counted, so
      // later rows keep their line numbers.
      if (!any) continue;
      row_number = line_;
      return Status::kRow;
    }
    return Status::kEnd;
  }

 private:
  std::string text_;
  size_t at_ = 0;
  uint32_t line_ = 0;
};

}  // namespace

bool SameSheetName(const std::string& a, const std::string& b) {
  return Folded(a) == Folded(b);
}

std::unique_ptr<SheetReader> OpenXlsSheet(const std::string& path, const std::string& sheet_name,
                                          SheetOpen* status, std::string* error) {
  *status = SheetOpen::kCannotOpen;
  const std::string helper = XlsCellsHelperPath();
  int fds[2];
  // Close-on-exec keeps both pipe ends out of any started program. The copy that dup2 makes as
  // descriptor 1 does not carry the flag, so the helper's standard output stays open.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    if (error) *error = std::string("pipe: ") + std::strerror(errno);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  std::string a0 = helper, a1 = path, a2 = sheet_name;
  char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns its error number instead of setting errno, hence strerror(rc) below.
  const int rc = ::posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    if (error) *error = GoodsTextUtf8(GoodsText::kCannotStartXlsReader) + " " + helper + " (" + std::strerror(rc) + ")";
    return nullptr;
  }
  std::string dump;
  char buf[65536];
  bool too_much = false;
  // The loop ends when the last write end closes. This process has closed its own by now;
  // otherwise read would wait forever after the helper's exit.
  while (true) {
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Checked before appending, so dump never grows past the limit.
    if (dump.size() + static_cast<size_t>(n) > kMaxDumpBytes) {
      too_much = true;
      break;
    }
    dump.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  // A helper cut off at the limit may still be running, and the wait below would last as long as
  // it does.
  if (too_much) ::kill(pid, SIGKILL);
  int wstatus = 0;
  // Waiting also reaps the helper, which would otherwise stay as a zombie; a wait broken by a
  // signal is repeated.
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (too_much || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) {
    // A workbook that makes the reader fail, crash or run away is damaged.
    if (error) *error = GoodsTextUtf8(GoodsText::kWorkbookUnreadable);
    return nullptr;
  }
  return XlsCellsReader(std::move(dump), status, error);
}

std::unique_ptr<SheetReader> OpenSheet(const std::string& path, const std::string& sheet_name,
                                       SheetOpen* status, std::string* error) {
  // The contents decide (a workbook saved under the other extension still
  // opens); a file that is neither goes by its extension, to be refused there.
  char head[4] = {};
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    // A file shorter than four bytes matches neither signature.
    if (std::fread(head, 1, sizeof head, f) != sizeof head) head[0] = 0;
    std::fclose(f);
  }
  if (std::memcmp(head, "PK\x03\x04", 4) == 0) {
    return OpenXlsxSheet(path, sheet_name, status, error);
  }
  if (std::memcmp(head, "\xD0\xCF\x11\xE0", 4) == 0) {
    return OpenXlsSheet(path, sheet_name, status, error);
  }
  std::string ext = std::filesystem::path(path).extension().string();
  if (base::EqualsNoCase(ext, ".xlsx")) return OpenXlsxSheet(path, sheet_name, status, error);
  return OpenXlsSheet(path, sheet_name, status, error);
}

std::unique_ptr<SheetReader> TabTextSheet(std::string utf8_text) {
  return std::make_unique<TabText>(std::move(utf8_text));
}

}  // namespace k720::goods
