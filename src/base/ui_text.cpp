/*
 * Passes user texts through a translator kept in an atomic pointer and caches whole tables of
 * translated texts. Setting a translator raises a generation number; a table compares it with the
 * one of its newest version at each access and translates all its entries anew when they differ.
 */
#include "base/ui_text.h"

#include <atomic>

#include "base/cp1251.h"

namespace k720::base {

namespace {
std::atomic<TextTranslator> g_translator{nullptr};
// Counts the translators set, so that tables know when to translate again.
std::atomic<unsigned> g_generation{0};
}  // namespace

void SetTextTranslator(TextTranslator translator) {
  // The translator is stored before the count rises; the other way round a table could keep old
  // texts under the new number.
  g_translator.store(translator);
  g_generation.fetch_add(1);
}

std::string UiText(const char* utf8) {
  if (!utf8) return {};
  // Loaded once, so that a translator removed between the test and the call does no harm.
  TextTranslator t = g_translator.load();
  return t ? t(utf8) : std::string(utf8);
}

std::string UiText(std::string_view utf8) {
  return UiText(std::string(utf8).c_str());
}

std::string UiTextCp(const char* utf8) {
  return Utf8ToCp1251(UiText(utf8));
}

std::string UiTextCp(std::string_view utf8) {
  return Utf8ToCp1251(UiText(utf8));
}

struct UiTextTable::Version {
  unsigned generation = 0;
  std::vector<std::string> utf8;
  std::vector<std::string> cp;
};

UiTextTable::UiTextTable(const char* const* utf8, size_t count) : utf8_(utf8), count_(count) {}

UiTextTable::~UiTextTable() = default;

const UiTextTable::Version& UiTextTable::Current() const {
  const unsigned generation = g_generation.load();
  std::lock_guard<std::mutex> lock(mutex_);
  if (versions_.empty() || versions_.back()->generation != generation) {
    auto v = std::make_unique<Version>();
    v->generation = generation;
    v->utf8.reserve(count_);
    v->cp.reserve(count_);
    for (size_t i = 0; i < count_; ++i) {
      v->utf8.push_back(UiText(utf8_[i]));
      v->cp.push_back(Utf8ToCp1251(v->utf8.back()));
    }
    versions_.push_back(std::move(v));
  }
  // The reference outlives the lock: when the vector grows it moves pointers, not the versions
  // they own.
  return *versions_.back();
}

const std::string& UiTextTable::Utf8(size_t i) const {
  static const std::string kNone;
  const Version& v = Current();
  return i < v.utf8.size() ? v.utf8[i] : kNone;
}

const std::string& UiTextTable::Cp(size_t i) const {
  static const std::string kNone;
  const Version& v = Current();
  return i < v.cp.size() ? v.cp[i] : kNone;
}

}  // namespace k720::base
