// Report, status and file commands against the scripted register: the data
// each line sends, its refusals, the reply fields and the files written.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "base/file_util.h"
#include "base/platform.h"
#include "base/text.h"
#include "link/args.h"
#include "link/result_codes.h"
#include "support/link_fixture.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

using test::Bytes;
using test::Hex;
using test::Packet;

// Each test works in its own folder, where the reply files land.
class ReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = base::CurrentDir();
    ASSERT_TRUE(base::SetCurrentDir(dir_.path()));
  }
  void TearDown() override { base::SetCurrentDir(old_dir_); }

  test::TempDir dir_;
  std::string old_dir_;
};

std::string Read(const std::string& name) {
  std::string s;
  return base::ReadFile(name, s) ? s : "<none>";
}

// --- commands that send a fixed frame and reply nothing ---

struct SendCase {
  int model;
  std::string line;
  std::string data_hex;  // the data sent; empty: nothing is sent
  std::string reply;     // the register answers a no-data ACK
};

class SendCommands : public ReportsTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(SendCommands, DataAndRefusals) {
  const SendCase& c = GetParam();
  test::LinkFixture f(c.model);
  f.AnswerNoData();
  EXPECT_EQ(f.Exec(c.line), c.reply) << c.line;
  std::vector<std::string> sent;
  if (!c.data_hex.empty()) sent.push_back(Bytes(c.data_hex));
  std::vector<std::string> got = f.Sent();
  ASSERT_EQ(got.size(), sent.size()) << c.line;
  if (!sent.empty()) {
    EXPECT_EQ(Hex(got[0]), Hex(sent[0])) << c.line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SendCommands,
    ::testing::Values(
        // Execute_report: kind names as command names, layouts by kind.
        SendCase{10, "Execute_report;x1;5;", "4F 43 00 05 00 00 00", "0;"},
        SendCase{10, "execute_report;Z10;58207;", "4F 43 09 5F E3 00 00", "0;"},
        SendCase{10, "Execute_report;701;58207;", "4F 43 0F 5F E3 00 00", "0;"},
        SendCase{10, "Execute_report;z3;7;1;20;", "4F 43 0B 07 00 00 00 01 00 00 00 14 00 00 00",
                 "0;"},
        SendCase{10, "Execute_report;x3;7;5;5;", "4F 43 0A 07 00 00 00 05 00 00 00 05 00 00 00",
                 "0;"},
        SendCase{10, "Execute_report;x9;1;-5;3;", "4F 43 0E 01 00 00 00 FB FF FF FF 03 00 00 00",
                 "0;"},
        SendCase{10, "Execute_report;702;58207;4836;4866;", "4F 43 10 5F E3 00 00 E4 12 02 13",
                 "0;"},
        SendCase{10, "Execute_report;705;58207;1;2147483647;",
                 "4F 43 13 5F E3 00 00 01 00 00 00 FF FF FF 7F", "0;"},
        SendCase{10, "Execute_report;z3;0;20;10;", "", "302;"},      // last below first
        SendCase{10, "Execute_report;x4;0;1;1000000;", "", "302;"},  // not a code
        SendCase{10, "Execute_report;703;0;1;65536;", "", "302;"},   // not 16-bit
        SendCase{10, "Execute_report;y1;0;", "", "302;"},
        SendCase{10, "Execute_report;x1;a;", "", "302;"},
        SendCase{10, "Execute_report;x1;5;1;2;", "", "303;"},
        SendCase{10, "Execute_report;x3;5;", "", "303;"},
        SendCase{10, "Execute_report;", "", "303;"},
        SendCase{1, "Execute_X_report;3;", "4F 43 00 03 00 00 00", "0;"},
        SendCase{1, "Execute_X_report;", "", "303;"},
        // Fiscal-memory reports: odd types take dates, even ones numbers.
        SendCase{10, "Execute_fiscal_memory_report;1;0;01.01.2013;31.01.2013;",
                 "4F 43 0F 01 00 00 00 00 E4 12 02 13", "0;"},
        SendCase{10, "Execute_fiscal_memory_report;2;0;5;9;",
                 "4F 43 0F 02 00 00 00 00 05 00 00 00 09 00 00 00", "0;"},
        SendCase{10, "Execute_fiscal_memory_report;1;0;5;9;", "", "302;"},
        SendCase{10, "Execute_fiscal_memory_report;1;0;01.01.2013;", "", "303;"},
        // clear_report: kinds as command names; x3 takes a code range.
        SendCase{10, "clear_report;x2;", "37 31 00", "0;"},
        SendCase{10, "clear_report;X5;", "37 31 02", "0;"},
        SendCase{10, "clear_report;x6;", "37 31 03", "0;"},
        SendCase{10, "clear_report;All;", "37 31 04", "0;"},
        SendCase{10, "clear_report;x3;1;5;", "37 31 01 01 00 00 00 05 00 00 00", "0;"},
        SendCase{10, "clear_report;x2;5;", "", "302;"},
        SendCase{10, "clear_report;x3;1;", "", "303;"},
        SendCase{10, "clear_report;x3;5;1;", "", "302;"},
        SendCase{10, "clear_report;x1;", "", "302;"}, SendCase{10, "clear_report;", "", "303;"},
        SendCase{10, "zero_all_reports;", "37 31 04", "0;"},
        SendCase{10, "zero_all_reports;1;", "", "303;"},
        // get_status: types 1-6 take no argument; 7-11 an optional byte.
        SendCase{1, "get_status;1;", "", "303;"}, SendCase{10, "get_status;1;2;", "", "303;"},
        SendCase{10, "get_status;x;", "", "302;"}, SendCase{10, "get_status;", "47 53 00", "304;"},
        SendCase{7, "get_status;1;", "47 53 01", "304;"},
        SendCase{2, "get_status;", "47 53", "304;"},
        // Fetch commands refusing their arguments.
        SendCase{10, "get_report;6;", "", "302;"}, SendCase{10, "get_report;x;", "", "302;"},
        SendCase{10, "get_report;3;0;1;", "", "303;"},
        SendCase{10, "get_report;3;0;1;1000000;", "", "302;"},
        SendCase{10, "get_ej;1;2;", "", "302;"}, SendCase{10, "get_ej;1;2;3;f;g;", "", "302;"},
        SendCase{10, "get_ej;x;0;0;;", "", "302;"}, SendCase{10, "get_KSEF;32768;1;2;", "", "302;"},
        // A reply file named with blanks only: nothing is asked of the register.
        SendCase{10, "get_ej;   ;", "", "302;"}, SendCase{10, "get_ej;1;3;4; \t ;", "", "302;"},
        SendCase{10, "get_plus;1;5;   ;", "", "302;"},
        SendCase{7, "get_plus;1;5;sub/  ;", "", "302;"},  // in a folder too
        SendCase{10, "get_KSEF;1;2;", "", "303;"}, SendCase{10, "get_KSEF;-32769;1;2;", "", "302;"},
        SendCase{10, "get_flash;1;", "", "303;"}, SendCase{10, "get_flash;a;2;", "", "302;"},
        SendCase{10, "get_z1rep_info;1;", "", "303;"},
        SendCase{10, "getext_z1rep_info;1;x;", "", "302;"},
        SendCase{10, "put_z1rep_info;1;2;256;", "", "302;"},
        SendCase{10, "Get_FM_status;1;", "", "303;"},
        SendCase{10, "get_KSEF_status;1;", "", "303;"}));

// --- fetches whose payload lands in a file ---

struct FileCase {
  int model;
  std::string line;
  std::string data_hex;
  std::string file;
  bool kept;  // the payload comes back with the exchange's result
};

class FileCommands : public ReportsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileCommands, PayloadReplacesTheFile) {
  const FileCase& c = GetParam();
  test::LinkFixture f(c.model);
  ASSERT_TRUE(base::WriteFileAtomic(c.file, "an older reply, longer than the new one"));
  const std::string payload = "payload of " + c.line;
  f.Answer({Packet(f.family(), link::kMore, payload.substr(0, 10)),
            Packet(f.family(), link::kAck, payload.substr(10))});
  // Types 7-8 name the file and its size in the reply.
  std::string reply = c.model == 7 || c.model == 8
                          ? "0;" + c.file + ";" + std::to_string(payload.size()) + ";"
                          : "0;";
  EXPECT_EQ(f.Exec(c.line), reply);
  ASSERT_EQ(f.Sent().size(), 1u);
  EXPECT_EQ(Hex(f.Sent()[0]), Hex(Bytes(c.data_hex)));
  EXPECT_EQ(Read(c.file), payload);
  EXPECT_EQ(f.last_exchange.payload, c.kept ? payload : "");
  EXPECT_EQ(f.last_exchange.file_written, c.file);

