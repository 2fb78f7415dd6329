/*
 * Turns the records of four pages into page files and back through one set of templates. For each
 * data type, Page names the page and builds a list of accessors, where position i stands for line
 * i + 1 of the file and for entry i of PageFields. Values walks that list to collect the texts,
 * Make puts the header before them, encodes them and hands the result to Read, and Read passes
 * each line through LoadFieldValue into a copy of the record. The accessor list and the field list
 * must therefore keep the same length and order.
 */
#include "profiles/page_data.h"

#include <cstdio>
#include <functional>

#include "base/cp1251.h"
#include "base/text.h"
#include "link/args.h"
#include "profiles/page_file.h"
#include "profiles/profile_texts.h"
#include "settings/date_time_block.h"

namespace k720::profiles {

namespace {

// Returns a mutable reference so that one accessor serves both directions: Values reads through it
// and Read assigns through it.
template <class Data>
using Accessor = std::function<std::string&(Data&)>;

// Has no body here, so a data type without a specialisation below fails to compile instead of
// getting an empty page.
template <class Data>
struct Page;

template <>
struct Page<settings::ECRinfo> {
  static constexpr ProfilePage kPage = ProfilePage::kA;
  static std::vector<Accessor<settings::ECRinfo>> Make() {
    std::vector<Accessor<settings::ECRinfo>> a;
    // The index is captured by value because the accessor outlives the loop. The written return
    // type matters as well: without it the lambda would return a copy, not the field itself.
    for (int i = 0; i < settings::ECRinfo::kFieldCount; ++i)
      a.push_back([i](settings::ECRinfo& d) -> std::string& { return d.Field(i); });
    return a;
  }
};

template <>
struct Page<settings::infstatus> {
  static constexpr ProfilePage kPage = ProfilePage::kC;
  static std::vector<Accessor<settings::infstatus>> Make() {
    std::vector<Accessor<settings::infstatus>> a;
    for (int i = 0; i < settings::infstatus::kFieldCount; ++i)
      a.push_back([i](settings::infstatus& d) -> std::string& { return d.Field(i); });
    return a;
  }
};

template <>
struct Page<SettingsPageData> {
  static constexpr ProfilePage kPage = ProfilePage::kD;
  static std::vector<Accessor<SettingsPageData>> Make() {
    using D = SettingsPageData;
    std::vector<Accessor<D>> a = {
        [](D& d) -> std::string& { return d.pwd.srvpwd; },
        [](D& d) -> std::string& { return d.pwd.admpwd; },
        [](D& d) -> std::string& { return d.dattime.datestr; },
        [](D& d) -> std::string& { return d.dattime.timestr; },
        [](D& d) -> std::string& { return d.dattime.Srvdate; },
    };
    for (size_t r = 0; r < 8; ++r) {
      a.push_back([r](D& d) -> std::string& { return d.payments.row[r].Paymnt1; });
      a.push_back([r](D& d) -> std::string& { return d.payments.row[r].PayEnabled; });
      a.push_back([r](D& d) -> std::string& { return d.payments.row[r].RetEnabled; });
      a.push_back([r](D& d) -> std::string& { return d.payments.row[r].InEnabled; });
      a.push_back([r](D& d) -> std::string& { return d.payments.row[r].OutEnabled; });
      a.push_back([r](D& d) -> std::string& { return d.payments.row[r].factor; });
      a.push_back([r](D& d) -> std::string& { return d.payments.row[r].divider; });
    }
    a.push_back([](D& d) -> std::string& { return d.payments.combipay; });
    a.push_back([](D& d) -> std::string& { return d.discsurch.Surch; });
    a.push_back([](D& d) -> std::string& { return d.discsurch.Discnt; });
    a.push_back([](D& d) -> std::string& { return d.discsurch.SurchEnabled; });
    a.push_back([](D& d) -> std::string& { return d.discsurch.DiscntEnabled; });
    for (size_t r = 0; r < 32; ++r) {
      a.push_back([r](D& d) -> std::string& { return d.cashiersN.cashier[r].Cashr1; });
      a.push_back([r](D& d) -> std::string& { return d.cashiersN.cashier[r].pwd1; });
    }
    a.push_back([](D& d) -> std::string& { return d.cashiersN.CashrsNumEnbl; });
    for (size_t k = 0; k < 64; ++k)
      a.push_back([k](D& d) -> std::string& { return d.departm_rec.dept[k]; });
    for (size_t k = 0; k < 6; ++k) {
      a.push_back([k](D& d) -> std::string& { return d.vat.rate[k].vat; });
      a.push_back([k](D& d) -> std::string& { return d.vat.rate[k].tax; });
      a.push_back([k](D& d) -> std::string& { return d.vat.rate[k].addtaxname; });
    }
    a.push_back([](D& d) -> std::string& { return d.vat.cbvatincl; });
    a.push_back([](D& d) -> std::string& { return d.vat.cbaddtax; });
    a.push_back([](D& d) -> std::string& { return d.vat.cbalgaddtax; });
    a.push_back([](D& d) -> std::string& { return d.vat.daterecvat; });
    a.push_back([](D& d) -> std::string& { return d.vat.vatrecnum; });
    return a;
  }
};

template <>
struct Page<ReceiptPageData> {
  static constexpr ProfilePage kPage = ProfilePage::kE;
  static std::vector<Accessor<ReceiptPageData>> Make() {
    using D = ReceiptPageData;
    std::vector<Accessor<D>> a;
    for (size_t k = 0; k < 12; ++k) {
      a.push_back([k](D& d) -> std::string& { return d.rcpthead.line[k].HdMsg; });
      a.push_back([k](D& d) -> std::string& { return d.rcpthead.line[k].HdIndFnt; });
      a.push_back([k](D& d) -> std::string& { return d.rcpthead.line[k].HdPrntEnbl; });
    }
    for (size_t k = 0; k < 10; ++k) {
      a.push_back([k](D& d) -> std::string& { return d.rcptbottom.msg[k].EndmsgA; });
      a.push_back([k](D& d) -> std::string& { return d.rcptbottom.msg[k].EndmsgB; });
    }
    for (size_t k = 0; k < 10; ++k)
      a.push_back([k](D& d) -> std::string& { return d.rcptbottom.msg[k].Endmsgfnt; });
    a.push_back([](D& d) -> std::string& { return d.rcptbottom.ActMsg; });
    a.push_back([](D& d) -> std::string& { return d.rcptother.rcptinterval; });
    a.push_back([](D& d) -> std::string& { return d.rcptother.limitsumrcpt; });
    a.push_back([](D& d) -> std::string& { return d.rcptother.dsblcopy; });
    a.push_back([](D& d) -> std::string& { return d.rcptother.ECTsmfnt; });
    a.push_back([](D& d) -> std::string& { return d.rcptother.defcomment; });
    return a;
  }
};

template <class Data>
const std::vector<Accessor<Data>>& Accessors() {
  // Built once per data type, on the first call, and kept to the end of the program, so callers
  // can hold the reference.
  static const std::vector<Accessor<Data>> a = Page<Data>::Make();
  return a;
}

bool IsCheck(FieldKind k) {
  return k == FieldKind::kCheckOne || k == FieldKind::kCheckNotZero;
}

template <class Data>
std::vector<std::string> Values(const Data& data) {
  const std::vector<FieldSpec>& fields = PageFields(Page<Data>::kPage);
  // Accessors need a non-const record, so they run on a copy of the caller's const data.
  Data copy = data;
  std::vector<std::string> out;
  const auto& acc = Accessors<Data>();
  for (size_t i = 0; i < acc.size(); ++i) {
    const std::string& v = acc[i](copy);
    // Check box values go through Flag; all others go out as they stand, even out of range. Make
    // catches those by reading the result back.
    out.push_back(IsCheck(fields[i].kind) ? settings::Flag(v) : v);
  }
  return out;
}

template <class Data>
bool Read(std::string_view image, Data& data, std::string& error) {
  constexpr ProfilePage page = Page<Data>::kPage;
  const std::vector<FieldSpec>& fields = PageFields(page);
  std::vector<std::string> lines;
  if (!DecodePageText(image, lines)) {
    error = std::string(PageEntryName(page)) + ": " + ProfileString(ProfileText::kBadEncoding);
    return false;
  }
  // The extra one is the header at lines[0], which shifts field i to lines[i + 1].
  if (lines.size() < fields.size() + 1) {
    const size_t missing = lines.empty() ? 1 : lines.size();
    error = std::string(PageEntryName(page)) + ": " + ProfileString(ProfileText::kTooFewLines) +
            std::to_string(missing) + " (" + fields[missing - 1].name + ")";
    return false;
  }
  // Every value is checked into a copy; the data change only when all pass.
  Data next = data;
  const auto& acc = Accessors<Data>();
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string value, why;
    if (!LoadFieldValue(fields[i], lines[i + 1], value, why)) {
      error = LinePrefix(page, i + 1) + why;
      return false;
    }
    // Still only the copy. Record members that have no line in the file keep the value they had in
    // data.
    acc[i](next) = std::move(value);
  }
  data = std::move(next);
  return true;
}

template <class Data>
bool Make(const Data& data, std::string& image, std::string& error) {
  constexpr ProfilePage page = Page<Data>::kPage;
  std::vector<std::string> lines = Values(data);
  // With the header at index 0, an index into lines equals the line number, so bad goes to
  // LinePrefix unchanged.
  lines.insert(lines.begin(), PageHeader(page));
  size_t bad = 0;
  std::string out;
  if (!EncodePageText(lines, out, bad)) {
    error = LinePrefix(page, bad) + ProfileString(ProfileText::kLineBreak);
    return false;
  }
  // What is saved must load back: the file is read as a load would read it.
  Data check = data;
  // This applies the checks that Values leaves out: a FixSurch of 10000 is refused here because
  // its range ends at 9999, and Read has already filled in error. The image is assigned only after
  // this step, so a failure leaves the caller's image alone.
  if (!Read(out, check, error)) return false;
  image = std::move(out);
  return true;
}

}  // namespace

