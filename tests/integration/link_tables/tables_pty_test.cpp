// The settings tables that the pages use, written and read back through the
// interpreter against the virtual register over a real pseudo-terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "sim/virtual_register.h"
#include "support/bytes.h"
#include "support/recording_feedback.h"
#include "support/sim_register.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

// A connected register of one type whose lines are written in UTF-8.
class Register : public SimRegister<> {
 public:
  using SimRegister::SimRegister;

  // A UTF-8 line; the reply comes back in cp1251.
  std::string Run(const std::string& line) { return SimRegister::Run(Cp(line)); }
  // The reply's fields after the result code, which must be 0.
  std::vector<std::string> Fields(const std::string& line) {
    // The checks here do not stop the test, and a failed command may return fewer fields than
    // expected. Callers therefore assert the size before they index the result.
    std::vector<std::string> f = base::SplitFields(";", Run(line));
    EXPECT_FALSE(f.empty()) << line;
    EXPECT_EQ(code, 0) << line << " -> " << base::Cp1251ToUtf8(reply());
    // The guard matters because erasing from an empty vector is undefined.
    if (!f.empty()) f.erase(f.begin());
    return f;
  }
  // For commands that answer with the code alone: any extra field in the reply is a failure too.
  void Ok(const std::string& line) {
    EXPECT_EQ(Run(line), "0;") << line;
    EXPECT_EQ(code, 0) << line;
  }
};

// Each test gets its own register, built in SetUp, so settings written by one test are not there
// for the next. Tests reach it through r and branch on type() where the models differ.
class Tables : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    r = std::make_unique<Register>(GetParam());
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use r without
    // checking the port again.
    ASSERT_TRUE(r->opened);
  }
  int type() const { return GetParam(); }
  std::unique_ptr<Register> r;
};

INSTANTIATE_TEST_SUITE_P(Types, Tables, ::testing::Values(1, 2, 7, 9, 10),
                         [](const auto& i) { return "type" + std::to_string(i.param); });

TEST_P(Tables, ModelNameAndVersion) {
  std::vector<std::string> f = r->Fields("read_table;0;1;");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0], link::ModelTableName(type()));
  f = r->Fields("read_table;35;1;");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_FALSE(f[0].empty());
}

TEST_P(Tables, DepartmentNamesReadBackWithTheirSemicolons) {
  // ";" travels escaped on the line and comes back as "##".
  r->Ok("write_table;1;1;Молоко\\;кефір;");
  r->Ok("write_table;1;2;Їжа ґуральня є;");
  r->Ok("write_table;1;64;Останній відділ номер 64 і ще;");  // cut to 24 bytes
  // A row number one past the last reads the whole table: 65 returns all 64 departments. The other
  // tables below are read the same way.
  std::vector<std::string> f = r->Fields("read_table;1;65");
  ASSERT_EQ(f.size(), 64u);
  EXPECT_EQ(f[0], Cp("Молоко##кефір"));
  // The escape is undone by the reader: replacing "##" with ";" restores the name as it was typed.
  EXPECT_EQ(base::ReplaceAll(f[0], "##", ";"), Cp("Молоко;кефір"));
  EXPECT_EQ(f[1], Cp("Їжа ґуральня є"));
  // In cp1251 each letter is one byte, so the 24 bytes end right after "64" and the rest of the
  // name is dropped.
  EXPECT_EQ(f[63], Cp("Останній відділ номер 64"));
  // One row alone reads the same.
  EXPECT_EQ(r->Fields("read_table;1;2;"), std::vector<std::string>{Cp("Їжа ґуральня є")});
  // Out of range goes nowhere.
  size_t before = r->Received().size();
  // The row is checked before anything is sent: the reply is 302 and the count of received
  // commands must not move.
  EXPECT_EQ(r->Run("write_table;1;65;x;"), "302;");
  EXPECT_EQ(r->Received().size(), before);
}