  // A refusal writes no file and leaves the old one.
  f.AnswerNak(11);
  EXPECT_EQ(f.Exec(c.line), "11;");
  EXPECT_EQ(Read(c.file), payload);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileCommands,
    ::testing::Values(
        FileCase{10, "get_report;", "37 30 00", "x1.bin", true},
        FileCase{10, "get_report;0;", "37 30 00", "x1.bin", true},
        FileCase{7, "get_report;1;", "37 30 01", "x1s.bin", true},
        FileCase{10, "get_report;2;", "37 30 02", "x2.bin", true},
        FileCase{1, "get_report;4;", "37 30 04", "x5.bin", true},
        FileCase{10, "get_report;5;", "37 30 05", "x6.bin", true},
        // An empty last code is the first one: codes 10 to 10.
        FileCase{10, "get_report;3;0;10;;", "37 30 03 00 0A 00 00 00 0A 00 00 00", "x3.bin", true},
        // An empty first code is 1.
        FileCase{10, "get_report;3;7;;20;", "37 30 03 07 01 00 00 00 14 00 00 00", "x3.bin", true},
        FileCase{10, "get_ej;", "35 38 01 00 00 00 00 00 00 00 00", "ej.bin", true},
        FileCase{8, "get_ej;;", "35 38 01 00 00 00 00 00 00 00 00", "ej.bin", true},
        FileCase{10, "get_ej;day1.bin;", "35 38 01 00 00 00 00 00 00 00 00", "day1.bin", true},
        FileCase{10, "get_ej;2;5;9;;", "35 38 02 05 00 00 00 09 00 00 00", "ej.bin", true},
        FileCase{10, "get_ej;1;3;4;ej34.bin;", "35 38 01 03 00 00 00 04 00 00 00", "ej34.bin",
                 true},
        FileCase{10, "get_KSEF;5;1;2;", "36 32 05 00 01 00 00 00 02 00 00 00", "KSEF.xml", true},
        // Below 32768 takes the negative 16-bit values too.
        FileCase{10, "get_KSEF;-32768;1;2;", "36 32 00 80 01 00 00 00 02 00 00 00", "KSEF.xml",
                 true},
        FileCase{10, "get_z1rep_info;3;4;", "5A 47 03 00 00 00 04 00 00 00", "ZG3_4.bin", false},
        FileCase{7, "getext_z1rep_info;3;-4;", "5A 52 03 00 00 00 FC FF FF FF", "ZR3_-4.bin",
                 false}));