std::string LinePrefix(ProfilePage page, size_t line) {
  const std::vector<FieldSpec>& fields = PageFields(page);
  std::string s = std::string(PageEntryName(page)) + ", " + ProfileString(ProfileText::kLine) +
                  " " + std::to_string(line);
  if (line >= 1 && line <= fields.size()) s += " (" + fields[line - 1].name + ")";
  return s + ": ";
}

// Converts to cp1251 first, then checks by kind and stores the form the record keeps. The output
// value is written only on success.
bool LoadFieldValue(const FieldSpec& field, std::string_view utf8, std::string& value,
                    std::string& why) {
  std::string cp;
  char32_t bad = 0;
  if (!LineToCp1251(utf8, cp, &bad)) {
    // cp1251 cannot show the character itself, so its code point is named.
    char code[16] = "";
    // Pads to at least four hex digits: 0xE9 gives U+00E9, 0x1F600 gives U+1F600. If no character
    // was reported, the code stays empty.
    if (bad) std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
    why = ProfileString(ProfileText::kNotCp1251) + code;
    return false;
  }
  switch (field.kind) {
    case FieldKind::kText:
    case FieldKind::kPassword:
      value = std::move(cp);
      return true;
    // Both check kinds compare the exact text. Only "1" sets this one, while anything except "0"
    // sets the next, an empty line included.
    case FieldKind::kCheckOne:
      value = settings::Bit(cp == "1");
      return true;
    case FieldKind::kCheckNotZero:
      value = settings::Bit(cp != "0");
      return true;
    case FieldKind::kList:
    case FieldKind::kSpin: {
      int32_t v;
      if (!link::args::ToInt(base::Trim(cp), v)) {
        why = ProfileString(ProfileText::kNotNumber) + cp;
        return false;
      }
      // Both ends are allowed: with 1 to 32, the values 1 and 32 pass and 0 and 33 are refused.
      // The number is then written back from v, not copied from the line.
      if (v < field.min || v > field.max) {
        why = ProfileString(ProfileText::kOutOfRange) + std::to_string(field.min) + " .. " +
              std::to_string(field.max) + ": " + cp;
        return false;
      }
      value = std::to_string(v);
      return true;
    }
    // Dates, like times below, are parsed and formatted again, so the record gets the formatter's
    // spelling and not the one in the file.
    case FieldKind::kDate: {
      int d, m, y;
      if (!settings::DateTimeBlock::ParseDate(cp, d, m, y)) {
        why = ProfileString(ProfileText::kNotDate) + cp;
        return false;
      }
      value = link::args::FormatDate(d, m, y);
      return true;
    }
    case FieldKind::kTime: {
      int h, m, s;
      if (!settings::DateTimeBlock::ParseTime(cp, h, m, s)) {
        why = ProfileString(ProfileText::kNotTime) + cp;
        return false;
      }
      value = link::args::FormatTime(h, m, s);
      return true;
    }
  }
  return false;
}

