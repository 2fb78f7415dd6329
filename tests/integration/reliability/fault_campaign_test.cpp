// A seeded campaign of faults against the virtual register over a real
// pseudo-terminal, during goods uploads, range reads, report fetches and the
// journal: dropped, inserted and corrupted bytes, stalls and split packets
// just under and just over the read time-out, SYN and "more" packets,
// refusals instead of the answer and at every place of a "more" sequence,
// unknown type bytes, a register that stays silent; the k720-sim program
// killed in the middle of a command (its pty vanishes) and started again on
// the same link path; hostile registers played on a pty.
//
// Every trial must end within its bound, give the result the link's failure
// table gives for its fault, leave LinkIdle on, leave no reply file or one that
// holds exactly the register's bytes (for an upload: the register's base holds
// exactly the records sent), and leave the next command working (after
// open_port where the failure closed the port).
//
// K720_FAULT_SEED, K720_FAULT_TRIALS (trials a group and type) and
// K720_FAULT_TRIALS_SCALE choose another campaign; a failing trial names its
// seed, number and faults, so it can be run again alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/file_util.h"
#include "link/args.h"
#include "link/exchange.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/models.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "link/transfer.h"
#include "support/link_fixture.h"
#include "support/pty_peer.h"
#include "support/recording_feedback.h"
#include "support/sim_register.h"
#include "support/temp_dir.h"

extern char** environ;

