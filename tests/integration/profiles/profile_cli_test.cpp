// k720-cli profile against the virtual register over a real pseudo-terminal:
// the program itself is run, as a script would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "base/cp1251.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "profiles/page_file.h"
#include "profiles/profile_archive.h"
#include "settings/cashiers_block.h"
#include "settings/receipt_sheet.h"
#include "settings/settings_sheet.h"
#include "sim/virtual_register.h"
#include "support/archive_tools.h"
#include "support/profile_samples.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

namespace fs = std::filesystem;

// The code stays -1 unless the program ended by itself, so a crash or a signal cannot pass for one
// of the exit codes the tests expect.
struct CliResult {
  int code = -1;
  std::string out, err;
};

// Codes and tables of the frames the register got.
size_t CountCode(const std::vector<std::string>& frames, const std::string& code) {
  // The comparison covers the first two characters of the frame, its command code; an empty or
  // one-character frame compares unequal and is not counted.
  size_t n = 0;
  for (const std::string& f : frames) n += f.compare(0, 2, code) == 0;
  return n;
}
size_t CountTable(const std::vector<std::string>& frames, const char* code, int32_t table) {
  // The table number follows the code as four bytes, lowest first: table 33 is looked for as 21 00
  // 00 00 (hex), table 1 as 01 00 00 00.
  std::string t(4, '\0');
  for (int k = 0; k < 4; ++k) t[k] = static_cast<char>((table >> (8 * k)) & 0xFF);
  size_t n = 0;
  // The length is tested first because substr throws when the frame is shorter than two bytes, and
  // a frame under six bytes cannot hold a whole table number.
  for (const std::string& f : frames)
    n += f.size() >= 6 && f.compare(0, 2, code) == 0 && f.substr(2, 4) == t;
  return n;
}
// Code 00 writes a table. A test that wants the reads calls CountTable with code 01 itself.
size_t CountTableWrites(const std::vector<std::string>& frames, int32_t table) {
  return CountTable(frames, "00", table);
}

// Runs one virtual register and gives two ways to reach it: Cli starts the real program on its
// pseudo-terminal, WithRegister talks to it from inside the test. Both go through path_, and each
// finishes with the port before returning, so calls can follow one another but must not be nested.
class CliBench {
 public:
  // The work sits in Start because the ASSERT macros return from the function they stand in, which
  // a constructor does not allow.
  explicit CliBench(int type, std::string state = {}) : type_(type), state_(std::move(state)) {
    Start();
  }
  ~CliBench() { sim->Stop(); }

  void Start() {
    sim::SimOptions o;
    o.model_type = type_;
    o.state_dir = state_;
    sim = std::make_unique<sim::VirtualRegister>(o);
    std::string error;
    ASSERT_TRUE(sim->Start(&error)) << error;
    // The device path is taken again after each start, since a new register may get another
    // pseudo-terminal. Cli and WithRegister both read path_ at the time of the call.
    path_ = sim->DevicePath();
  }
  void Restart() {
    sim->Stop();
    Start();
  }

