// k720-cli goods upload|download|qty|delete run in-process against a virtual
// register on a pty mapped as COM1: exit statuses, log lines on stdout, the
// progress line only for a terminal, questions declined without --yes.
#include <gtest/gtest.h>

#include <sstream>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "cli/goods_register_command.h"
#include "goods/goods_database.h"
#include "link/result_codes.h"
#include "ops_rig.h"
#include "sim/virtual_register.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

// Runs the goods commands through the same entry function for each test and checks what comes
// back: the exit status, the text in out and err, the files left behind and what the virtual
// register counted. SetUp makes a fresh temporary directory the current one, so goods.cds and the
// logs are found by bare names. A test usually calls StartSim, then Table, then Run; the register
// keeps its goods between Run calls, so later steps build on earlier ones. Across these tests
// status 2 means bad usage, 1 a refused, failed or declined operation, 0 success.
class RegisterCli : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = base::CurrentDir();
    ASSERT_TRUE(base::SetCurrentDir(dir.path()));
  }
  void TearDown() override {
    // Tests that never call StartSim leave sim null.
    if (sim) sim->Stop();
    base::SetCurrentDir(old_dir_);
  }
  void StartSim(int type) {
    sim::SimOptions o;
    o.model_type = type;
    sim = std::make_unique<sim::VirtualRegister>(o);
    std::string error;
    ASSERT_TRUE(sim->Start(&error)) << error;
  }
  // n goods of the test table in goods.cds, codes first, first + 1, ...
  void Table(int n, int32_t first = 1) {
    // A failed ASSERT in this helper ends only the helper, and the calling test continues with its
    // next statement.
    RecordingFeedback fb;
    goods::GoodsDatabase db(fb);
    db.set_template_dir(std::string(K720_BIN_DIR) + "/EmptyDB");
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.table().Begin());
    for (int i = 0; i < n; ++i) ASSERT_TRUE(db.table().Insert(TestRow(i, first + i)));
    ASSERT_TRUE(db.table().Commit());
    db.Disconnect();
  }
  int Run(const std::string& verb, const std::vector<std::string>& args, bool yes = false,
          bool tty = false) {
    // The buffers are emptied first, so checks after a Run see the output of that call alone.
    out.str("");
    err.str("");
    cli::CliConnection c;
    c.config = dir.File("k720.ini");
    // Port 1 leads to the simulator's pty. Without a simulator the map keeps its default.
    if (sim) c.maps = {{1, sim->DevicePath()}};
    c.yes = yes;
    return cli::RunGoodsRegisterCommand(verb, args, c, out, err, tty, false);
  }
  // Compares whole lines, so leading spaces and trailing text count. Checks for a fragment such as
  // an error number search out.str() directly instead.
  bool Has(const std::string& line) const {
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);)
      if (l == line) return true;
    return false;
  }

  TempDir dir;
  std::unique_ptr<sim::VirtualRegister> sim;
  std::ostringstream out, err;

 private:
  std::string old_dir_;
};

TEST_F(RegisterCli, BadOptionsExitWith2AndSendNothing) {
  StartSim(7);
  // Several rows sit just outside a limit: port 0 and 256, baud 1000001, offset and code 1000000.
  // Others pair a valid option with the wrong verb, such as --full, which is accepted with "delete
  // all" but not with upload.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"upload", {"x"}},
      {"upload", {"--offset"}},
      {"upload", {"--offset", "-1"}},
      {"upload", {"--offset", "1000000"}},
      {"upload", {"--offset", "1e3"}},
      {"upload", {"--baud", "7"}},
      {"upload", {"--baud", "1000001"}},
      {"upload", {"--port", "0"}},
      {"upload", {"--port", "256"}},
      {"upload", {"--bogus"}},
      {"upload", {"--full"}},
      {"qty", {"--offset", "3"}},
      {"download", {}},
      {"download", {"1"}},
      {"download", {"a", "5"}},
      {"download", {"5", "1"}},
      {"download", {"1", "1000000"}},
      {"download", {"1", "5", "--filter", "Code > 1"}},
      {"delete", {}},
      {"delete", {"code"}},
      {"delete", {"code", "0"}},
      {"delete", {"code", "5", "6"}},
      {"delete", {"code", "5", "--full"}},
      {"delete", {"barcode", "x"}},
      {"delete", {"barcode", "5", "--full"}},
      {"delete", {"range", "1"}},
      {"delete", {"range", "9", "1"}},
      {"delete", {"range", "0", "5"}},
      {"delete", {"all", "x"}},
      {"delete", {"everything"}},
  };
  for (const auto& [verb, args] : cases) {
    std::string shown = verb;
    for (const auto& a : args) shown += " " + a;
    EXPECT_EQ(Run(verb, args), 2) << shown;
    EXPECT_NE(err.str().find("usage:"), std::string::npos) << shown;
  }
  // The simulator is running throughout, so a command sent before the arguments were checked would
  // be recorded here.
  EXPECT_TRUE(sim->ReceivedCommands().empty());
}