TEST_P(Tables, CashiersAndTheirPasswords) {
  // The number of cashiers depends on the model, so the loop fills just the rows that exist and n
  // + 1 reads them all back.
  const int n = link::CashierCount(type());
  for (int k = 1; k <= n; ++k) {
    r->Ok("write_table;3;" + std::to_string(k) + ";Касир №" + std::to_string(k) + ";");
    // Each row gets a password of its own, 1001 for the first, so rows returned in the wrong order
    // would be noticed.
    r->Ok("write_table;2;" + std::to_string(k) + ";" + std::to_string(1000 + k) + ";");
  }
  std::vector<std::string> names = r->Fields("read_table;3;" + std::to_string(n + 1) + ";");
  std::vector<std::string> pwds = r->Fields("read_table;2;" + std::to_string(n + 1) + ";");
  ASSERT_EQ(names.size(), static_cast<size_t>(n));
  ASSERT_EQ(pwds.size(), static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ(names[k - 1], Cp("Касир №" + std::to_string(k)));
    EXPECT_EQ(pwds[k - 1], std::to_string(1000 + k));
  }
  r->Ok("write_table;4;1;" + std::to_string(n) + ";");
  EXPECT_EQ(r->Run("read_table;4;1;"), "0;" + std::to_string(n));
  // The named command and table 4 reach the same setting: what it stores is read back through the
  // table.
  r->Ok("set_cashiers_number;3;");
  EXPECT_EQ(r->Run("read_table;4;1;"), "0;3");
}

TEST_P(Tables, PasswordsDiscountAndSurcharge) {
  r->Ok("write_table;5;1;4321");
  r->Ok("write_table;33;1;987654");
  EXPECT_EQ(r->Fields("read_table;5;1"), std::vector<std::string>{"4321"});
  EXPECT_EQ(r->Fields("read_table;33;1"), std::vector<std::string>{"987654"});
  // Row 3 writes both values in one go and row -1 reads both. The two values differ in each table,
  // so a swap would fail.
  r->Ok("write_table;6;3;150;275;");
  r->Ok("write_table;7;3;1;0;");
  EXPECT_EQ(r->Fields("read_table;6;-1"), (std::vector<std::string>{"150", "275"}));
  EXPECT_EQ(r->Fields("read_table;7;-1"), (std::vector<std::string>{"1", "0"}));
}

TEST_P(Tables, HeaderLines) {
  for (int i = 1; i <= 12; ++i) {
    // Two lines are special: 7 is a single space, which must read back as empty, and 3 carries an
    // escaped semicolon, which must read back as "##".
    std::string text = i == 7 ? " " : "Рядок " + std::to_string(i) + (i == 3 ? "\\; ТОВ" : "");
    r->Ok("set_header;" + std::to_string(i) + ";" + text + ";" + std::to_string(i % 4) + ";" +
          std::to_string(i % 2) + ";");
  }
  std::vector<std::string> f = r->Fields("get_header;");
  // Twelve lines of three fields each: the text and the two numbers written with it.
  ASSERT_EQ(f.size(), 36u);
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    std::string want = i == 7 ? "" : "Рядок " + std::to_string(i) + (i == 3 ? "## ТОВ" : "");
    EXPECT_EQ(f[3 * i - 3], Cp(want));
    EXPECT_EQ(f[3 * i - 2], std::to_string(i % 4));
    EXPECT_EQ(f[3 * i - 1], std::to_string(i % 2));
  }
  // The same line through read_table.
  EXPECT_EQ(r->Fields("read_table;8;3;"),
            (std::vector<std::string>{Cp("Рядок 3## ТОВ"), "3", "1"}));
}

TEST_P(Tables, PaymentTypes) {
  r->Ok("write_table;9;1;ГОТІВКА;1;1;1;1;1;1;");
  r->Ok("write_table;9;5;Сертифікат\\;подарунок;1;0;0;1;3;2;");
  r->Ok("write_table;38;1;1;");
  std::vector<std::string> f = r->Fields("read_table;9;9");
  // Eight payment types of seven fields each, read with row 9, one past the last.
  ASSERT_EQ(f.size(), 8u * 7);
  EXPECT_EQ(std::vector<std::string>(f.begin(), f.begin() + 7),
            (std::vector<std::string>{Cp("ГОТІВКА"), "1", "1", "1", "1", "1", "1"}));
  // Type 5 starts at (5 - 1) * 7 = 28. Its name is cut to 16 bytes with the semicolon counted as
  // one; the "##" that stands for it in the reply does not use up the limit.
  EXPECT_EQ(std::vector<std::string>(f.begin() + 28, f.begin() + 35),
            (std::vector<std::string>{Cp("Сертифікат##подар"), "1", "0", "0", "1", "3", "2"}));
  EXPECT_EQ(r->Fields("read_table;38;1;"), std::vector<std::string>{"1"});
}