// Execute_Z_report sends its two frames half a second apart, both with the
// number; a refused first frame sends no second one.
TEST_F(ReportsTest, ZReportTwoFrames) {
  test::LinkFixture f(10);
  std::vector<long long> at;
  auto answer = f.port.on_write;
  f.port.on_write = [&](const std::string& w, link::ScriptedPort& p) {
    if (static_cast<unsigned char>(w[0]) == link::kHead) at.push_back(base::NowMs());
    answer(w, p);
  };
  f.AnswerNoData();
  f.AnswerNoData();
  EXPECT_EQ(f.Exec("Execute_Z_report;0;"), "0;");
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{Bytes("4F 43 09 00 00 00 00"),
                                                Bytes("4F 43 01 00 00 00 00")}));
  ASSERT_EQ(at.size(), 2u);
  EXPECT_GE(at[1] - at[0], 500);

  f.ClearSent();
  f.AnswerNak(11);
  EXPECT_EQ(f.Exec("Execute_Z_report;7;"), "11;");
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{Bytes("4F 43 09 07 00 00 00")}));
  EXPECT_EQ(f.Exec("Execute_Z_report;"), "303;");
}

// put_z1rep_info stamps the PC's date and time.
TEST_F(ReportsTest, Z1RepInfoCarriesTheClock) {
  test::LinkFixture f(10);
  f.AnswerNoData();
  base::LocalClock before = base::Now();
  EXPECT_EQ(f.Exec("put_z1rep_info;1;2;3;"), "0;");
  base::LocalClock after = base::Now();
  ASSERT_EQ(f.Sent().size(), 1u);
  const std::string d = f.Sent()[0];
  ASSERT_EQ(d.size(), 15u);
  EXPECT_EQ(d.substr(0, 10), "ZT" + Bytes("01 00 00 00 02 00 00 00"));
  EXPECT_EQ(d[14], 3);
  uint16_t date = link::args::GetU16(d, 10), time = link::args::GetU16(d, 12);
  bool matches_before = date == link::args::PackDate(before.day, before.month, before.year) &&
                        time >= link::args::PackTime(before.hour, before.minute, before.second);
  bool matches_after = date == link::args::PackDate(after.day, after.month, after.year) &&
                       time <= link::args::PackTime(after.hour, after.minute, after.second);
  EXPECT_TRUE(matches_before || matches_after);
  EXPECT_TRUE(matches_before == matches_after || before.day != after.day);
}

