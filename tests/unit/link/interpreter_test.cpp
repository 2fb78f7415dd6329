// The interpreter: parsing, the name table, the gate, the prefix and the local
// commands.
#include "link/interpreter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/text.h"
#include "link/result_codes.h"
#include "support/link_fixture.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

using test::Bytes;
using test::Hex;

// Lookup ignores letter case but wants the whole name: "get_date_tim" gives 0, the answer for no
// match, and so does an empty name. Numbers start at 1, which keeps 0 free for that.
TEST(Interpreter, NameTable) {
  EXPECT_EQ(link::Interpreter::Lookup("GET_DATE_TIME"), 40);
  EXPECT_EQ(link::Interpreter::Lookup("Get_date_time"), 40);
  EXPECT_EQ(link::Interpreter::Lookup("get_date_time_sep"), 72);
  EXPECT_EQ(link::Interpreter::Lookup("get_date_tim"), 0);
  EXPECT_EQ(link::Interpreter::Lookup(""), 0);
  EXPECT_EQ(link::Interpreter::Lookup("set_readtimeouts"), 83);
  for (int i = 1; i <= link::Interpreter::kCommandCount; ++i)
    EXPECT_EQ(link::Interpreter::Lookup(link::Interpreter::CommandName(i)), i)
        << link::Interpreter::CommandName(i);
}

TEST(Interpreter, ClockReadsInBothForms) {
  test::LinkFixture f(10);
  std::string clock = Bytes("05 04 03 14 0C EA 07");  // 03:04:05 20.12.2026
  f.AnswerAck(clock);
  EXPECT_EQ(f.Exec("get_date_time;"), "0;20.12.2026;03:04:05;");
  f.AnswerAck(clock);
  EXPECT_EQ(f.Exec("Get_Date_Time_Sep;"), "0;20;12;2026;03;04;05;");
  // Both forms send the same register command and differ only in how the reply is laid out.
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"91", "91"}));
  f.AnswerNoData();
  EXPECT_EQ(f.Exec("get_date_time;"), "304;");
  // The argument count is checked as well: this command takes none, so one extra gives 303.
  EXPECT_EQ(f.Exec("get_date_time;1;"), "303;");
}

TEST(Interpreter, MonitorAndVersion) {
  test::LinkFixture f(10);
  // The first four bytes are one number with the low byte first, 2A 00 00 00 being 42; the last
  // two stand alone as 1 and 255.
  f.AnswerAck(Bytes("2A 00 00 00 01 FF"));
  EXPECT_EQ(f.Exec("get_sys_monitor;"), "0;42;1;255;");
  // Two bytes are too few for the six needed, so the reply is 304, and -1 stands in for the
  // values. A refusal keeps the register's code in front of the same -1.
  f.AnswerAck("ab");
  EXPECT_EQ(f.Exec("get_sys_monitor;"), "304;-1;");
  f.AnswerNak(43);
  EXPECT_EQ(f.Exec("get_sys_monitor;"), "43;-1;");
  f.AnswerAck("  v1.2  ");
  EXPECT_EQ(f.Exec("get_soft_version;"), "0;v1.2");
  EXPECT_EQ(f.Exec("get_soft_version;x;"), "302;");
}

// The line cut into its fields the plain way: "\;" to "##", every ";" to a
// line break, the text cut as a list of lines, "##" back to ";" in the
// arguments, the name trimmed. The interpreter's own cut must match it on
// any line, also with fields left over from a longer line before it.
std::vector<std::string> PlainFields(const std::string& line) {
  // "a\;b;c;" first becomes "a##b;c;" and is then cut into "a##b" and "c". Only fields from index
  // 1 on get "##" turned back, so the name keeps it.
  std::vector<std::string> f =
      base::SplitFields(";", base::ReplaceAll(base::Trim(line), "\\;", "##"));
  for (size_t i = 1; i < f.size(); ++i) f[i] = base::ReplaceAll(f[i], "##", ";");
  // An empty line may give no fields at all; one empty name is added so that f[0] exists.
  if (f.empty()) f.emplace_back();
  f[0] = base::Trim(f[0]);
  return f;
}