// Port 200 passes the range check, so the failure comes from opening it and gives 1 with an error
// line, not 2 with the usage text.
TEST_F(RegisterCli, PortThatCannotBeOpenedExitsWith1) {
  Table(3);
  EXPECT_EQ(Run("upload", {"--port", "200"}), 1);
  EXPECT_NE(out.str().find("301-"), std::string::npos) << out.str();
}

TEST_F(RegisterCli, UploadOnType7LogsToStdoutAndProgressOnlyOnATerminal) {
  StartSim(7);
  Table(50);
  EXPECT_EQ(Run("upload", {}), 0);
  EXPECT_TRUE(Has("ORBI-PR56.01  5601P1"));
  EXPECT_TRUE(Has("Додати/Оновити PLU"));
  EXPECT_TRUE(Has("Кількість товарів: 50"));
  // One packet goes out per record on this type: 50 goods, 50 packets.
  EXPECT_TRUE(Has("пакетів відправлено: 50"));
  EXPECT_EQ(err.str().find("/ 50"), std::string::npos) << "no progress without a terminal";

  EXPECT_EQ(Run("upload", {"--filter", "Code <= 10"}, false, /*tty=*/true), 0);
  EXPECT_TRUE(Has("пакетів відправлено: 10"));
  // The last state is shown, then the line is cleared.
  EXPECT_NE(err.str().find("\r10 / 10, залишилось 0, 00:00:00\x1b[K"), std::string::npos)
      << err.str();
  // Those four characters are the carriage return, ESC, "[" and "K", which wipe the progress line.
  EXPECT_EQ(err.str().substr(err.str().size() - 4), "\r\x1b[K");
}

TEST_F(RegisterCli, BaseWriteOnTypes7And8IsRefused) {
  for (int type : {7, 8}) {
    StartSim(type);
    Table(5);
    EXPECT_EQ(Run("upload", {"--offset", "4"}), 1) << type;
    EXPECT_TRUE(Has("Не підтримується"));
    EXPECT_EQ(sim->GoodsPacketCounts().size(), 0u);
    sim->Stop();
    // The next pass calls Table with the same codes again, so it has to start without the old
    // file.
    base::RemoveFile(dir.File("goods.cds"));
  }
}

TEST_F(RegisterCli, DownloadAsksAndDeclinedLeavesTheTable) {
  StartSim(7);
  // The register receives codes 100 to 119, then the local table is replaced by the single code
  // 5000. Register and table now share no code, which shows whose data is present later.
  Table(20, 100);
  ASSERT_EQ(Run("upload", {}), 0);
  base::RemoveFile(dir.File("goods.cds"));
  Table(1, 5000);
  std::string before;
  ASSERT_TRUE(base::ReadFile(dir.File("goods.cds"), before));

  EXPECT_EQ(Run("download", {"100", "109"}), 1);
  EXPECT_TRUE(Has("Отримати дані з ЕККА. Коди -діапазон: 100 - 109"));
  EXPECT_TRUE(Has("Очистити базу даних -> no (use --yes to agree)"));
  EXPECT_TRUE(Has("Операція скасована"));
  std::string after;
  ASSERT_TRUE(base::ReadFile(dir.File("goods.cds"), after));
  // A byte comparison, so even a rewrite of the file with other bytes after the refusal would
  // fail.
  EXPECT_EQ(after, before);

  EXPECT_EQ(Run("download", {"100", "109"}, /*yes=*/true), 0);
  EXPECT_TRUE(Has("Очистити базу даних -> yes"));
  EXPECT_TRUE(Has("База даних обнулена"));
  RecordingFeedback fb;
  goods::GoodsDatabase db(fb);
  ASSERT_TRUE(db.Connect());
  // Codes 100 to 109 make 10 records; 11 would mean that code 5000 had survived the clearing.
  EXPECT_EQ(db.table().Count(), 10);

  // An empty range: nothing to import, nothing asked.
  EXPECT_EQ(Run("download", {"700000", "700001"}), 0);
  EXPECT_TRUE(Has("Немає даних"));
  EXPECT_EQ(out.str().find("Очистити"), std::string::npos);
}