TEST_P(Tables, BottomMessagesTheirFontsAndTheActiveOne) {
  const std::string a = "Дякуємо за покупку!";
  const std::string b = "Приходьте ще";
  // A message is two lines of 32 bytes. The first is converted to cp1251 before padding, because
  // in UTF-8 its Cyrillic letters take two bytes each and the second line would start too early.
  // Here 19 bytes get 13 spaces.
  std::string both = Cp(a);
  both.resize(32, ' ');
  both += Cp(b);
  for (int i = 1; i <= 10; ++i) {
    // Message 1 goes back to UTF-8 because Run converts every line to cp1251 itself. Message 2 has
    // only spaces in front of its second line, and these must survive the trip for the text to
    // stay in place.
    std::string msg = i == 1   ? base::Cp1251ToUtf8(both)
                      : i == 2 ? std::string(32, ' ') + b
                               : "Повідомлення " + std::to_string(i);
    r->Ok("write_table;10;" + std::to_string(i) + ";" + msg + ";");
    r->Ok("write_table;12;" + std::to_string(i) + ";" + std::to_string(i % 4) + ";");
  }
  // The last message is chosen, so the active number is seen to take two digits.
  r->Ok("write_table;11;1;10;");
  std::vector<std::string> m = r->Fields("read_table;10;11");
  ASSERT_EQ(m.size(), 10u);
  EXPECT_EQ(m[0], both);
  EXPECT_EQ(m[1], std::string(32, ' ') + Cp(b));  // line A stays empty
  EXPECT_EQ(m[9], Cp("Повідомлення 10"));
  std::vector<std::string> fonts = r->Fields("read_table;12;11");
  ASSERT_EQ(fonts.size(), 10u);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(fonts[i - 1], std::to_string(i % 4)) << i;
  EXPECT_EQ(r->Fields("read_table;11;1;"), std::vector<std::string>{"10"});
}

TEST_P(Tables, ReceiptOptionsAndDefaultComment) {
  r->Ok("write_table;14;1;7;");
  r->Ok("write_table;44;1;12345.67;");
  r->Ok("write_table;18;1;1;");
  const bool is_long = link::IsLongFamily(type());
  // The same step uses a different address per family: row 2 of table 18 in the long one, row 1 of
  // table 19 in the others. The read below must pick the same one.
  r->Ok(is_long ? "write_table;18;2;1;" : "write_table;19;1;1;");
  EXPECT_EQ(r->Fields("read_table;14;1"), std::vector<std::string>{"7"});
  EXPECT_EQ(r->Fields("read_table;44;1"), std::vector<std::string>{"12345.67"});
  EXPECT_EQ(r->Fields("read_table;18;1"), std::vector<std::string>{"1"});
  EXPECT_EQ(r->Fields(is_long ? "read_table;18;2;" : "read_table;19;1;"),
            std::vector<std::string>{"1"});

  // 56 bytes are kept; 40 come back.
  const std::string comment = "Коментар за замовчуванням: дякуємо, що ви з нами сьогодні";
  r->Ok("write_table;29;1;" + comment + ";");
  std::vector<std::string> f = r->Fields("read_table;29;1");
  ASSERT_EQ(f.size(), 1u);
  // The expected text is cut after conversion, since the limit counts cp1251 bytes. Trim applies
  // to both ends, so a cut that fell on a space would still compare equal.
  EXPECT_EQ(f[0], base::Trim(Cp(comment).substr(0, 40)));
  r->Ok("write_table;34;1;1;");
  EXPECT_EQ(r->Fields("read_table;34;1"), std::vector<std::string>{"1"});
}