TEST(Interpreter, FieldsCutAsThePlainWay) {
  // One vector serves every call on purpose: a field left from a longer line would make the
  // comparison fail.
  std::vector<std::string> reused;
  auto check = [&reused](const std::string& line) {
    link::SplitCommandLine(base::Trim(line), reused);
    EXPECT_EQ(reused, PlainFields(line)) << Hex(line);
  };
  const char* const kLines[] = {"",          ";",
                                ";;",        "a",
                                "a;",        " a ;b;",
                                "a;;b;",     "a\\;b;c;",
                                "a##b;c",    "x;a###b;",
                                "x;\\;;",    "x;\\\\;;",
                                "x;\\##;",   "a\r\nb",
                                "a\rb;\n;c", "a;\n;b",
                                "a\r;b",     "a\n\rb",
                                "a;\r\n",    " \t",
                                "  n ame ;", "get_date_time;"};
  for (const char* line : kLines) check(line);
  // The fixed seed gives the same lines on each run, so a failure can be repeated; the hex text in
  // the message shows the line itself.
  std::mt19937 rng(7);
  // Mostly separators, escapes, line breaks and blanks, so that lines of 0 to 11 characters often
  // put them side by side. The count 11 must follow any change to the characters.
  const std::string alphabet = std::string("ab ;\\#\r\n\t\xE0\xC0", 11);
  for (int n = 0; n < 3000; ++n) {
    std::string line(rng() % 12, ' ');
    for (char& ch : line) ch = alphabet[rng() % alphabet.size()];
    check(line);
  }
}

TEST(Interpreter, EscapesEchoAndPrefix) {
  test::LinkFixture f(10);
  // The echo puts " _ " after each argument, which makes the cuts visible: the escaped ";" stays
  // inside the first argument, and "##" typed by hand is read the same way.
  EXPECT_EQ(f.Exec("empty_cmd;a\\;b;c;"), "a;b _ c _ ");
  EXPECT_EQ(f.Exec("empty_cmd;a##b;c;"), "a;b _ c _ ");
  EXPECT_EQ(f.Exec("no_such_command;"), "300;");
  EXPECT_EQ(f.Exec(""), "300;");
  // Switching the flags off removes the leading "0;" from a successful reply, while an error such
  // as "300;" is still returned.
  EXPECT_EQ(f.Exec("show_error_flags;0;"), "");
  EXPECT_EQ(f.Exec("no_such_command;"), "300;");
  f.AnswerAck(Bytes("05 04 03 14 0C EA 07"));
  EXPECT_EQ(f.Exec("get_date_time;"), "20.12.2026;03:04:05;");
  EXPECT_EQ(f.Exec("show_error_flags;1;"), "");
  EXPECT_EQ(f.Exec("show_error_flags;x;"), "");
  EXPECT_EQ(f.last_code, link::kBadParams);
  EXPECT_EQ(f.Exec("show_error_flags;"), "");
  EXPECT_EQ(f.last_code, link::kBadParamCount);
}

TEST(Interpreter, UnsupportedNames) {
  test::LinkFixture f(10);
  for (const char* name : {"x3byone;", "emptycmd;1;", "Fiscal_control;", "write_PLU_fbin;"}) {
    EXPECT_EQ(f.Exec(name), "") << name;
    EXPECT_EQ(f.last_code, link::kBadCommand);
  }
  // After an unsupported command the last event is the bare name, without the ";" that was typed.
  EXPECT_EQ(f.Exec("last_event;"), "write_PLU_fbin");
  EXPECT_TRUE(f.Sent().empty());
}

TEST(Interpreter, GateClosedAndBusy) {
  test::LinkFixture f(10);
  f.link.ClosePort();
  f.port.writes.clear();
  EXPECT_EQ(f.Exec("get_date_time;"), "305;");
  EXPECT_EQ(f.Exec("read_table;1;1;"), "305;");
  EXPECT_TRUE(f.port.writes.empty());
  // The port is open again here, so the 308 below can only come from the claim.
  ASSERT_TRUE(f.link.OpenPort());
  // A transfer holds the link.
  ASSERT_TRUE(f.link.ClaimTransfer());
  EXPECT_EQ(f.Exec("get_date_time;"), "308;");
  EXPECT_EQ(f.Exec("wof;"), "ECR: code, ecr_type: 10; ;");  // local commands still run
  f.link.ReleaseTransfer();
  EXPECT_TRUE(f.port.writes.empty());
}

TEST(Interpreter, LastEventAndLastError) {
  test::LinkFixture f(10);
  f.Exec("   read_table;0;1;   ");
  // The event is the whole line with its outer blanks trimmed, and asking for it does not replace
  // it. A failed last_event does: its error text is what the next one returns.
  EXPECT_EQ(f.Exec("last_event;"), "read_table;0;1;");
  EXPECT_EQ(f.Exec("last_event;x;"), "");
  EXPECT_EQ(f.last_code, link::kBadParamCount);
  EXPECT_EQ(f.Exec("last_event;"), "Incorrect number of parameters ");
  f.Exec("no_such;");
  // The command reports the code left by the line before it, then succeeds itself, so last_code is
  // kOk afterwards.
  EXPECT_EQ(f.Exec("get_last_error;"), "300;300-" + base::Utf8ToCp1251("Неправильна команда"));
  EXPECT_EQ(f.last_code, link::kOk);
  f.Exec("close_port;");
  EXPECT_EQ(f.Exec("last_event;"), "ClosePort");
}

