// The command table walked whole: every name once, each with its handler and
// the way it runs, as the command language lists them.
#include "link/command_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <type_traits>

#include "link/command_context.h"
#include "link/interpreter.h"
#include "link/result_codes.h"
#include "sim/command_handler.h"
#include "support/link_fixture.h"

namespace k720 {
namespace {

// The link's handler and the virtual register's command family are two types,
// and this file sees both.
static_assert(!std::is_same_v<link::CmdHandler, sim::CommandHandler*>);
static_assert(std::is_same_v<link::CmdHandler, void (*)(link::CmdContext&)>);
// Names are looked up while compiling.
static_assert(link::CommandId("open_port") == 1);
static_assert(link::CommandId("Get_date_time") == 40);
static_assert(link::CommandId("set_readtimeouts") == link::kCommandCount);

// The way each command runs, written out once more from the command language:
// the commands without the gate, those of them whose reply carries the prefix,
// and the names the register family never supported. Every other one is gated.
const std::set<std::string> kLocal = {
    "open_port", "close_port", "show_error_flags", "port_open",      "wof",
    "empty_cmd", "last_event", "execute_file",     "get_last_error", "get_lib_version",
    "set_dir",   "get_dir",    "reconnect"};
const std::set<std::string> kPrefixed = {"execute_file", "get_lib_version", "set_dir", "get_dir"};
const std::set<std::string> kUnsupported = {"x3byone", "emptycmd", "Fiscal_control",
                                            "write_PLU_fbin"};

std::string Folded(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

link::CommandKind Expected(const std::string& name) {
  if (kUnsupported.count(name)) return link::CommandKind::kUnsupported;
  if (kPrefixed.count(name)) return link::CommandKind::kLocalPrefixed;
  if (kLocal.count(name)) return link::CommandKind::kLocal;
  return link::CommandKind::kGated;
}

TEST(CommandTable, EveryNameOnceWithItsHandlerAndKind) {
  test::LinkFixture f(10);
  EXPECT_TRUE(f.interp.InstallProblems().empty()) << f.interp.InstallProblems().front();
  std::set<std::string> folded;
  int gated = 0;
  for (int i = 1; i <= link::kCommandCount; ++i) {
    const std::string name(link::kCommandNames[i].name);
    SCOPED_TRACE(name);
    ASSERT_FALSE(name.empty());
    // No other row answers to the name, whatever its letter case.
    EXPECT_TRUE(folded.insert(Folded(name)).second);
    EXPECT_EQ(link::Interpreter::Lookup(name), i);
    EXPECT_EQ(link::Interpreter::CommandName(i), name);
    EXPECT_EQ(link::kCommandNames[i].kind, Expected(name));
    EXPECT_EQ(link::Interpreter::IsGated(i), Expected(name) == link::CommandKind::kGated);
    const bool takes_handler = link::kCommandNames[i].kind != link::CommandKind::kUnsupported;
    EXPECT_EQ(f.interp.HandlerOf(i) != nullptr, takes_handler);
    gated += link::kCommandNames[i].kind == link::CommandKind::kGated;
  }
  EXPECT_EQ(folded.size(), 83u);
  EXPECT_EQ(gated, 83 - 13 - 4);
}

// Each kind as ExecCmd runs it, with the port closed: a gated command answers
// 305 and sends nothing; a name never supported answers 300 with no reply; a
// local one runs (whatever its own answer).
TEST(CommandTable, TheGateOfEveryCommand) {
  test::LinkFixture f(10);
  f.link.ClosePort();
  f.ClearSent();
  for (int i = 1; i <= link::kCommandCount; ++i) {
    const std::string name(link::kCommandNames[i].name);
    // Reopening the port would leave the walk with a port open.
    if (name == "open_port" || name == "port_open" || name == "reconnect") continue;
    SCOPED_TRACE(name);
    const std::string reply = f.Exec(name + ";");
    switch (link::kCommandNames[i].kind) {
      case link::CommandKind::kGated:
        EXPECT_EQ(reply, "305;");
        EXPECT_EQ(f.last_code, link::kPortNotOpen);
        break;
      case link::CommandKind::kUnsupported:
        EXPECT_EQ(reply, "");
        EXPECT_EQ(f.last_code, link::kBadCommand);
        break;
      case link::CommandKind::kLocal:
      case link::CommandKind::kLocalPrefixed:
        EXPECT_NE(f.last_code, link::kPortNotOpen);
        EXPECT_NE(f.last_code, link::kBadCommand);
        break;
    }
  }
  EXPECT_TRUE(f.port.writes.empty());
}

// A handler installed twice, or for a name that takes none, is kept out and said.
TEST(CommandTable, InstallingWrongHandlersIsNoted) {
  test::LinkFixture f(10);
  const link::CmdHandler first = f.interp.HandlerOf(link::CommandId("read_table"));
  f.interp.Install(link::CommandId("read_table"),
                   [](link::CmdContext& c) { c.Fail(link::kBadParams); });
  f.interp.Install(link::CommandId("x3byone"),
                   [](link::CmdContext& c) { c.Fail(link::kBadParams); });
  ASSERT_EQ(f.interp.InstallProblems().size(), 2u);
  EXPECT_EQ(f.interp.InstallProblems()[0], "read_table has two handlers");
  EXPECT_EQ(f.interp.InstallProblems()[1], "x3byone takes no handler");
  EXPECT_EQ(f.interp.HandlerOf(link::CommandId("read_table")), first);
  EXPECT_EQ(f.interp.HandlerOf(link::CommandId("x3byone")), nullptr);
}

}  // namespace
}  // namespace k720