TEST_P(Tables, DatabaseParameters) {
  // This table is written with row 0 but read with row 1.
  r->Ok("write_table;15;0;1;");
  EXPECT_EQ(r->Fields("read_table;15;1"), std::vector<std::string>{"1"});
  r->Ok("write_table;26;1;100;250;");
  EXPECT_EQ(r->Fields("read_table;26;1"), (std::vector<std::string>{"100", "250"}));
}

TEST_P(Tables, FiscalMemoryOfAFreshRegister) {
  std::vector<std::string> board = r->Fields("read_fm_table;0;1");
  // The long family returns one field more, here and in get_serial_num. The third field has 12
  // characters on all types, and the personalisation test relies on that width.
  ASSERT_EQ(board.size(), link::IsLongFamily(type()) ? 4u : 3u);
  EXPECT_EQ(board[2].size(), 12u);
  std::vector<std::string> serial = r->Fields("get_serial_num;");
  EXPECT_EQ(serial.size(), link::IsLongFamily(type()) ? 4u : 3u);
  std::vector<std::string> reg = r->Fields("read_fm_table;1;-1");
  ASSERT_EQ(reg.size(), 5u);
  EXPECT_EQ(reg[3].substr(0, 3), Cp("ПН "));
  std::vector<std::string> taxes = r->Fields("read_fm_table;2;-1;");
  // Five leading fields, then three per group: 5 + 6 * 3 = 23 in the long family, 5 + 5 * 3 = 20
  // otherwise.
  EXPECT_EQ(taxes.size(), link::IsLongFamily(type()) ? 5u + 6 * 3 : 5u + 5 * 3);
  // No daily report yet: the code alone, and no file.
  EXPECT_EQ(r->Run("read_fm_table;3;2560;;"), "0;");
  // The default file name is built from the table number and the requested row. With nothing to
  // store, not even an empty file may appear.
  EXPECT_FALSE(base::FileExists(r->File("FMTbl3_2560.bin")));
  // Among the tested types only type 2 has table 5. The others answer 307 with an explanation in
  // cp1251.
  if (type() == 2)
    EXPECT_EQ(r->Fields("read_fm_table;5;1;").size(), 5u);
  else
    EXPECT_EQ(r->Run("read_fm_table;5;1;"), Cp("307;Не підтримується"));
}

TEST_P(Tables, PersonalisationTakesItsPiecesFromTheFiscalMemory) {
  // Both tables are read before mk_pers, so that the last command the register receives is the
  // personalisation itself and not one of these reads.
  std::vector<std::string> reg = r->Fields("read_fm_table;1;-1");
  std::vector<std::string> board = r->Fields("read_fm_table;0;-1");
  ASSERT_EQ(reg.size(), 5u);
  ASSERT_GE(board.size(), 3u);
  EXPECT_EQ(r->Run("mk_pers;PERS000001;Магазин;"), "0;");
  std::vector<std::string> got = r->Received();
  ASSERT_FALSE(got.empty());
  const std::string& au = got.back();
  // The 70 bytes hold "AU" and the ten-character number up to 12, reg[4] from 12 to 21, board[2]
  // from 22 to 33 and the name from 38. Bytes 34 to 37 are not checked here.
  ASSERT_EQ(au.size(), 70u);
  EXPECT_EQ(au.substr(0, 12), "AUPERS000001");
  EXPECT_EQ(au.substr(12, 10), reg[4]);
  EXPECT_EQ(au.substr(22, 12), board[2]);
  EXPECT_EQ(au.substr(38, 7), Cp("Магазин"));
  // The register keeps the new personalisation where the model has the table.
  if (type() == 2) {
    // Reading the table back shows that the number was stored, not merely received.
    std::vector<std::string> pers = r->Fields("read_fm_table;5;0;");
    ASSERT_EQ(pers.size(), 5u);
    EXPECT_EQ(pers[2], "PERS000001");
  }
}

}  // namespace
}  // namespace k720::test