// --- get_status ---

// A status word with a distinct value in every field.
std::string StatusPayload(size_t size) {
  std::string p;
  link::args::PutU8(p, 0xA3);  // shift open, receipt state 0 1 0, bits 0 and 1, cashier 3 (type 1)
  link::args::PutU8(p, 0xD5);  // B: bits 0, 2, 4, 6, 7
  link::args::PutI16(p, link::args::PackDate(20, 12, 2026));
  link::args::PutI16(p, link::args::PackTime(3, 4, 6));
  link::args::PutI32(p, -7);
  link::args::PutI16(p, 65535);
  link::args::PutI32(p, 12);
  link::args::PutI32(p, 16);
  link::args::PutI16(p, 20);
  link::args::PutI16(p, 22);
  link::args::PutU8(p, 24);
  link::args::PutI32(p, 25);
  link::args::PutU8(p, 9);  // cashier, types 2 and 4-11
  link::args::PutI16(p, link::args::PackDate(1, 2, 2027));
  link::args::PutI16(p, link::args::PackTime(23, 59, 58));
  link::args::PutI32(p, 4000000000LL);
  link::args::PutI32(p, 38);
  link::args::PutU8(p, 42);
  link::args::PutI32(p, 43);
  link::args::PutI32(p, 47);
  p.resize(size);
  return p;
}

struct StatusCase {
  int model;
  size_t size;
  std::string reply;
  size_t fields;  // after the result code
};

class StatusLayout : public ReportsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusLayout, FieldsInTheOrderOfTheAlgorithm) {
  const StatusCase& c = GetParam();
  test::LinkFixture f(c.model);
  f.AnswerAck(StatusPayload(c.size));
  std::string reply = f.Exec("get_status;");
  EXPECT_EQ(reply, c.reply);
  EXPECT_EQ(base::SplitFields(";", reply).size(), c.fields + 1);
  EXPECT_FALSE(base::FileExists("status.bin"));
}

const std::string kCommon = "1;1;1;0;1;0;1;1;1;20.12.2026;03:04:06;-7;65535;12;16;20;22;24;25;";

INSTANTIATE_TEST_SUITE_P(
    Models, StatusLayout,
    ::testing::Values(
        StatusCase{1, 29, "0;3;" + kCommon, 20}, StatusCase{1, 51, "0;3;" + kCommon, 20},
        StatusCase{3, 29, "0;0;" + kCommon, 20},
        // byte 29 lies beyond a 29-byte answer
        StatusCase{2, 29, "0;0;" + kCommon + "1;1;", 22},
        StatusCase{10, 30, "0;9;" + kCommon + "1;1;", 22},
        StatusCase{10, 51, "0;9;" + kCommon + "1;1;01.02.2027;23:59:58;4000000000;38;42;43;47;",
                   29}));