namespace k720::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Every trial ends within this, the slowest fault (a packet split a little
// under the time-out, in each of the answer's packets) included.
constexpr auto kTrialBound = std::chrono::seconds(10);
// The read time-out at 115200 baud. Stalls and splits fall well to either side
// of it (a loaded machine, a sanitizer build), never on it.
constexpr int kTimeoutMs = 600;
constexpr int kMarginMs = 300;

uint32_t Env(const char* name, uint32_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? static_cast<uint32_t>(std::strtoul(v, nullptr, 10)) : fallback;
}
uint32_t Seed() {
  return Env("K720_FAULT_SEED", 1720);
}
uint32_t Trials(uint32_t fallback) {
  return Env("K720_FAULT_TRIALS", fallback) *
         std::max<uint32_t>(1, Env("K720_FAULT_TRIALS_SCALE", 1));
}

// mt19937 is the same everywhere; its numbers are taken modulo by hand so
// that a seed means the same campaign with every standard library.
class Dice {
 public:
  Dice(uint32_t seed, uint32_t group) : rng_(seed * 1000003u + group) {}
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

 private:
  std::mt19937 rng_;
};

// What the link must make of a fault.
enum class Expect { kSuccess, kCode, kPortFailure, kSuccessOrPortFailure };

struct Trial {
  std::string kind;  // for the tally
  std::vector<std::string> faults;
  Expect expect = Expect::kSuccess;
  int code = 0;     // kCode
  int late_ms = 0;  // the answer may still come this long after the command
};

std::string Describe(const std::vector<std::string>& faults) {
  std::string s;
  for (const auto& f : faults) s += (s.empty() ? "" : " ") + f;
  return s;
}

// One fault of the register's line for an answer of `answer_bytes` payload
// bytes in `more_packets` "more" packets.
Trial Draw(Dice& d, size_t answer_bytes, size_t more_packets) {
  Trial t;
  const auto n = [](int v) { return std::to_string(v); };
  switch (d.Below(14)) {
    case 0:
      t = {"lead-zero", {"lead-zero"}, Expect::kSuccess};
      break;
    case 1:
      t = {"syn", {"syn=" + n(d.Between(1, 5))}, Expect::kSuccess};
      break;
    case 2:
      t = {"more", {"more=" + n(d.Between(1, 240))}, Expect::kSuccess};
      break;
    case 3:
      t = {"split under time-out",
           {"split-write=" + n(d.Between(0, kTimeoutMs - kMarginMs))},
           Expect::kSuccess};
      break;
    case 4: {
      const int ms = d.Between(kTimeoutMs + kMarginMs, 1000);
      t = {"split over time-out", {"split-write=" + n(ms)}, Expect::kPortFailure, 0, ms};
      break;
    }
    case 5:
      t = {"stall under time-out",
           {"stall=" + n(d.Between(0, kTimeoutMs - kMarginMs))},
           Expect::kSuccess};
      break;
    case 6: {
      const int ms = d.Between(kTimeoutMs + kMarginMs, 1100);
      t = {"stall over time-out", {"stall=" + n(ms)}, Expect::kPortFailure, 0, ms};
      break;
    }
    case 7: {
      const bool nak = d.Below(2) == 0;
      const int code = d.Between(1, 255);
      t = {nak ? "nak" : "eot", {(nak ? "nak=" : "eot=") + n(code)}, Expect::kCode, code};
      break;
    }
    case 8: {
      // Somewhere in a "more" sequence, the place of the final ACK included.
      const bool nak = d.Below(2) == 0;
      const int chunk = d.Between(16, 120);
      const int places = answer_bytes == 0 ? 1 : static_cast<int>((answer_bytes - 1) / chunk) + 1;
      t = {nak ? "nak in more" : "eot in more",
           {"more=" + n(chunk), (nak ? "nak-at=" : "eot-at=") + n(d.Below(places))},
           Expect::kCode,
           8};
      break;
    }
    case 9:
      t = {"silent", {"silent"}, Expect::kPortFailure};
      break;
    case 10: {
      static const int kUnknown[] = {0x01, 0x07, 0x1B, 0x55, 0x80, 0xFF};
      t = {"unknown type", {"bad-type=" + n(kUnknown[d.Below(6)])}, Expect::kPortFailure};
      break;
    }
    case 11:
      // Random cuts, reproducible by the register's own seed: up to three
      // pauses, which one read of the short family's receiver may all wait
      // through, so all three together stay under the time-out.
      t = {"random splits",
           {"split=" + n(d.Between(1, (kTimeoutMs - kMarginMs) / 3))},
           Expect::kSuccess};
      break;
    default: {
      // One to three line faults at bytes of the answer, SYN packets before
      // it now and then so that the bytes before the reply are hit too.
      static const char* const kLine[] = {"drop", "insert", "corrupt"};
      t.kind = "bytes dropped, inserted, corrupted";
      t.expect = Expect::kSuccessOrPortFailure;
      if (d.Below(3) == 0) t.faults.push_back("syn=2");
      const size_t total = answer_bytes + (more_packets + 1) * 8 + 16;
      for (int k = d.Between(1, 3); k > 0; --k)
        t.faults.push_back(std::string(kLine[d.Below(3)]) + "=" +
                           n(d.Below(static_cast<int>(total))));
      break;
    }
  }
  return t;
}

struct Tally {
  int trials = 0, success = 0, refused = 0, port_failure = 0;
};

void Print(const char* group, int type, const std::map<std::string, Tally>& tally) {
  std::cout << "fault campaign " << group << ", type " << type << ", seed " << Seed()
            << ": kind | trials | success | refused | port failure\n";
  for (const auto& [kind, k] : tally)
    std::cout << "  " << kind << " | " << k.trials << " | " << k.success << " | " << k.refused
              << " | " << k.port_failure << "\n";
}

void Count(Tally& k, int r) {
  ++k.trials;
  (r == link::kOk ? k.success : r == link::kPortError ? k.port_failure : k.refused)++;
}

// The result against the trial's expectation; a port failure closes the port,
// and only that does.
void CheckResult(const Trial& t, int r, bool port_open) {
  switch (t.expect) {
    case Expect::kSuccess:
      EXPECT_EQ(r, link::kOk);
      break;
    case Expect::kCode:
      EXPECT_EQ(r, t.code);
      break;
    case Expect::kPortFailure:
      EXPECT_EQ(r, link::kPortError);
      break;
    case Expect::kSuccessOrPortFailure:
      EXPECT_TRUE(r == link::kOk || r == link::kPortError) << r;
      break;
  }
  EXPECT_EQ(r == link::kPortError, !port_open);
}

// A register that answers after the time-out is given that time before the
// port is opened again, as a user reconnects after the error: an answer that
// comes while the next command waits for its own is taken for it (the protocol
// numbers nothing).
void AwaitLate(Clock::time_point start, const Trial& t) {
  std::this_thread::sleep_until(start + milliseconds(t.late_ms + 200));
}

// A 70-byte goods record, different for each round.
std::string Rec(int code, int round) {
  std::string r;
  link::args::PutI32(r, code);
  link::args::PutU8(r, static_cast<unsigned>(code % 6));
  link::args::PutU8(r, static_cast<unsigned>(code % 64));
  link::args::PutI32(r, code * 10 + round);
  link::args::PutI64(r, 4820000000000LL + code);
  r += link::args::Text("G" + std::to_string(code) + "/" + std::to_string(round), 48);
  link::args::PutI32(r, 1000 + round);
  return r;
}

// ------------------------------------------------------------------ reads

struct Operation {
  const char* line;
  const char* file;
};
const Operation kReads[] = {
    {"get_plus;1;999999;;", "plu.bin"},  // a range read of the goods
    {"get_report;2;", "x2.bin"},         // a report fetch
    {"get_ej;", "ej.bin"},               // the journal
};

// Goods and a receipt: the range read takes ten packets, the journal has a sale.
void Prepare(SimRegister<>& reg) {
  for (int code = 1; code <= 30; ++code)
    reg.Ok("add_plu;" + std::to_string(code) + ";0;1;" + std::to_string(code) + ".50;0;G" +
           std::to_string(code) + ";100;");
  reg.Ok("Cashier_registration;1;0;");
  reg.Ok("Sale_PLU;0;1;1;");
  reg.Ok("pay;0;100;");
}

class FaultCampaignReads : public ::testing::TestWithParam<int> {};

TEST_P(FaultCampaignReads, EachTrialEndsInBoundWithItsResultAndLeavesTheLinkWorking) {
  const int type = GetParam();
  Dice dice(Seed(), 100 + static_cast<uint32_t>(type));
  std::map<std::string, Tally> tally;
  // The register's random splits draw from a seed of the campaign's.
  sim::SimOptions options;
  options.model_type = type;
  options.seed = Seed() + static_cast<uint32_t>(type);
  SimRegister<> reg(options);
  ASSERT_TRUE(reg.opened);
  Prepare(reg);
  std::vector<std::string> reference;
  for (const Operation& op : kReads) {
    reg.Ok(op.line);
    std::string bytes;
    ASSERT_TRUE(base::ReadFile(reg.File(op.file), bytes)) << op.line;
    ASSERT_FALSE(bytes.empty());
    reference.push_back(bytes);
  }

  const uint32_t trials = Trials(16);
  for (uint32_t i = 0; i < trials; ++i) {
    const size_t o = static_cast<size_t>(dice.Below(static_cast<int>(std::size(kReads))));
    const Operation& op = kReads[o];
    Trial t = Draw(dice, reference[o].size(), reference[o].size() / 240);
    // Every other trial handed over as the common USB-serial adapters do.
    const bool bursty = dice.Below(2) == 0;
    SCOPED_TRACE(testing::Message()
                 << "seed " << Seed() << ", type " << type << ", trial " << i << ": " << op.line
                 << " with " << Describe(t.faults) << (bursty ? ", burst 62:16" : ""));
    base::RemoveFile(reg.File(op.file));
    reg.sim->SetBurst(bursty ? 62 : 0, bursty ? 16 : 0);
    reg.sim->SetFaults(t.faults);
    const auto start = Clock::now();
    reg.Run(op.line);
    const auto took = Clock::now() - start;
    reg.sim->SetFaults({});
    const int r = reg.code;

    EXPECT_LE(took, kTrialBound);
    EXPECT_TRUE(reg.link.LinkIdle);
    CheckResult(t, r, reg.link.PortOpen);
    std::string file;
    const bool have = base::ReadFile(reg.File(op.file), file);
    if (r == link::kOk) {
      EXPECT_TRUE(have);
      EXPECT_TRUE(file == reference[o]) << "the reply file differs from the register's bytes";
    } else {
      EXPECT_FALSE(have) << "a failed read left a reply file";
    }
    Count(tally[t.kind], r);

    if (!reg.link.PortOpen) {
      AwaitLate(start, t);
      EXPECT_EQ(reg.Run("open_port;1;115200;"), std::string(link::ModelTableName(type)));
    }
    base::RemoveFile(reg.File(op.file));
    reg.Run(op.line);
    EXPECT_EQ(reg.code, link::kOk);
    std::string again;
    EXPECT_TRUE(base::ReadFile(reg.File(op.file), again) && again == reference[o]);
  }
  Print("reads", type, tally);
}

// Short family; buffered long; plain long.
INSTANTIATE_TEST_SUITE_P(Types, FaultCampaignReads, ::testing::Values(2, 7, 10),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

// ---------------------------------------------------------------- uploads

constexpr int kUploadGoods = 24;

// The register's whole base as a range read gives it.
std::string BaseOf(SimRegister<>& reg) {
  base::RemoveFile(reg.File("base.bin"));
  reg.Run("get_plus;1;999999;base.bin;");
  std::string bytes;
  if (reg.code != link::kOk || !base::ReadFile(reg.File("base.bin"), bytes)) return "read failed";
  return bytes;
}

class FaultCampaignUploads : public ::testing::TestWithParam<int> {};

// An add/update upload of 24 goods with one fault at one packet of it. A
// refused packet is counted and the list goes on; a port failure ends the
// list, and the list continued from its first unanswered packet after
// open_port completes it; either way the register ends with exactly the
// records of this round.
TEST_P(FaultCampaignUploads, EachTrialEndsInBoundAndTheBaseHoldsWhatWasSent) {
  const int type = GetParam();
  Dice dice(Seed(), 200 + static_cast<uint32_t>(type));
  std::map<std::string, Tally> tally;
  sim::SimOptions options;
  options.model_type = type;
  options.seed = Seed() + static_cast<uint32_t>(type);
  SimRegister<> reg(options);
  ASSERT_TRUE(reg.opened);
  reg.link.write_pause_ms = 0;

  const uint32_t trials = Trials(10);
  for (uint32_t i = 0; i < trials; ++i) {
    const int round = static_cast<int>(i) + 1;
    const size_t at = static_cast<size_t>(dice.Below(kUploadGoods));
    // An upload's answers carry no payload.
    Trial t = Draw(dice, 0, 0);
    const bool bursty = dice.Below(2) == 0;
    SCOPED_TRACE(testing::Message()
                 << "seed " << Seed() << ", type " << type << ", trial " << i << ": packet " << at
                 << " with " << Describe(t.faults) << (bursty ? ", burst 62:16" : ""));
    reg.sim->SetBurst(bursty ? 62 : 0, bursty ? 16 : 0);
    std::vector<std::string> records;
    std::string expected;
    for (int code = 1; code <= kUploadGoods; ++code) {
      records.push_back(Rec(code, round));
      expected += records.back();
    }
    link::Transfer up(reg.link);
    up.CommandBuffer = "30";
    up.PacketList = records;
    link::Transfer::ListOptions options;
    // The fault falls on one packet: set after the one before it was
    // answered, cleared once its own exchange is over.
    options.on_packet = [&](const link::Transfer::PacketDone& p) {
      if (p.index + 1 == at) reg.sim->SetFaults(t.faults);
      if (p.index == at) reg.sim->SetFaults({});
    };
    if (at == 0) reg.sim->SetFaults(t.faults);
    const auto start = Clock::now();
    const link::Transfer::ListResult r = up.SendPacketList(options);
    const auto took = Clock::now() - start;
    reg.sim->SetFaults({});

    const int result = r.port_failed ? link::kPortError : r.refused ? r.last_error : link::kOk;
    EXPECT_LE(took, kTrialBound);
    EXPECT_TRUE(reg.link.LinkIdle);
    CheckResult(t, result, reg.link.PortOpen);
    if (r.port_failed) {
      EXPECT_EQ(r.next, at) << "the list must continue from the packet not answered";
    } else {
      EXPECT_EQ(r.sent, kUploadGoods);
      EXPECT_EQ(r.refused, result == link::kOk ? 0 : 1);
    }
    Count(tally[t.kind], result);

    if (!reg.link.PortOpen) {
      AwaitLate(start, t);
      EXPECT_EQ(reg.Run("open_port;1;115200;"), std::string(link::ModelTableName(type)));
      reg.link.write_pause_ms = 0;
    }
    // What was not taken goes again: the rest of a broken list, a refused packet.
    if (r.port_failed || r.refused) {
      link::Transfer::ListOptions rest;
      rest.first = r.port_failed ? r.next : at;
      link::Transfer again(reg.link);
      again.CommandBuffer = "30";
      again.PacketList = records;
      const link::Transfer::ListResult r2 = again.SendPacketList(rest);
      EXPECT_FALSE(r2.port_failed);
      EXPECT_EQ(r2.refused, 0);
    }
    EXPECT_TRUE(BaseOf(reg) == expected) << "the register's base is not the records sent";
  }
  Print("uploads", type, tally);
}

INSTANTIATE_TEST_SUITE_P(Types, FaultCampaignUploads, ::testing::Values(2, 7, 10),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

// ------------------------------------------- the register killed and restarted

// The k720-sim program on a link path of a folder of its own, its state kept
// there: Kill() makes its pty vanish, Start() again brings it back on the
// same path with the same goods.
class SimProgram {
 public:
  SimProgram(int type, const TempDir& dir)
      : type_(type), link_(dir.File("ecr")), state_(dir.path()) {}
  ~SimProgram() { Kill(SIGTERM); }

  bool Start() {
    const std::string program = std::string(K720_BIN_DIR) + "/k720-sim";
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // At the line's pace, so that a kill falls inside a command.
    std::vector<std::string> args = {program,   "--model", std::to_string(type_), "--link", link_,
                                     "--state", state_,    "--line-rate"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool spawned =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // The device line says it is ready.
    std::string line;
    while (spawned && (line.empty() || line.back() != '\n')) {
      pollfd p{out[0], POLLIN, 0};
      char c;
      if (poll(&p, 1, 5000) <= 0 || read(out[0], &c, 1) != 1) break;
      line.push_back(c);
    }
    close(out[0]);
    if (!spawned) pid_ = -1;
    return spawned && !line.empty() && line.back() == '\n';
  }
  // SIGKILL: gone at once, its pty with it. SIGTERM: it saves and ends.
  void Kill(int sig) {
    if (pid_ <= 0) return;
    kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  const std::string& link() const { return link_; }

 private:
  int type_;
  std::string link_;
  std::string state_;
  pid_t pid_ = -1;
};

// The link and interpreter on COM1 = the program's link path.
// The reply files land in the current folder: the rig's own while it lives.
struct ProgramRig {
  explicit ProgramRig(int type) : sim(type, dir), old_dir(base::CurrentDir()) {
    base::SetCurrentDir(dir.path());
  }
  ~ProgramRig() { base::SetCurrentDir(old_dir); }
  std::string Run(const std::string& line) {
    code = interp.Run(line, reply);
    return reply;
  }
  std::string File(const std::string& name) const { return dir.File(name); }

  TempDir dir;
  SimProgram sim;
  std::string old_dir;
  int code = 0;
  std::string reply;
  link::PosixSerialPort port{[this](int) { return sim.link(); }};
  RecordingFeedback fb;
  link::Link link{port, fb};
  link::Interpreter interp{link, fb};
};

constexpr int kRestartGoods = 200;
// The register saves its state this long after the last command (SimSession::kIdleMs).
constexpr int kRegisterIdleMs = 200;

class FaultCampaignRestart : public ::testing::TestWithParam<int> {};

// During an upload, a range read, a report fetch or the journal the register
// dies (SIGKILL after a random moment): the command ends at once as a port
// failure, well before its time-out, with the port closed and no reply file.
// Between commands it is stopped and started again: the next command on the
// old port fails the same way. Either way, once it is back on the same path,
// open_port and the command work, on the goods the register kept.
TEST_P(FaultCampaignRestart, AVanishedPtyIsAPortFailureAndTheRegisterComesBack) {
  const int type = GetParam();
  Dice dice(Seed(), 300 + static_cast<uint32_t>(type));
  ProgramRig rig(type);
  ASSERT_TRUE(rig.sim.Start());
  const std::string model = link::ModelTableName(type);
  ASSERT_EQ(rig.Run("open_port;1;115200;"), model);
  rig.link.write_pause_ms = 0;
  // 200 goods: a range read of about a second at 115 200 baud, an upload a little longer.
  {
    link::Transfer up(rig.link);
    up.CommandBuffer = "30";
    for (int code = 1; code <= kRestartGoods; ++code) up.PacketList.push_back(Rec(code, 0));
    ASSERT_FALSE(up.SendPacketList().port_failed);
  }
  const std::string fetch = "get_plus;1;999999;plu.bin;";
  ASSERT_EQ(rig.interp.Run(fetch, rig.reply), link::kOk);
  // What each read gives on a quiet line: the reply file a trial may leave.
  std::map<std::string, std::string> reference;
  ASSERT_TRUE(base::ReadFile(rig.File("plu.bin"), reference["plu.bin"]));
  ASSERT_EQ(rig.interp.Run("get_report;2;", rig.reply), link::kOk);
  ASSERT_TRUE(base::ReadFile(rig.File("x2.bin"), reference["x2.bin"]));
  ASSERT_EQ(rig.interp.Run("get_ej;", rig.reply), link::kOk);
  base::ReadFile(rig.File("ej.bin"), reference["ej.bin"]);  // an empty journal may leave none
  // The register saves its state once the line is quiet.
  std::this_thread::sleep_for(milliseconds(kRegisterIdleMs + 300));

  std::map<std::string, Tally> tally;
  const uint32_t trials = Trials(5);
  for (uint32_t i = 0; i < trials; ++i) {
    const int what = dice.Below(4);  // 0 upload, 1 range read, 2 report, 3 journal
    const bool between = dice.Below(4) == 0;
    const int kill_ms = dice.Between(5, 900);
    SCOPED_TRACE(testing::Message()
                 << "seed " << Seed() << ", type " << type << ", trial " << i << ": operation "
                 << what << (between ? ", restarted before it" : ", killed after ")
                 << (between ? 0 : kill_ms) << " ms");
    base::RemoveFile(rig.File("plu.bin"));
    base::RemoveFile(rig.File("x2.bin"));
    base::RemoveFile(rig.File("ej.bin"));
    const auto run = [&]() -> int {
      switch (what) {
        case 0: {
          link::Transfer up(rig.link);
          up.CommandBuffer = "30";
          for (int code = 1; code <= kRestartGoods; ++code) up.PacketList.push_back(Rec(code, 0));
          const link::Transfer::ListResult r = up.SendPacketList();
          return r.port_failed ? link::kPortError : r.last_error;
        }
        case 1:
          return rig.interp.Run(fetch, rig.reply);
        case 2:
          return rig.interp.Run("get_report;2;", rig.reply);
        default:
          return rig.interp.Run("get_ej;", rig.reply);
      }
    };
    std::thread killer;
    if (between) {
      rig.sim.Kill(SIGTERM);
      ASSERT_TRUE(rig.sim.Start());
    } else {
      killer = std::thread([&] {
        std::this_thread::sleep_for(milliseconds(kill_ms));
        rig.sim.Kill(SIGKILL);
      });
    }
    const auto start = Clock::now();
    const int r = run();
    const auto took = Clock::now() - start;
    if (killer.joinable()) killer.join();
    std::string kind = between ? "restarted between commands" : "killed during a command";
    Count(tally[kind], r);

    EXPECT_TRUE(rig.link.LinkIdle);
    // A kill may fall after a short command ended: then it succeeded whole.
    if (between) {
      EXPECT_EQ(r, link::kPortError);
    }
    EXPECT_TRUE(r == link::kOk || r == link::kPortError) << r;
    EXPECT_EQ(r == link::kPortError, !rig.link.PortOpen);
    // The hang-up ends the wait at once, not after the time-out.
    if (r == link::kPortError) {
      EXPECT_LT(took, milliseconds(kill_ms + kTimeoutMs / 2)) << "waited for the time-out";
    }
    // A failed read leaves no reply file; one that succeeded leaves the register's bytes.
    for (const auto& [name, bytes] : reference) {
      std::string file;
      if (!base::ReadFile(rig.File(name), file)) continue;
      EXPECT_EQ(r, link::kOk) << "a failed read left " << name;
      EXPECT_TRUE(file == bytes) << name << " differs from the register's bytes";
    }

    if (!between) {
      ASSERT_TRUE(rig.sim.Start());
      // A kill after the command had ended: the next one finds the old line gone.
      if (rig.link.PortOpen) {
        EXPECT_EQ(rig.interp.Run("get_status;", rig.reply), link::kPortError);
      }
    }
    if (!rig.link.PortOpen) {
      EXPECT_EQ(rig.Run("open_port;1;115200;"), model);
      rig.link.write_pause_ms = 0;
    }
    base::RemoveFile(rig.File("plu.bin"));
    EXPECT_EQ(rig.interp.Run(fetch, rig.reply), link::kOk);
    std::string again;
    EXPECT_TRUE(base::ReadFile(rig.File("plu.bin"), again) && again == reference["plu.bin"])
        << "the register came back without its goods";
  }
  rig.Run("close_port;");
  Print("restart", type, tally);
}

INSTANTIATE_TEST_SUITE_P(Types, FaultCampaignRestart, ::testing::Values(2, 10),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

// -------------------------------------------------------- hostile registers

// A register played on a pty that answers the first command with crafted
// packets (endless "more", endless SYN, a trickle of noise, sound packets
// among broken ones, a NAK without a code, a packet longer than it says, a
// line that hangs up inside a packet) and every later one soundly. The
// link's bounds end each one; the sound answer after it is taken whole.
TEST(FaultCampaignHostile, CraftedAnswersEndWithinTheBoundsAndTheNextCommandWorks) {
  Dice dice(Seed(), 400);
  std::map<std::string, Tally> tally;
  const uint32_t trials = Trials(12);
  const int types[] = {1, 7, 10};
  for (uint32_t i = 0; i < trials; ++i) {
    const int type = types[dice.Below(3)];
    const link::FrameFamily f = link::FamilyOf(type);
    const int shape = static_cast<int>(i % 7);  // every shape in turn
    const int seed = dice.Below(1 << 30);
    SCOPED_TRACE(testing::Message() << "seed " << Seed() << ", trial " << i << ": type " << type
                                    << ", shape " << shape);
    PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    link::PosixSerialPort port([&](int) { return peer.path(); });
    RecordingFeedback fb;
    link::Link link(port, fb);
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);  // 115200: a time-out of 600 ms
    ASSERT_TRUE(link.OpenPort());
    link.ModelType = type;
    link.write_pause_ms = 0;
    link.limits.reply_packets = 2000;
    link.limits.syn_wait = milliseconds(300);
    link.limits.noise_bytes = 64;
    const std::string sound = "sound reply";
    // Set by the peer once its crafted answer is over.
    std::promise<void> crafted;
    std::future<void> crafted_over = crafted.get_future();
    peer.Start([&, shape, seed](PtyPeer& p) {
      std::mt19937 rng(static_cast<uint32_t>(seed));
      std::string frame;
      bool command_waiting = false;  // a command came while the crafted answer went on
      if (!p.ReadFrame(f, frame)) {
        crafted.set_value();
        return;
      }
      const auto junk = [&](size_t n) {
        std::string s;
        for (size_t k = 0; k < n; ++k) s.push_back(static_cast<char>(rng() & 0xFF));
        return s;
      };
      switch (shape) {
        case 0:  // "more" for as long as the link acknowledges
          while (p.Write(Packet(f, link::kMore, junk(10))) && p.ReadFrame(f, frame, 300)) {
            if (static_cast<unsigned char>(frame[0]) != link::kContinue) {
              command_waiting = true;
              break;
            }
          }
          break;
        case 1:  // SYN for a second, past the link's bound
          for (int k = 0; k < 50 && p.Write(Packet(f, link::kSyn, "")) && p.Pause(20); ++k) {
          }
          break;
        case 2:  // a trickle of noise for a second, past the link's bound
          for (int k = 0;
               k < 200 && p.Write(std::string(1, static_cast<char>(0x41 + rng() % 20))) &&
               p.Pause(5);
               ++k) {
          }
          break;
        case 3: {  // a packet whose check bytes fail, then silence
          std::string bad = Packet(f, link::kAck, junk(20));
          bad.back() = static_cast<char>(~bad.back());
          p.Write(bad);
          break;
        }
        case 4:  // a NAK without a code
          p.Write(Packet(f, link::kNak, ""));
          break;
        case 5: {  // a length that runs past what comes
          std::string cut = Packet(f, link::kAck, junk(60));
          p.Write(cut.substr(0, cut.size() / 2));
          break;
        }
        default:  // half a packet, then the line hangs up
          p.Write(Packet(f, link::kAck, junk(30)).substr(0, 5));
          p.Pause(20);
          p.HangUp();
          crafted.set_value();
          return;
      }
      crafted.set_value();
      // Every later command gets the sound answer.
      if (command_waiting) p.Write(Packet(f, link::kAck, sound));
      while (p.ReadFrame(f, frame, 10000))
        if (static_cast<unsigned char>(frame[0]) == link::kHead)
          p.Write(Packet(f, link::kAck, sound));
    });
    link::ExchangeRequest clock_read;
    clock_read.data = "91";
    const auto start = Clock::now();
    const int r = link.Exchange(clock_read).code;
    const auto took = Clock::now() - start;
    Count(tally["shape " + std::to_string(shape)], r);
    EXPECT_LE(took, kTrialBound);
    EXPECT_TRUE(link.LinkIdle);
    EXPECT_NE(r, link::kOk) << "a crafted answer taken as a reply";
    EXPECT_EQ(r == link::kPortError, !link.PortOpen);
    if (shape == 4) {
      EXPECT_EQ(r, link::kDataError);  // a refusal without a code
    }
    if (shape != 6) {
      // The crafted answer is over (a second of SYN or noise; "more" until the
      // acknowledgements stop).
      EXPECT_EQ(crafted_over.wait_for(std::chrono::seconds(5)), std::future_status::ready);
      if (!link.PortOpen) {
        ASSERT_TRUE(link.OpenPort());
        link.ModelType = type;
        link.write_pause_ms = 0;
      }
      const link::ExchangeResult next = link.Exchange(clock_read);
      EXPECT_EQ(next.code, link::kOk);
      EXPECT_EQ(next.payload, sound);
    }
    peer.Stop();
  }
  std::cout << "fault campaign hostile, seed " << Seed()
            << ": shape | trials | refused | port failure\n";
  for (const auto& [kind, k] : tally)
    std::cout << "  " << kind << " | " << k.trials << " | " << k.refused << " | " << k.port_failure
              << "\n";
}

}  // namespace
}  // namespace k720::test
