#pragma once
// The texts that a layer below the window shows to the user pass through one
// translator, so that the window shows them in its language. Only the window
// sets it; the command-line programs never do, so their output stays as written.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace k720::base {

// The translations' context: every layer's texts share it.
inline constexpr char kTextContext[] = "K720";

// UTF-8 in, UTF-8 out; must be safe to call from any thread.
using TextTranslator = std::string (*)(const char* utf8);

// nullptr removes it.
void SetTextTranslator(TextTranslator translator);
// The text in the user's language (UTF-8), as written when no translator is set.
std::string UiText(const char* utf8);
std::string UiText(std::string_view utf8);
// The same in cp1251, the encoding of the Feedback boundary.
std::string UiTextCp(const char* utf8);
std::string UiTextCp(std::string_view utf8);

// A layer's table of texts, handed out by reference in UTF-8 and cp1251. It is
// translated once for each translator set; earlier versions stay alive, so a
// reference once handed out never dangles.
class UiTextTable {
 public:
  UiTextTable(const char* const* utf8, size_t count);
  ~UiTextTable();

  const std::string& Utf8(size_t i) const;
  const std::string& Cp(size_t i) const;
  size_t size() const { return count_; }

 private:
  struct Version;
  const Version& Current() const;

  const char* const* utf8_;
  size_t count_;
  mutable std::mutex mutex_;
  mutable std::vector<std::unique_ptr<Version>> versions_;
};

}  // namespace k720::base