// Receipt state from bits 6, 5, 4 of A (only with the shift open), and the
// FFFF date and time that mean none.
TEST_F(ReportsTest, StatusReceiptStateAndMissingClock) {
  struct Case {
    uint8_t a;
    const char* receipt;
  } cases[] = {{0x80, "0"}, {0x90, "0"}, {0xA0, "1"}, {0xB0, "3"}, {0xC0, "2"},
               {0xD0, "2"}, {0xE0, ""},  {0xF0, ""},  {0x70, "0"}};
  for (const Case& k : cases) {
    test::LinkFixture f(10);
    std::string p = StatusPayload(30);
    p[0] = static_cast<char>(k.a);
    f.AnswerAck(p);
    std::vector<std::string> fields = base::SplitFields(";", f.Exec("get_status;"));
    ASSERT_EQ(fields.size(), 23u);
    EXPECT_EQ(fields[2], (k.a & 0x80) ? "1" : "0");
    EXPECT_EQ(fields[3], k.receipt) << std::hex << int(k.a);
  }
  // FFFF means none only in the shift start at 2 and 4; the pair at 30 and 32
  // is decoded whatever it holds.
  const std::string head = "0;3;1;1;1;0;1;0;1;1;1;";
  const std::string numbers = "-7;65535;12;16;20;22;24;25;";
  const std::string long_head = "0;9;1;1;1;0;1;0;1;1;1;20.12.2026;03:04:06;" + numbers + "1;1;";
  struct Clock {
    int model;
    size_t size, at;
    uint16_t date, time;
    std::string reply;
  } clocks[] = {
      {1, 29, 2, 0xFFFF, link::args::PackTime(3, 4, 6), head + ";03:04:06;" + numbers},
      {1, 29, 2, link::args::PackDate(20, 12, 2026), 0xFFFF, head + ";;" + numbers},
      {1, 29, 2, 0xFFFF, 0xFFFF, head + ";;" + numbers},
      {10, 51, 30, 0xFFFF, 0xFFFF, long_head + "02.03.2000;36:24:30;4000000000;38;42;43;47;"},
      {10, 51, 30, link::args::PackDate(1, 2, 2027), 0xFFFF,
       long_head + "01.02.2027;36:24:30;4000000000;38;42;43;47;"},
  };
  for (const Clock& k : clocks) {
    SCOPED_TRACE(k.reply);
    test::LinkFixture f(k.model);
    std::string p = StatusPayload(k.size);
    p[k.at] = static_cast<char>(k.date & 0xFF);
    p[k.at + 1] = static_cast<char>(k.date >> 8);
    p[k.at + 2] = static_cast<char>(k.time & 0xFF);
    p[k.at + 3] = static_cast<char>(k.time >> 8);
    f.AnswerAck(p);
    EXPECT_EQ(f.Exec("get_status;"), k.reply);
  }
  test::LinkFixture f(1);
  f.AnswerAck(StatusPayload(28));
  EXPECT_EQ(f.Exec("get_status;"), "304;");
}

// --- the other status words ---

TEST_F(ReportsTest, FiscalMemoryStatus) {
  std::string p;
  for (int i = 0; i < 12; ++i) link::args::PutI32(p, i * 100 - 1);
  const std::string ten = "-1;99;199;299;399;499;599;699;799;899;";
  struct Case {
    int model;
    size_t size;
    std::string reply;
  } cases[] = {{10, 48, "0;" + ten},
               {2, 40, "0;" + ten},
               {2, 44, "0;" + ten + "999;"},
               {6, 48, "0;" + ten + "999;1099;"},
               {4, 60, "0;" + ten + "999;1099;"},
               {10, 39, "304;"}};
  for (const Case& c : cases) {
    test::LinkFixture f(c.model);
    f.AnswerAck(p.substr(0, std::min(c.size, p.size())) +
                std::string(c.size > 48 ? c.size - 48 : 0, 'x'));
    EXPECT_EQ(f.Exec("Get_FM_status;"), c.reply) << c.model << " " << c.size;
    EXPECT_EQ(f.Sent(), (std::vector<std::string>{"03"}));
  }
}

