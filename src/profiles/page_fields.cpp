#include "profiles/page_fields.h"

#include "settings/ecr_info.h"
#include "settings/ecr_status.h"
#include "settings/payments_block.h"

namespace k720::profiles {

namespace {

// Joins name, number and tail: "Endmsg", 3 and "A" give "Endmsg3A".
std::string N(const char* base, int k, const char* tail = "") {
  return base + std::to_string(k) + tail;
}
// Row 1, column 2 of StringGrid3 becomes "StringGrid3[1,2]".
std::string Cell(const char* grid, int row, int col) {
  return std::string(grid) + "[" + std::to_string(row) + "," + std::to_string(col) + "]";
}

std::vector<FieldSpec> PageA() {
  std::vector<FieldSpec> f;
  for (int i = 0; i < settings::ECRinfo::kFieldCount; ++i)
    f.push_back({settings::ECRinfo::Control(i)});
  return f;
}

std::vector<FieldSpec> PageC() {
  std::vector<FieldSpec> f;
  for (int i = 0; i < settings::infstatus::kFieldCount; ++i)
    f.push_back({settings::infstatus::Control(i),
                 settings::infstatus::IsCheck(i) ? FieldKind::kCheckOne : FieldKind::kText});
  return f;
}

std::vector<FieldSpec> PageD() {
  using K = FieldKind;
  std::vector<FieldSpec> f = {{"srvpwd", K::kPassword},
                              {"admpwd", K::kPassword},
                              {"DateTimePicker1", K::kDate},
                              {"DateTimePicker3", K::kTime},
                              {"SrvDate"}};
  // Seven entries per row, in the order of the row accessors for page D, which expect 8 rows. A
  // different row count here would shift everything from cb_combipay on.
  for (const settings::PaymentsBlock::RowNames& r : settings::PaymentsBlock::kRowNames) {
    f.push_back({r.name});
    for (const char* c : {r.pay, r.refund, r.in, r.out}) f.push_back({c, K::kCheckOne});
    f.push_back({r.factor});
    f.push_back({r.divider});
  }
  f.push_back({"cb_combipay", K::kCheckOne});
  f.push_back({"FixSurch", K::kSpin, 0, 9999});
  f.push_back({"FixDiscnt", K::kSpin, 0, 9999});
  f.push_back({"cb_Surch", K::kCheckNotZero});
  f.push_back({"cb_dicnt", K::kCheckNotZero});
  for (int r = 1; r <= 32; ++r) {
    f.push_back({Cell("StringGrid3", r, 1)});
    f.push_back({Cell("StringGrid3", r, 2), K::kPassword});
  }
  f.push_back({"SpinEdit8", K::kSpin, 1, 32});
  for (int r = 1; r <= 64; ++r) f.push_back({Cell("StringGrid2", r, 1)});
  for (int k = 1; k <= 6; ++k) {
    f.push_back({N("vat", k)});
    f.push_back({N("tax", k)});
    f.push_back({N("addtaxname", k)});
  }
  for (const char* c : {"cbvatincl", "cbaddtax", "cbalgaddtax"}) f.push_back({c, K::kCheckNotZero});
  f.push_back({"daterecvat"});
  f.push_back({"vatrecnum"});
  return f;
}

std::vector<FieldSpec> PageE() {
  using K = FieldKind;
  std::vector<FieldSpec> f;
  for (int k = 1; k <= 12; ++k) {
    f.push_back({N("HdMsg", k)});
    // The first name is spelled with a small h, unlike the other eleven. These names appear in
    // error messages.
    f.push_back({k == 1 ? std::string("ComboBoxhd1") : N("ComboBoxHd", k), K::kList, -1, 3});
    f.push_back({N("cb_hd", k), K::kCheckNotZero});
  }
  for (int k = 1; k <= 10; ++k) {
    f.push_back({N("Endmsg", k, "A")});
    f.push_back({N("Endmsg", k, "B")});
  }
  for (int k = 1; k <= 10; ++k) f.push_back({N("cb_fnt", k), K::kList, -1, 3});
  f.push_back({"ComboBox4", K::kList, -1, 10});
  f.push_back({"rcptinterval"});
  f.push_back({"limitsumrcpt"});
  f.push_back({"dsblcopy", K::kCheckNotZero});
  f.push_back({"ECTsmfnt", K::kCheckNotZero});
  f.push_back({"defcomment"});
  return f;
}

}  // namespace

char PageLetter(ProfilePage page) {
  // Relies on the enumerators running from 0 without gaps: kD is 3 and gives 'D'. PageFromLetter
  // needs the same.
  return static_cast<char>('A' + static_cast<int>(page));
}

std::optional<ProfilePage> PageFromLetter(char letter) {
  // Small letters are raised first, so 'd' and 'D' both give kD, while 'F' gives nullopt.
  if (letter >= 'a' && letter <= 'e') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'E') return std::nullopt;
  return static_cast<ProfilePage>(letter - 'A');
}

const char* PageEntryName(ProfilePage page) {
  switch (page) {
    case ProfilePage::kA:
      return "PgA.prf";
    case ProfilePage::kB:
      return "goods.cds";
    case ProfilePage::kC:
      return "PgC.prf";
    case ProfilePage::kD:
      return "PgD.prf";
    case ProfilePage::kE:
      return "PgE.prf";
  }
  return "";
}

const char* PageHeader(ProfilePage page) {
  switch (page) {
    case ProfilePage::kA:
      return "Page A; Info about ECR;";
    case ProfilePage::kC:
      return "Page C; Status info";
    case ProfilePage::kD:
      return "Page D; Setting;";
    case ProfilePage::kE:
      return "Page E;Receipt parameters;";
    case ProfilePage::kB:
      break;
  }
  return "";
}

const std::vector<FieldSpec>& PageFields(ProfilePage page) {
  // All lists are built on the first call and live to the end of the program. The empty one is
  // static too, so the reference returned for kB stays valid.
  static const std::vector<FieldSpec> a = PageA(), c = PageC(), d = PageD(), e = PageE(), none;
  switch (page) {
    case ProfilePage::kA:
      return a;
    case ProfilePage::kC:
      return c;
    case ProfilePage::kD:
      return d;
    case ProfilePage::kE:
      return e;
    case ProfilePage::kB:
      break;
  }
  return none;
}

int PageLineCount(ProfilePage page) {
  const size_t n = PageFields(page).size();
  // The header adds one: 72 fields on page E make 73 lines. A page without fields reports 0, not
  // 1.
  return n == 0 ? 0 : static_cast<int>(n) + 1;
}

}  // namespace k720::profiles
