/*
 * Lists the lines a send would alter by comparing the AsSent forms of both sides, while reporting
 * the register's value as it was read.
 */
#include "profiles/page_diff.h"

namespace k720::profiles {

namespace {

// Line numbers are 1-based, so line n is element n - 1, and numbers outside the lists are skipped.
// theirs_raw needs no bound of its own, since it comes from the same record type as theirs and so
// has equal length.
std::vector<LineDifference> Compare(const std::vector<std::string>& mine,
                                    const std::vector<std::string>& theirs,
                                    const std::vector<std::string>& theirs_raw,
                                    const std::vector<size_t>& lines) {
  std::vector<LineDifference> out;
  for (size_t n : lines)
    if (n >= 1 && n <= mine.size() && n <= theirs.size() && mine[n - 1] != theirs[n - 1])
      out.push_back({n, theirs_raw[n - 1]});
  return out;
}

}  // namespace

std::vector<LineDifference> ChangedLines(const SettingsPageData& profile,
                                         const SettingsPageData& register_data, int model_type,
                                         const SendOptions& options) {
  return Compare(PageValues(AsSent(profile, model_type)),
                 PageValues(AsSent(register_data, model_type)), PageValues(register_data),
                 SentLines(ProfilePage::kD, model_type, options));
}

// SentLines gets model 0 and default options, as this overload takes neither.
std::vector<LineDifference> ChangedLines(const ReceiptPageData& profile,
                                         const ReceiptPageData& register_data) {
  return Compare(PageValues(AsSent(profile)), PageValues(AsSent(register_data)),
                 PageValues(register_data), SentLines(ProfilePage::kE, 0, {}));
}

}  // namespace k720::profiles