TEST_F(ReportsTest, KsefStatus) {
  std::string p;
  std::string want = "0;";
  auto i4 = [&](int32_t v) {
    link::args::PutI32(p, v);
    want += std::to_string(v) + ";";
  };
  auto dt = [&](int d, int h) {
    link::args::PutI16(p, link::args::PackDate(d, 3, 2025));
    link::args::PutI16(p, link::args::PackTime(h, 30, 0));
    want += link::args::FormatDate(d, 3, 2025) + ";" + link::args::FormatTime(h, 30, 0) + ";";
  };
  i4(-1);
  dt(1, 1);
  i4(8);
  dt(2, 2);
  for (int32_t v = 16; v <= 40; v += 4) i4(v);
  dt(3, 3);
  i4(48);
  dt(4, 4);
  i4(56);
  dt(5, 5);
  i4(64);
  dt(6, 6);
  ASSERT_EQ(p.size(), 72u);
  link::args::PutI64(p, 1234567890123LL);
  want += "1234567890123;";
  test::LinkFixture f(10);
  f.AnswerAck(p);
  EXPECT_EQ(f.Exec("get_KSEF_status;"), want);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"63"}));
  f.AnswerAck(p + "x");
  EXPECT_EQ(f.Exec("get_KSEF_status;"), "304;");
}

// --- get_flash ---

// get_flash returns at once; until its worker's exchange ends every gated
// command gets 308 and sends nothing; then the dump is in its file and the
// link is idle.
TEST_F(ReportsTest, FlashReadRunsInTheBackground) {
  test::LinkFixture f(7);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto answer = f.port.on_write;
  f.port.on_write = [&](const std::string& w, link::ScriptedPort& p) {
    // The register answers the dump request only when the test says so.
    if (static_cast<unsigned char>(w[0]) == link::kHead)
      released.wait_for(std::chrono::seconds(10));
    answer(w, p);
  };
  f.Answer({Packet(f.family(), link::kMore, "flash-"), Packet(f.family(), link::kAck, "dump")});
  EXPECT_EQ(f.Exec("get_flash;1;2;"), "0;");
  EXPECT_EQ(f.last_code, link::kOk);
  EXPECT_FALSE(f.link.LinkIdle);
  for (const char* line : {"get_status;", "get_report;", "get_flash;1;2;"}) {
    EXPECT_EQ(f.Exec(line), "308;") << line;
    EXPECT_EQ(f.last_code, link::kBusy);
  }
  release.set_value();
  f.link.WaitWorkers();
  EXPECT_TRUE(f.link.LinkIdle);
  EXPECT_EQ(Read("mem1_2.bin"), "flash-dump");
  // The worker's one file is the dump's.
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
    files.push_back(e.path().filename().string());
  EXPECT_EQ(files, (std::vector<std::string>{"mem1_2.bin"}));
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{"02" + Bytes("01 00 00 00 02 00 00 00")}));
  // Progress went to status panel 1.
  EXPECT_EQ(f.feedback.Panel1(), (std::vector<std::string>{"#1", "#2"}));
  f.AnswerAck(StatusPayload(51));
  EXPECT_EQ(f.Exec("get_status;").substr(0, 4), "0;9;");
}

// A flash read whose port dies closes the link, asks the window to
// disconnect, writes no file, and leaves the link idle.
TEST_F(ReportsTest, FlashReadPortFailure) {
  test::LinkFixture f(10);
  f.Answer({});
  EXPECT_EQ(f.Exec("get_flash;0;65536;"), "0;");
  f.link.WaitWorkers();
  EXPECT_TRUE(f.link.LinkIdle);
  EXPECT_FALSE(f.link.PortOpen);
  EXPECT_EQ(f.feedback.disconnects, 1);
  EXPECT_FALSE(base::FileExists("mem0_65536.bin"));
  EXPECT_EQ(f.Exec("get_status;"), "305;");
}

}  // namespace
}  // namespace k720