TEST(Interpreter, ModelByHand) {
  test::LinkFixture f(10);
  f.Exec("wof;4;");
  EXPECT_EQ(f.link.ModelType, 4);
  // Type 12 is not taken, and the type set before it stays.
  f.Exec("wof;12;");
  EXPECT_EQ(f.link.ModelType, 4);
  EXPECT_EQ(f.Exec("wof;1;2;"), "Empty ...");
}

TEST(Interpreter, WorkingDirectoryAndFileCommands) {
  test::TempDir dir;
  // The current directory belongs to the whole process, so it is saved here and put back at the
  // end, before dir goes out of scope and for the tests that follow.
  std::string before = base::CurrentDir();
  test::LinkFixture f(10);
  EXPECT_EQ(f.Exec("set_dir;" + dir.path() + ";"), "0;");
  // Compared with CurrentDir and not with dir.path(), since the system may spell the same
  // directory differently.
  EXPECT_EQ(f.Exec("get_dir;"), "0;" + base::CurrentDir());
  EXPECT_EQ(f.Exec("set_dir;" + dir.path() + "/missing;"), "302;");
  EXPECT_EQ(f.Exec("set_dir;"), "303;");
  EXPECT_EQ(f.Exec("execute_file;x;"), "307;");
  EXPECT_EQ(f.Exec("execute_file;"), "303;");
  std::string v = f.Exec("get_lib_version;");
  // rfind with position 0 tests for a prefix; what follows the program's path is not compared.
  EXPECT_EQ(v.rfind("0;" + base::Utf8ToCp1251(base::ProgramPath()) + ";", 0), 0u) << v;
  base::SetCurrentDir(before);
}

// These commands reply with an empty string whether they succeed or fail, so the outcome is read
// from last_code, and for port_open also from the beep: 1600 for success, 300 for failure.
TEST(Interpreter, PortCommands) {
  test::LinkFixture f(10);
  EXPECT_EQ(f.Exec("open_port;1;7200;"), "");
  EXPECT_EQ(f.last_code, link::kBadParams);
  EXPECT_EQ(f.Exec("open_port;1;"), "");
  EXPECT_EQ(f.last_code, link::kBadParamCount);
  f.Exec("close_port;");
  EXPECT_FALSE(f.link.PortOpen);

  EXPECT_EQ(f.Exec("port_open;2;9600;"), "");
  EXPECT_EQ(f.last_code, link::kOk);
  EXPECT_TRUE(f.link.PortOpen);
  EXPECT_EQ(f.link.settings.ibaudrate, 12);
  EXPECT_EQ(f.port.total_timeout(), 6840);
  EXPECT_EQ(f.feedback.beeps.back(), std::make_pair(1600, 100));

  EXPECT_EQ(f.Exec("reconnect;"), "");
  EXPECT_EQ(f.last_code, link::kOk);
  EXPECT_TRUE(f.link.PortOpen);
  // The command opened port 2; with the setting changed to 5, reconnect refuses with a port error.
  f.link.settings.Port = 5;  // not the port the command opened
  EXPECT_EQ(f.Exec("reconnect;"), "");
  EXPECT_EQ(f.last_code, link::kPortError);
  EXPECT_EQ(f.Exec("reconnect;1;"), "");
  EXPECT_EQ(f.last_code, link::kBadParams);

  f.port.fail_open = true;
  EXPECT_EQ(f.Exec("port_open;2;9600;"), "");
  EXPECT_EQ(f.last_code, link::kPortError);
  EXPECT_EQ(f.feedback.beeps.back(), std::make_pair(300, 500));
}

// Without arguments the command reports the total and the inter-character time-out; with one it
// sets the total, with two it sets both. Three arguments are answered with "0;" but change
// nothing, as the last line shows.
TEST(Interpreter, ReadTimeouts) {
  test::LinkFixture f(10);
  EXPECT_EQ(f.Exec("set_readtimeouts;"), "0;600;0;");
  EXPECT_EQ(f.Exec("set_readtimeouts;1500;"), "0;");
  EXPECT_EQ(f.Exec("set_readtimeouts;"), "0;1500;0;");
  EXPECT_EQ(f.Exec("set_readtimeouts;100;20;"), "0;");
  EXPECT_EQ(f.Exec("set_readtimeouts;"), "0;100;20;");
  EXPECT_EQ(f.Exec("set_readtimeouts;x;"), "302;");
  EXPECT_EQ(f.Exec("set_readtimeouts;1;2;3;"), "0;");
  EXPECT_EQ(f.Exec("set_readtimeouts;"), "0;100;20;");
}

}  // namespace
}  // namespace k720
