#pragma once
// Which lines of a loaded page a send would change on the register: both sides
// are brought to the form the register keeps, then compared line by line.
#include <string>
#include <vector>

#include "profiles/page_data.h"
#include "profiles/register_pages.h"

namespace k720::profiles {

struct LineDifference {
  size_t line = 0;          // 1-based, as in the page file
  std::string on_register;  // the register's value as read (cp1251)
};

std::vector<LineDifference> ChangedLines(const SettingsPageData& profile,
                                         const SettingsPageData& register_data, int model_type,
                                         const SendOptions& options);
std::vector<LineDifference> ChangedLines(const ReceiptPageData& profile,
                                         const ReceiptPageData& register_data);

}  // namespace k720::profiles