// The overloads from here on only select the template instance by record type; a new page type
// needs a Page specialisation and one overload in each of the three groups.
std::vector<std::string> PageValues(const settings::ECRinfo& d) {
  return Values(d);
}
std::vector<std::string> PageValues(const settings::infstatus& d) {
  return Values(d);
}
std::vector<std::string> PageValues(const SettingsPageData& d) {
  return Values(d);
}
std::vector<std::string> PageValues(const ReceiptPageData& d) {
  return Values(d);
}

bool MakePageFile(const settings::ECRinfo& d, std::string& image, std::string& error) {
  return Make(d, image, error);
}
bool MakePageFile(const settings::infstatus& d, std::string& image, std::string& error) {
  return Make(d, image, error);
}
bool MakePageFile(const SettingsPageData& d, std::string& image, std::string& error) {
  return Make(d, image, error);
}
bool MakePageFile(const ReceiptPageData& d, std::string& image, std::string& error) {
  return Make(d, image, error);
}

bool ReadPageFile(std::string_view image, settings::ECRinfo& d, std::string& error) {
  return Read(image, d, error);
}
bool ReadPageFile(std::string_view image, settings::infstatus& d, std::string& error) {
  return Read(image, d, error);
}
bool ReadPageFile(std::string_view image, SettingsPageData& d, std::string& error) {
  return Read(image, d, error);
}
bool ReadPageFile(std::string_view image, ReceiptPageData& d, std::string& error) {
  return Read(image, d, error);
}

}  // namespace k720::profiles
