// k720-cli report: the kind of file from its name, the grid's lines on stdout,
// the reader's message and the exit status of a refusal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "cli/report_command.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"
#include "support/bytes.h"

namespace k720::test {
namespace {


class ReportCli : public ::testing::Test {
 protected:
  ReportCli() {
    old_dir_ = base::CurrentDir();
    base::SetCurrentDir(dir.path());
  }
  ~ReportCli() override { base::SetCurrentDir(old_dir_); }

  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    fb.log.clear();
    return cli::RunReportCommand(args, fb, out, err);
  }
  void Write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(base::WriteFileAtomic(dir.File(name), bytes));
  }

  TempDir dir;
  RecordingFeedback fb;
  std::ostringstream out, err;

 private:
  std::string old_dir_;
};

TEST(ReportFileKind, FromTheNameTheRegisterGives) {
  const std::pair<const char*, cli::ReportFileKind> cases[] = {
      {"x1.bin", cli::ReportFileKind::kX1},
      {"X2.BIN", cli::ReportFileKind::kX2},
      {"some/dir/x3.bin", cli::ReportFileKind::kX3},
      {"x5.bin", cli::ReportFileKind::kX5},
      {"x6.bin", cli::ReportFileKind::kX6},
      {"ej.bin", cli::ReportFileKind::kJournal},
      {"ej_all.bin", cli::ReportFileKind::kJournal},
      {"FMTbl3_2560.bin", cli::ReportFileKind::kFiscalMemory},
      {"fmtbl_1.bin", cli::ReportFileKind::kFiscalMemory},
      {"x1s.bin", cli::ReportFileKind::kUnknown},
      {"x4.bin", cli::ReportFileKind::kUnknown},
      {"x2.bin.bak", cli::ReportFileKind::kUnknown},
      {"ej.csv", cli::ReportFileKind::kUnknown},
      {"plu.bin", cli::ReportFileKind::kUnknown},
      {"dir/ej/x.bin", cli::ReportFileKind::kUnknown},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(cli::ReportFileKindOf(name), kind) << name;
}

TEST_F(ReportCli, BadUsageAndUnknownKindsExitWith2) {
  Write("x2.bin", std::string(1536, '\0'));
  Write("x4.bin", std::string(1536, '\0'));
  const std::vector<std::vector<std::string>> cases = {
      {"x2.bin"},                                  // no --type
      {"--type"},                                  // no value
      {"--type", "0", "x2.bin"},                   // not a model
      {"--type", "12", "x2.bin"},                  // not a model
      {"--type", "x", "x2.bin"},                   // not a number
      {"--type", "2"},                             // no file
      {"--type", "2", "x2.bin", "x2.bin"},         // two files
      {"--type", "2", "--frob", "x2.bin"},         // unknown option
      {"--type", "2", "x4.bin"},                   // no reader of this kind
      {"--type", "2", "nonexistent-journal.txt"},  // unknown kind, missing or not
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(Run(args), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("usage:"), std::string::npos);
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("--type N FILE"), std::string::npos);
}

// Refused files: nothing on stdout, the reader's message in the log (stderr of the CLI), 1.
TEST_F(ReportCli, RefusedFilesExitWith1) {
  Write("x2.bin", std::string(1535, '\0'));
  Write("x1.bin", std::string(339, '\0'));
  Write("x3.bin", std::string(1, '\0'));
  Write("ej.bin", std::string(1, '\0'));
  Write("FMTbl3_1.bin", std::string(300, '\0'));
  struct Case {
    std::vector<std::string> args;
    std::string message;  // a part of the last log line
  };
  const Case cases[] = {
      {{"--type", "2", "x2.bin"}, "x2.bin: "},
      {{"--type", "2", "missing/x6.bin"}, "missing/x6.bin - "},
      {{"--type", "10", "x1.bin"}, "View report X1"},
      {{"--type", "7", "x3.bin"}, "\"X3\""},
      {{"--type", "11", "ej.bin"}, "\"X10\""},
      {{"--type", "2", "FMTbl3_1.bin"}, " 300 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_EQ(out.str(), "");
    std::string said;
    for (const auto& l : fb.log) said += l + "\n";
    for (const auto& d : fb.dialogs) said += d.second + "\n";
    EXPECT_NE(said.find(base::Utf8ToCp1251(c.message)), std::string::npos)
        << base::Cp1251ToUtf8(said);
  }
}

TEST_F(ReportCli, PrintsTheGridsCsvLinesInUtf8) {
  std::string x6(288, '\0');
  x6.replace(12 * 9, 12, Le(123456, 8) + Le(2, 4));
  Write("x6.bin", x6);
  EXPECT_EQ(Run({"--type", "10", "x6.bin"}), 0);
  EXPECT_EQ(out.str(),
            "#;Період (час);Оборот;Кількість чеків;;\n"
            "1;09 - 10;1234.56;2;;\n"
            ";;;;;\n");

  // A journal cut mid-record is listed as far as it goes and fails.
  Write("ej_cut.bin", std::string("\x00\x00\xF4\x00\xF2\x01", 6));
  EXPECT_EQ(Run({"--type", "2", "ej_cut.bin"}), 1);
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "#;Код ; статус; запис рядка операції;;");
  EXPECT_NE(out.str().find("\n2;F4;0;;\n3;F2;0;-!- "), std::string::npos) << out.str();

  // A comment holding a line feed stays on its line.
  std::string comment = std::string("\x00\x00\xF2", 3) + Le(1, 2) + std::string(1, '\0') + "a\nb";
  comment.resize(3 + 32, '\0');
  Write("ej.bin", comment);
  EXPECT_EQ(Run({"--type", "2", "ej.bin"}), 0);
  EXPECT_NE(out.str().find("\n2;F2;0;1;0;a\\x0Ab;\n"), std::string::npos) << out.str();
}

// Types 7-11: the lines the reader saves to abc.txt, without writing it here.
TEST_F(ReportCli, FiscalMemoryOfTypes7To11PrintsItsLines) {
  std::string r(312, '\0');
  r.replace(0, 8, Le(3, 4) + "\x01\x02" + Le(2024, 2));
  r.replace(8, 8, Le(999, 8));
  Write("FMTbl3_2560.bin", r + r);
  EXPECT_EQ(Run({"--type", "9", "FMTbl3_2560.bin"}), 0);
  std::string line = "3;01.02.2024;9.99;";
  for (int k = 0; k < 35; ++k) line += "0.00;";
  line += "0;0;0;0;00:00:00;";
  EXPECT_EQ(out.str(), line + "\n" + line + "\n");
  EXPECT_FALSE(base::FileExists(dir.File("abc.txt")));
  // The same file read as type 2 records is no whole number of them.
  EXPECT_EQ(Run({"--type", "2", "FMTbl3_2560.bin"}), 1);
}

}  // namespace
}  // namespace k720::test
