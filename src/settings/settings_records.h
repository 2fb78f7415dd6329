#pragma once
// The mirror records of the settings and receipt blocks: what each block shows,
// as text (cp1251), the flags as "1"/"0". The blocks read into them and write
// from them; the widgets and the profiles fill and take them.
#include <array>
#include <string>

namespace k720::settings {

// A flag as the records and command lines write it.
inline std::string Bit(bool on) {
  return on ? std::string("1") : std::string("0");
}
// Only "1" is set.
inline std::string Flag(const std::string& s) {
  return Bit(s == "1");
}

// Date and time block: dattime.
struct DateTimeRecord {
  std::string datestr;  // dd.mm.yyyy
  std::string timestr;  // hh:mm:ss
  std::string Srvdate;  // the service date as read, "-" for none
  bool operator==(const DateTimeRecord&) const = default;
};

// Discount and surcharge block: discsurch (hundredths of a percent).
struct DiscSurchRecord {
  std::string Surch = "0";
  std::string SurchEnabled = "0";
  std::string Discnt = "0";
  std::string DiscntEnabled = "0";
  bool operator==(const DiscSurchRecord&) const = default;
};

// Passwords block: table 5 (senior cashier) and table 33 (administrator).
struct PasswordsRecord {
  std::string srvpwd;
  std::string admpwd;
  bool operator==(const PasswordsRecord&) const = default;
};

struct OneCashier {
  std::string Cashr1;  // name
  std::string pwd1;    // password, decimal
  bool operator==(const OneCashier&) const = default;
};

// Cashiers block: cashiersN.
struct CashiersRecord {
  std::array<OneCashier, 32> cashier;
  std::string CashrsNumEnbl = "1";  // cashiers allowed to work
  bool operator==(const CashiersRecord&) const = default;
};

// Departments block: departm_rec.
struct DepartmentsRecord {
  std::array<std::string, 64> dept;
  bool operator==(const DepartmentsRecord&) const = default;
};

struct OnePayment {
  std::string Paymnt1;  // name
  std::string PayEnabled = "0";
  std::string RetEnabled = "0";
  std::string InEnabled = "0";
  std::string OutEnabled = "0";
  std::string factor = "1";
  std::string divider = "1";
  bool operator==(const OnePayment&) const = default;
};

// Payment types block: payments. Rows in table order: cash, check, credit,
// user0 .. user4.
struct PaymentsRecord {
  enum Row { cash, check, credit, user0, user1, user2, user3, user4 };
  std::array<OnePayment, 8> row;
  std::string combipay = "0";
  bool operator==(const PaymentsRecord&) const = default;
};

struct VatRate {
  std::string vat;         // VAT rate, decimal comma
  std::string tax;         // levy rate, decimal comma
  std::string addtaxname;  // levy name
  bool operator==(const VatRate&) const = default;
};

// VAT block: the tax record in force.
struct VatRecord {
  std::string vatrecnum;
  std::string daterecvat;
  std::string cbvatincl = "0";
  std::string cbaddtax = "0";
  std::string cbalgaddtax = "0";
  std::array<VatRate, 6> rate;
  bool row6 = false;  // the sixth rate exists (types 7-11)
  bool operator==(const VatRecord&) const = default;
};

struct HeaderLine {
  std::string HdMsg;
  std::string HdIndFnt = "0";  // font row 0..3
  std::string HdPrntEnbl = "0";
  bool operator==(const HeaderLine&) const = default;
};

// Header block: rcpthead.
struct HeaderRecord {
  std::array<HeaderLine, 12> line;
  bool operator==(const HeaderRecord&) const = default;
};

struct BottomMessage {
  std::string EndmsgA;  // first line, up to 32 characters
  std::string EndmsgB;  // second line
  std::string Endmsgfnt = "0";
  bool operator==(const BottomMessage&) const = default;
};

// Closing messages block: rcptbottom. ActMsg is the row of the list: 0..9 for
// messages 1..10, 10 for "-" (none).
struct BottomRecord {
  std::array<BottomMessage, 10> msg;
  std::string ActMsg = "10";
  bool operator==(const BottomRecord&) const = default;
};

// Other properties and comment blocks: rcptother. enblcominout is the comment
// block's switch, kept beside its text.
struct OtherRecord {
  std::string rcptinterval;
  std::string limitsumrcpt;
  std::string dsblcopy = "0";
  std::string ECTsmfnt = "0";
  std::string defcomment;
  std::string enblcominout = "0";
  bool operator==(const OtherRecord&) const = default;
};

}  // namespace k720::settings