  // k720-cli profile ARGS, on this register as COM1.
  CliResult Cli(std::vector<std::string> args) {
    // The options before the word profile belong to the program as a whole, the caller's arguments
    // come after it. No test creates none.ini, and --map binds COM1 to the pseudo-terminal of this
    // bench.
    std::vector<std::string> argv = {std::string(K720_BIN_DIR) + "/k720-cli",
                                     "--config",
                                     dir.File("none.ini"),
                                     "--map",
                                     "1=" + path_,
                                     "profile"};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string out = dir.File("cli.out"), err = dir.File("cli.err");
    // The child writes into files and not into pipes, so the parent can simply wait for it; with a
    // pipe, long output would fill the buffer and both would wait for each other.
    pid_t pid = fork();
    if (pid == 0) {
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, 1);
      dup2(e, 2);
      // execv wants an array of writable C strings closed by a null pointer. The pointers lead
      // into argv, which must therefore stay unchanged until the call.
      std::vector<char*> v;
      for (std::string& a : argv) v.push_back(a.data());
      v.push_back(nullptr);
      execv(v[0], v.data());
      // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
      // the stdio buffers inherited from the test program, and 127 is none of the codes 0 to 3
      // that the tests expect.
      _exit(127);
    }
    CliResult r;
    int status = 0;
    // The output files are read after the child has ended, so they are complete. Each call
    // truncates them again, which is why the text is copied into the result.
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    base::ReadFile(out, r.out);
    base::ReadFile(err, r.err);
    return r;
  }

  // Works on the register through a link of its own, closed again afterwards
  // (the port is exclusive).
  void WithRegister(const std::function<void(link::Interpreter&)>& fn) {
    // The locals are built in the order they depend on each other and destroyed in reverse: the
    // interpreter goes before the link, the link before the port.
    RecordingFeedback fb;
    link::PosixSerialPort port([this](int) { return path_; });
    link::Link link(port, fb);
    link::Interpreter interp(link, fb);
    std::string reply;
    ASSERT_EQ(interp.Run("open_port;1;115200;", reply), 0) << reply;
    // A failed ASSERT inside fn returns from the lambda and not from this method, so the port is
    // still closed and the next Cli call can open it.
    fn(interp);
    interp.Run("close_port;", reply);
  }

  // Declared before sim, so the folder outlives the register when the bench is destroyed. The
  // tests put their working folders and archives in here too.
  TempDir dir;
  std::unique_ptr<sim::VirtualRegister> sim;

 private:
  int type_;
  std::string state_;
  std::string path_;
};

// The page files of an archive, decoded, by entry name.
std::map<std::string, std::vector<std::string>> PagesOf(const std::string& zip) {
  // An archive that does not open is recorded as a failure and gives an empty map, so callers
  // check the number of pages before they look one up.
  std::map<std::string, std::vector<std::string>> pages;
  std::string error;
  std::unique_ptr<profiles::ProfileArchive> a = profiles::ProfileArchive::Open(zip, error);
  EXPECT_TRUE(a) << base::Cp1251ToUtf8(error);
  if (!a) return pages;
  for (size_t i = 0; i < a->entries().size(); ++i) {
    std::string image;
    EXPECT_TRUE(a->Read(static_cast<int>(i), 1 << 20, image, error));
    // Each entry is decoded as page text, so this helper suits archives without goods.cds, whose
    // bytes are not a page file.
    EXPECT_TRUE(profiles::DecodePageText(image, pages[a->entries()[i].name]));
  }
  return pages;
}

std::string Serial(int type) {
  // Type 8 gives BRD080000001: three letters, two digits for the type and seven fixed digits, 12
  // characters that fit the buffer with their closing zero.
  char s[16];
  std::snprintf(s, sizeof s, "BRD%02d0000001", type);
  return s;
}

class ProfileCliRoundTrip : public ::testing::TestWithParam<int> {};

