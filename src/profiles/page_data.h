#pragma once
// What the page files of pages A, C, D and E hold, as the records of the
// blocks they mirror, and the page files made of them and read back into them.
// Texts are cp1251, as in the records; messages are cp1251 and name the line.
#include <string>
#include <string_view>
#include <vector>

#include "profiles/page_fields.h"
#include "settings/ecr_info.h"
#include "settings/ecr_status.h"
#include "settings/settings_records.h"

namespace k720::profiles {

// Page D: the settings page's blocks.
struct SettingsPageData {
  settings::PasswordsRecord pwd;
  settings::DateTimeRecord dattime;
  settings::PaymentsRecord payments;
  settings::DiscSurchRecord discsurch;
  settings::CashiersRecord cashiersN;
  settings::DepartmentsRecord departm_rec;
  settings::VatRecord vat;
  bool operator==(const SettingsPageData&) const = default;
};

// Page E: the receipt page's blocks. The comment block's switch (table 34) is
// no line of the page file.
struct ReceiptPageData {
  settings::HeaderRecord rcpthead;
  settings::BottomRecord rcptbottom;
  settings::OtherRecord rcptother;
  bool operator==(const ReceiptPageData&) const = default;
};

// Lines 1..N of the page file (line 0, the header, is not among them).
std::vector<std::string> PageValues(const settings::ECRinfo& data);
std::vector<std::string> PageValues(const settings::infstatus& data);
std::vector<std::string> PageValues(const SettingsPageData& data);
std::vector<std::string> PageValues(const ReceiptPageData& data);

// The page file of the data. False with the message when a value could not be
// loaded back (a line break in a text, a spin value out of range, ...).
bool MakePageFile(const settings::ECRinfo& data, std::string& image, std::string& error);
bool MakePageFile(const settings::infstatus& data, std::string& image, std::string& error);
bool MakePageFile(const SettingsPageData& data, std::string& image, std::string& error);
bool MakePageFile(const ReceiptPageData& data, std::string& image, std::string& error);

// Reads a page file into the data. Every line is checked before any value is
// taken: on a fault the data stay exactly as they were and the message names
// the line. Lines after the page's last one are ignored.
bool ReadPageFile(std::string_view image, settings::ECRinfo& data, std::string& error);
bool ReadPageFile(std::string_view image, settings::infstatus& data, std::string& error);
bool ReadPageFile(std::string_view image, SettingsPageData& data, std::string& error);
bool ReadPageFile(std::string_view image, ReceiptPageData& data, std::string& error);

// A decoded line (UTF-8) as the control of `field` takes it, in cp1251; false
// with the reason (cp1251) when it cannot take it.
bool LoadFieldValue(const FieldSpec& field, std::string_view utf8, std::string& value,
                    std::string& why);
// "PgD.prf, рядок 63 (FixSurch): " in cp1251.
std::string LinePrefix(ProfilePage page, size_t line);

}  // namespace k720::profiles