TEST_F(RegisterCli, DeleteModesAndTheirExitStatus) {
  StartSim(10);
  Table(6, 10);
  ASSERT_EQ(Run("upload", {}), 0);
  struct Case {
    std::vector<std::string> args;
    bool yes;
    int status;
    const char* line;
  };
  // The rows run in order against one register holding codes 10 to 15, so they can't be reordered.
  // Code 11 goes first, the barcode row removes 12, and the confirmed range removes 13 and 14. The
  // declined range before it must leave both in place, or the count of 2 would be wrong.
  const Case cases[] = {
      {{"code", "11"}, false, 0, "Код товару 11 видалено"},
      {{"code", "11"}, false, 1, "Видалення товарів: код товару - 11"},  // gone already
      {{"barcode", "4820000000002"}, false, 0, "Штрих-код 4820000000002 видалено"},
      {{"barcode", "0"}, false, 1, "302-"},
      {{"range", "13", "14"}, false, 1, "Операція скасована"},
      {{"range", "13", "14"}, true, 0, "   Число видалених записів про товари- 2"},
      {{"all", "--full"}, true, 0, "   Збережено: DltPLUTotal.log"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run("delete", c.args, c.yes), c.status) << c.args[0] << " " << out.str();
    EXPECT_NE(out.str().find(c.line), std::string::npos) << c.line << "\n" << out.str();
  }
  std::string log;
  ASSERT_TRUE(base::ReadFile(dir.File("DltPLUTotal.log"), log));
  // Only 10 and 15 are left for "delete all", so the log lists exactly these. The file is CP1251
  // with CRLF line ends; the error text is joined without conversion, so its bytes are expected as
  // they are.
  EXPECT_EQ(log, base::Utf8ToCp1251("Видалення товарів.\r\n \r\nКод товару;Результат;\r\n 10; ") +
                     link::ErrorText(0) + ";\r\n" + base::Utf8ToCp1251(" 15; ") +
                     link::ErrorText(0) + ";\r\n");
}

TEST_F(RegisterCli, QtySendsTheChangesOfTheActiveRecords) {
  StartSim(10);
  Table(8, 1);
  ASSERT_EQ(Run("upload", {}), 0);
  {
    RecordingFeedback fb;
    goods::GoodsDatabase db(fb);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.SetChQtyActive("1.5"));
  }
  EXPECT_EQ(Run("qty", {"--filter", "Code > 6"}), 0);
  EXPECT_TRUE(Has("Кількість товарів: 2"));
  const auto counts = sim->GoodsPacketCounts();
  int sent = 0;
  for (const auto& [key, n] : counts)
    if (key.op == "33") sent += n;
  EXPECT_EQ(sent, 2);
  std::string txt;
  ASSERT_TRUE(base::ReadFile(dir.File("qty_out.txt"), txt));
  // Each line holds the quantity change, then the code.
  EXPECT_EQ(txt, "1.5;7;\r\n1.5;8;\r\n");
}

TEST_F(RegisterCli, QtyRefusedOnType7AndARegisterTooSmallIsNoSuccess) {
  StartSim(7);
  Table(3);
  EXPECT_EQ(Run("qty", {}), 1);
  EXPECT_TRUE(Has("Не підтримується"));
  EXPECT_EQ(sim->GoodsPacketCounts().size(), 0u);

  // Type 7 holds 16 384 goods: the one record more is not prepared, so the
  // upload is no success although the register took all it was sent.
  base::RemoveFile(dir.File("goods.cds"));
  Table(16385);
  EXPECT_EQ(Run("upload", {}), 1);
  EXPECT_TRUE(Has("пакетів відправлено: 16384"));
  // Exactly 16384 records fit, and sending codes the full register already holds still succeeds.
  EXPECT_EQ(Run("upload", {"--filter", "Code <= 16384"}), 0);
  // A new code in a full base is refused by the register.
  EXPECT_EQ(Run("upload", {"--filter", "Code > 16383"}), 1);
  EXPECT_NE(out.str().find("Код товару: 16385 Помилка 39-"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace k720::test