// The test goes round in a circle: save, change the register, see the changes in diff, send the
// archive back, see no difference, save again. The last archive must then equal the first one
// apart from the clock.
TEST_P(ProfileCliRoundTrip, SaveChangeDiffSendAndTheRegisterReadsBackAsSaved) {
  const int type = GetParam();
  CliBench bench(type);
  // The second save gets a folder of its own, because both archives take their name from the same
  // board serial and the later one would replace the earlier.
  const std::string w = bench.dir.File("w"), w2 = bench.dir.File("w2");
  fs::create_directories(w);
  fs::create_directories(w2);
  CliResult r = bench.Cli({"save", "--workdir", w});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string zip = w + "/" + Serial(type) + ".ZIP";
  ASSERT_TRUE(base::FileExists(zip)) << r.err;
  EXPECT_TRUE(UnzipTests(zip));
  const auto saved = PagesOf(zip);
  // A save without page letters stores A, C, D and E. The goods page is left out, so no goods.cds
  // is needed in the folder.
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved.at("PgD.prf").size(), 219u);
  EXPECT_EQ(saved.at("PgE.prf").size(), 73u);

  // One change on each page, made as the pages make them.
  std::string dept5, head3;
  bench.WithRegister([&](link::Interpreter& interp) {
    settings::SettingsSheet s(interp);
    ASSERT_EQ(s.departments.Read(), 0);
    dept5 = base::Cp1251ToUtf8(s.departments.departm_rec.dept[4]);
    // A semicolon separates the fields of an interpreter command, as in open_port;1;115200; above,
    // so this name proves that such text gets through whole. Index 4 is department 5, which diff
    // reports as row [5,1].
    s.departments.departm_rec.dept[4] = Cp("Сир;молоко");
    ASSERT_EQ(s.departments.Write(), 0);
    settings::ReceiptSheet e(interp);
    ASSERT_EQ(e.header.Read(), 0);
    head3 = base::Cp1251ToUtf8(e.header.rcpthead.line[2].HdMsg);
    e.header.rcpthead.line[2].HdMsg = Cp("Магазин \"Ї\"; каса 2");
    ASSERT_EQ(e.header.Write(), 0);
  });
  // diff ends with 3 when it finds differences and with 0 when there are none, so a script can
  // tell a difference from a failure, which is 1.
  r = bench.Cli({"diff", zip});
  EXPECT_EQ(r.code, 3) << r.err;
  // A line of diff holds the page letter, the line number and the field name, then the archive's
  // value and the register's value, parted by tabs. Here the archive has the old text and the
  // register the new one.
  EXPECT_EQ(r.out, "D 136 StringGrid2[5,1]\t" + dept5 + "\tСир;молоко\n" + "E 7 HdMsg3\t" + head3 +
                       "\tМагазин \"Ї\"; каса 2\n");

  // The register's list of commands keeps growing, so the length before the run marks where the
  // frames of this send begin.
  const size_t before = bench.sim->ReceivedCommands().size();
  r = bench.Cli({"send", zip});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> all = bench.sim->ReceivedCommands();
  const std::vector<std::string> sent(all.begin() + static_cast<long>(before), all.end());
  // Never the clock, the passwords or the tax rates without being asked.
  EXPECT_EQ(CountCode(sent, "90") + CountCode(sent, "92") + CountCode(sent, "10"), 0u);
  EXPECT_EQ(CountTableWrites(sent, 5) + CountTableWrites(sent, 33), 0u);
  // A send writes the page in full and not just what differs: a single department name was
  // changed, yet 64 writes go out.
  EXPECT_EQ(CountTableWrites(sent, 1), 64u);  // every department

  r = bench.Cli({"diff", zip});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  // With equal contents diff prints nothing at all, so its output can be tested for emptiness as
  // well as its exit code.
  EXPECT_EQ(r.out, "");
  r = bench.Cli({"save", "--workdir", w2});
  ASSERT_EQ(r.code, 0) << r.err;
  // The map is not const because the clock lines of the second save are overwritten below with
  // those of the first, before the two are compared.
  auto again = PagesOf(w2 + "/" + Serial(type) + ".ZIP");
  // The clock has moved on meanwhile; everything else reads back as saved.
  for (auto* pages : {&again}) {
    (*pages)["PgA.prf"][10] = saved.at("PgA.prf")[10];
    (*pages)["PgA.prf"][11] = saved.at("PgA.prf")[11];
    (*pages)["PgD.prf"][3] = saved.at("PgD.prf")[3];
    (*pages)["PgD.prf"][4] = saved.at("PgD.prf")[4];
  }
  // Comparing the maps checks the entry names, the number of lines of each page and each value at
  // once.
  EXPECT_EQ(again, saved);
}

// Both types must meet the same numbers: 219 and 73 page lines and 64 department writes.
INSTANTIATE_TEST_SUITE_P(Types, ProfileCliRoundTrip, ::testing::Values(8, 7));

