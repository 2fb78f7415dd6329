#pragma once
// The pages a profile keeps and what each line of a page file holds: the
// control's name and the kind of value it takes.
#include <optional>
#include <string>
#include <vector>

namespace k720::profiles {

enum class ProfilePage { kA, kB, kC, kD, kE };
inline constexpr ProfilePage kAllPages[] = {ProfilePage::kA, ProfilePage::kB, ProfilePage::kC,
                                            ProfilePage::kD, ProfilePage::kE};

enum class FieldKind {
  kText,
  kPassword,      // a text shown masked
  kCheckOne,      // a check box ticked when the line is "1"
  kCheckNotZero,  // a check box ticked unless the line is "0"
  kList,          // an item index, min..max (-1: none chosen)
  kSpin,          // a spin value, min..max
  kDate,          // dd.mm.yyyy
  kTime,          // hh:mm:ss
};

struct FieldSpec {
  std::string name;  // the control, e.g. "Paymnt1", "StringGrid3[5,2]"
  FieldKind kind = FieldKind::kText;
  int min = 0;
  int max = 0;
};

char PageLetter(ProfilePage page);
// 'A'..'E' in either case.
std::optional<ProfilePage> PageFromLetter(char letter);
// "PgA.prf" .. "PgE.prf"; "goods.cds" for page B.
const char* PageEntryName(ProfilePage page);
// Line 0 of the page file.
const char* PageHeader(ProfilePage page);
// What lines 1..N hold (element 0 is line 1); empty for page B.
const std::vector<FieldSpec>& PageFields(ProfilePage page);
// Lines of the page file, line 0 included: 17, 20, 219, 73; 0 for page B.
int PageLineCount(ProfilePage page);

}  // namespace k720::profiles