// The short family keeps the journal-copy font in table 19, not in table 18.
TEST(ProfileCli, TheReceiptPageOfAShortFamilyRegister) {
  CliBench bench(2);
  const std::string w = bench.dir.File("w");
  fs::create_directories(w);
  // With the letter E the archive gets this one page, so the later diff and send name E as well;
  // without a letter, send takes D and E and would miss D.
  ASSERT_EQ(bench.Cli({"save", "E", "--workdir", w}).code, 0);
  const std::string zip = w + "/BRD020000001.ZIP";
  std::string was;
  bench.WithRegister([&](link::Interpreter& interp) {
    settings::ReceiptSheet s(interp);
    ASSERT_EQ(s.other.Read(), 0);
    was = s.rcptother.ECTsmfnt;
    // The bit is turned over whatever it was: 1 becomes 0, anything else becomes 1. The test thus
    // does not depend on the register's initial setting.
    s.rcptother.ECTsmfnt = settings::Bit(was != "1");
    ASSERT_EQ(s.other.Write(), 0);
  });
  CliResult r = bench.Cli({"diff", zip, "E"});
  EXPECT_EQ(r.code, 3);
  // The expected line works out the new value by the same expression as the change above; being
  // the sole line, it also shows that the write touched no other field of the page.
  EXPECT_EQ(r.out, "E 71 ECTsmfnt\t" + was + "\t" + settings::Bit(was != "1") + "\n");
  const size_t before = bench.sim->ReceivedCommands().size();
  ASSERT_EQ(bench.Cli({"send", zip, "E"}).code, 0);
  const std::vector<std::string> all = bench.sim->ReceivedCommands();
  // The single write goes to table 19. The diff that follows reads the font back and finds it
  // restored, so reading and writing agree on the table.
  EXPECT_EQ(CountTableWrites({all.begin() + static_cast<long>(before), all.end()}, 19), 1u);
  EXPECT_EQ(bench.Cli({"diff", zip, "E"}).code, 0);
}

TEST(ProfileCli, PasswordsAndTaxRatesOnlyWhenAsked) {
  CliBench bench(8);
  const std::string w = bench.dir.File("w");
  fs::create_directories(w);
  // The archive is saved before the passwords change, so it holds the old ones and each later send
  // --passwords would bring them back.
  ASSERT_EQ(bench.Cli({"save", "D", "--workdir", w}).code, 0);
  const std::string zip = w + "/BRD080000001.ZIP";
  std::string srv, pwd1;
  bench.WithRegister([&](link::Interpreter& interp) {
    settings::SettingsSheet s(interp);
    ASSERT_EQ(s.pwd.Read(), 0);
    srv = s.pwd.pwd.srvpwd;
    s.pwd.pwd.srvpwd = "4321";
    ASSERT_EQ(s.pwd.Write(), 0);
    ASSERT_EQ(s.cashiers.ReadNames(), 0);
    pwd1 = s.cashiers.cashiersN.cashier[0].pwd1;
    s.cashiers.cashiersN.cashier[0].pwd1 = "777";
    ASSERT_EQ(s.cashiers.WriteNames(), 0);
  });
  // Should the register start with one of these values, the change would be none and the expected
  // diff below would be wrong; the test stops here in that case.
  ASSERT_NE(srv, "4321");
  ASSERT_NE(pwd1, "777");
  const std::string changed =
      "D 1 srvpwd\t" + srv + "\t4321\nD 68 StringGrid3[1,2]\t" + pwd1 + "\t777\n";
  // Two lines do differ at this point, but without --passwords they count neither in the output
  // nor in the exit code.
  EXPECT_EQ(bench.Cli({"diff", zip, "D"}).code, 0);
  CliResult r = bench.Cli({"diff", zip, "D", "--passwords"});
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.out, changed);

  ASSERT_EQ(bench.Cli({"send", zip, "D"}).code, 0);
  // The plain send above succeeded, yet the same two differences remain, which shows that it left
  // the passwords in the register alone.
  r = bench.Cli({"diff", zip, "D", "--passwords"});
  EXPECT_EQ(r.out, changed) << "passwords sent without --passwords";
  ASSERT_EQ(bench.Cli({"send", zip, "D", "--passwords"}).code, 0);
  r = bench.Cli({"diff", zip, "D", "--passwords"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");

  // The tax rates go to the fiscal memory: only when the question is answered.
  size_t before = bench.sim->ReceivedCommands().size();
  r = bench.Cli({"send", zip, "D", "--vat"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Операція скасована"), std::string::npos) << r.err;
  // The total number of frames is compared, so not even a request for identification may go out
  // before the confirmation.
  EXPECT_EQ(bench.sim->ReceivedCommands().size(), before) << "something was sent";
  r = bench.Cli({"send", zip, "D", "--vat", "--yes"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> all = bench.sim->ReceivedCommands();
  // The confirmed send puts the rates into one single frame. The offset before still points at the
  // count taken ahead of the cancelled run, which added nothing.
  EXPECT_EQ(CountCode({all.begin() + static_cast<long>(before), all.end()}, "10"), 1u);
  EXPECT_EQ(bench.Cli({"diff", zip, "D", "--vat"}).code, 0);
}

TEST(ProfileCli, ShowPrintsTheEntriesAndEveryLineWithPasswordsHidden) {
  CliBench bench(8);
  const std::string w = bench.dir.File("w");
  fs::create_directories(w);
  ASSERT_EQ(bench.Cli({"save", "--workdir", w}).code, 0);
  const std::string zip = w + "/BRD080000001.ZIP";
  CliResult r = bench.Cli({"show", zip});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> lines;
  // Collects the text up to each line feed; a last piece without one would be left out and the
  // count below would fail.
  for (size_t pos = 0, end; (end = r.out.find('\n', pos)) != std::string::npos; pos = end + 1)
    lines.push_back(r.out.substr(pos, end - pos));
  // First come the four entries, then 16 lines of page A, 19 of C, 218 of D and 72 of E, 329 in
  // all.
  ASSERT_EQ(lines.size(), 4u + 16 + 19 + 218 + 72);
  EXPECT_EQ(lines[0].rfind("PgA.prf\t", 0), 0u);
  EXPECT_EQ(lines[4], std::string("A 1 Model\t") + link::ModelTableName(8));
  EXPECT_EQ(lines[8], "A 5 Mbsernum\tBRD080000001");
  EXPECT_EQ(lines[4 + 16 + 19], "D 1 srvpwd\t***");
  EXPECT_EQ(lines[4 + 16 + 19 + 67], "D 68 StringGrid3[1,2]\t***");
  EXPECT_EQ(lines.back().rfind("E 72 defcomment\t", 0), 0u);
  r = bench.Cli({"show", zip, "--passwords"});
  EXPECT_EQ(r.out.find("\t***\n"), std::string::npos);
}

TEST(ProfileCli, ASaveThatFailsHalfWayLeavesTheOldArchiveAsItWas) {
  CliBench bench(8);
  const std::string w = bench.dir.File("w");
  fs::create_directories(w);
  size_t start = bench.sim->ReceivedCommands().size();
  ASSERT_EQ(bench.Cli({"save", "--workdir", w}).code, 0);
  // The undisturbed save serves as the measure: the silence is to begin after half as many
  // commands as it took.
  const size_t full = bench.sim->ReceivedCommands().size() - start;
  const std::string zip = w + "/BRD080000001.ZIP";
  std::string old;
  ASSERT_TRUE(base::ReadFile(zip, old));

  // The register falls silent half-way through the next save. Its replies
  // come in small late pieces, so the save is still running when the
  // watcher below sees half of its commands, however loaded the machine.
  bench.sim->SetBurst(4, 3);
  // Counted anew, because the first save has already added its commands to the list.
  start = bench.sim->ReceivedCommands().size();
  // Lets the watcher leave its loop when the save ends before half of the commands were seen;
  // without it the join below could wait forever.
  std::atomic<bool> done{false};
  std::thread silencer([&] {
    while (!done && bench.sim->ReceivedCommands().size() < start + full / 2)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    bench.sim->SetFaults({"silent"});
  });
  CliResult r = bench.Cli({"save", "--workdir", w});
  // Must be set before the join, since the count stops rising once the program has ended.
  done = true;
  silencer.join();
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("профіль не збережено"), std::string::npos) << r.err;
  std::string now;
  ASSERT_TRUE(base::ReadFile(zip, now));
  EXPECT_EQ(now, old);
  // One file in the folder means that the failed save left no temporary file beside the old
  // archive.
  EXPECT_EQ(Snapshot(w).size(), 1u);
}

TEST(ProfileCli, ARegisterWhoseBoardSerialIsAPathGetsNoArchive) {
  // Declared before the bench, so the state folder is still there when the register is stopped at
  // the end of the test.
  TempDir state;
  CliBench bench(8, state.path());
  // A tax write makes the register keep its fiscal memory in the state folder.
  bench.WithRegister([](link::Interpreter& interp) {
    settings::SettingsSheet s(interp);
    ASSERT_EQ(s.tax.Read(), 0);
    s.tax.cb_VATput = true;
    ASSERT_EQ(s.tax.Write(), 0);
  });
  // The register is stopped before its file is edited and started again afterwards, so that it
  // loads the changed serial.
  bench.sim->Stop();
  const std::string fiscal = state.path() + "/type8/fiscal.bin";
  std::string data;
  ASSERT_TRUE(base::ReadFile(fiscal, data));
  // The board record follows the 12-byte head; its serial is bytes 8..19.
  ASSERT_GT(data.size(), 32u);
  // The length 12 is given because the literal contains zeros: ../x is 4 bytes and 8 zeros fill
  // the field. The replacement is as long as the old serial, so what follows does not move.
  data.replace(20, 12, std::string("../x\0\0\0\0\0\0\0\0", 12));
  ASSERT_TRUE(base::WriteFileAtomic(fiscal, data));
  bench.Start();
  bench.WithRegister([](link::Interpreter& interp) {
    // Makes sure that the register really reports the edited serial; otherwise the refusal below
    // could have some other cause.
    std::string reply;
    interp.Run("read_fm_table;0;1", reply);
    ASSERT_NE(reply.find(";../x"), std::string::npos) << reply;
  });

  // The working folder lies one level down because a serial of ../x would lead from p/w to
  // p/x.ZIP. The snapshot is therefore taken of p, where such a file would show up.
  const std::string parent = bench.dir.File("p"), w = parent + "/w";
  fs::create_directories(w);
  const auto before = Snapshot(parent);
  const size_t sent = bench.sim->ReceivedCommands().size();
  CliResult r = bench.Cli({"save", "--workdir", w});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Серійний номер плати не може бути ім'ям файлу"), std::string::npos)
      << r.err;
  EXPECT_EQ(Snapshot(parent), before);
  EXPECT_FALSE(fs::exists(bench.dir.File("x.ZIP")));
  // Nothing more is read than the identification: no payment types, for one.
  const std::vector<std::string> all = bench.sim->ReceivedCommands();
  // Code 01 reads a table; no such request for table 9 means that the save stopped at the serial
  // and did not go on to the pages.
  EXPECT_EQ(CountTable({all.begin() + static_cast<long>(sent), all.end()}, "01", 9), 0u);
}

TEST(ProfileCli, AHostileArchiveIsRefusedBeforeTheRegisterHearsAnything) {
  CliBench bench(8);
  const std::string w = bench.dir.File("w");
  fs::create_directories(w);
  ASSERT_EQ(bench.Cli({"save", "--workdir", w}).code, 0);
  std::string error;
  auto good = profiles::ProfileArchive::Open(w + "/BRD080000001.ZIP", error);
  ASSERT_TRUE(good);
  // Real pages D and E go into the archive next to the bad entries, so the refusal cannot come
  // from a missing or broken page.
  std::string d, e;
  ASSERT_TRUE(good->Read(good->Find("PgD.prf"), 1 << 20, d, error));
  ASSERT_TRUE(good->Read(good->Find("PgE.prf"), 1 << 20, e, error));
  const std::string zip = bench.dir.File("sent.zip");
  PythonZip(zip, {{"PgD.prf", d},
                  {"PgE.prf", e},
                  {"../x", "evil"},
                  {"/abs", "evil"},
                  {"sub/../../x", "evil"},
                  {"goods.cds", "/etc/passwd", PyEntry::kLink}});
  const auto before = Snapshot(bench.dir.path());
  const size_t heard = bench.sim->ReceivedCommands().size();
  for (std::vector<std::string> args :
       {std::vector<std::string>{"send", zip}, {"diff", zip}, {"show", zip}}) {
    // The working folder is inside the bench's folder, so anything a command unpacked there would
    // appear in the snapshot.
    args.insert(args.end(), {"--workdir", w});
    CliResult r = bench.Cli(args);
    EXPECT_EQ(r.code, 1) << args[0];
    EXPECT_NE(r.err.find("Архів відхилено, з нього нічого не записано"), std::string::npos)
        << r.err;
    // Even show prints nothing: the entries are checked as a whole before the first one is listed.
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(bench.sim->ReceivedCommands().size(), heard);
  // The two output files of the program are rewritten by each run, so they are taken out of both
  // snapshots before these are compared.
  auto after = Snapshot(bench.dir.path());
  after.erase("cli.out");
  after.erase("cli.err");
  auto expected = before;
  expected.erase("cli.out");
  expected.erase("cli.err");
  EXPECT_EQ(after, expected);
  EXPECT_FALSE(fs::exists("/abs"));
}

TEST(ProfileCli, TheGoodsPageStoresTheWorkingDirectorysTable) {
  CliBench bench(8);
  const std::string w = bench.dir.File("w");
  fs::create_directories(w);
  CliResult r = bench.Cli({"save", "B", "--workdir", w});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(" goods.cds: Файл не знайдено"), std::string::npos) << r.err;
  // The failed save leaves no archive behind, not even an empty one.
  EXPECT_FALSE(base::FileExists(w + "/BRD080000001.ZIP"));
  ASSERT_TRUE(base::WriteFileAtomic(w + "/goods.cds", "table"));
  // The letters may be small and in any order: b a is given here, and the archive still holds page
  // A first and the goods second.
  r = bench.Cli({"save", "b", "a", "--workdir", w});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto entries = PythonEntries(w + "/BRD080000001.ZIP");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, "PgA.prf");
  EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"goods.cds", "table"}));
}

TEST(ProfileCli, BadUsageExitsWith2AndAMissingArchiveWith1) {
  CliBench bench(8);
  // Where an archive is named here it does not exist, and a missing archive gives 1. The code 2
  // thus shows that the arguments are judged before the archive is opened.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"frob"},
      {"send"},
      {"diff"},
      {"show"},
      {"save", "F"},
      {"save", "DE"},
      {"send", "a.zip", "A"},
      {"diff", "a.zip", "C"},
      {"show", "a.zip", "D"},
      {"save", "--port", "0"},
      {"save", "--port", "256"},
      {"save", "--baud", "1234"},
      {"save", "--sim", "12"},
      {"save", "--passwords"},
      {"save", "--vat"},
      {"show", "a.zip", "--vat"},
      {"diff", "a.zip", "--frob"},
      {"save", "--map", "x"},
  };
  for (const auto& args : bad) {
    CliResult r = bench.Cli(args);
    EXPECT_EQ(r.code, 2) << (args.empty() ? "(none)" : args[0] + " ...") << r.err;
  }
  for (const char* verb : {"send", "diff", "show"}) {
    CliResult r = bench.Cli({verb, bench.dir.File("none.zip")});
    EXPECT_EQ(r.code, 1) << verb;
    EXPECT_NE(r.err.find("Неможливо прочитати архів"), std::string::npos) << r.err;
  }
}

TEST(ProfileCli, TheInProcessRegisterServesTooAndAnArchiveWithoutThePageSendsNothing) {
  TempDir dir;
  const std::string w = dir.File("w");
  fs::create_directories(w);
  CliBench bench(8);
  // --sim attaches a register of its own as COM1 instead of the mapped one.
  CliResult r = bench.Cli({"save", "E", "--sim", "9", "--workdir", w});
  ASSERT_EQ(r.code, 0) << r.err;
  // The file name carries type 9 and the bench runs type 8, so the save came from the program's
  // own register although Cli also passes --map.
  ASSERT_TRUE(base::FileExists(w + "/BRD090000001.ZIP"));
  r = bench.Cli({"send", w + "/BRD090000001.ZIP"});  // default D E: PgD is missing
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Немає збережених даних для сторінки 'Налаштування' "), std::string::npos)
      << r.err;
  // The count covers the whole life of the bench, so the save with --sim did not touch the mapped
  // register, and the send gave up before sending page E, which the archive does hold.
  EXPECT_EQ(bench.sim->ReceivedCommands().size(), 0u);
  // The archive of a type 9 register is accepted by one of type 8, so for page E the two types
  // need not match.
  EXPECT_EQ(bench.Cli({"send", w + "/BRD090000001.ZIP", "E"}).code, 0);
}

}  // namespace
}  // namespace k720::test
