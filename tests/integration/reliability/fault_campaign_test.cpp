// A seeded campaign of line faults against the virtual register over a real
// pseudo-terminal: dropped, inserted and corrupted bytes, stalls just under
// and just over the read time-out, SYN and "more" packets, refusals instead
// of the answer and at every place of a "more" sequence, an unknown type
// byte, a register that stays silent. Each trial reads a reply file (a range
// read of the goods, a report fetch, the journal) and must end within its
// bound, give the result the link's failure table gives for its fault, leave
// LinkIdle on, leave no reply file or one that holds exactly the register's
// bytes, and leave the next command working (after open_port where the
// failure closed the port).
//
// K720_FAULT_SEED and K720_FAULT_TRIALS choose another campaign; a failing
// trial names its seed, number and faults, so it can be run again alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/file_util.h"
#include "link/models.h"
#include "link/result_codes.h"
#include "support/sim_register.h"

namespace k720::test {
namespace {

// Every trial ends within this, the slowest fault (a packet split a little
// under the time-out, in each of the answer's packets) included.
constexpr auto kTrialBound = std::chrono::seconds(10);
// The read time-out at 115200 baud. Stalls and splits fall well to either side
// of it (a loaded machine, a sanitizer build), never on it.
constexpr int kTimeoutMs = 600;
constexpr int kMarginMs = 300;

struct Operation {
  const char* line;
  const char* file;
};
const Operation kOperations[] = {
    {"get_plus;1;999999;;", "plu.bin"},  // a range read of the goods
    {"get_report;2;", "x2.bin"},         // a report fetch
    {"get_ej;", "ej.bin"},               // the journal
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

uint32_t Env(const char* name, uint32_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? static_cast<uint32_t>(std::strtoul(v, nullptr, 10)) : fallback;
}

// mt19937 is the same everywhere; its numbers are taken modulo by hand so
// that a seed means the same campaign with every standard library.
class Dice {
 public:
  explicit Dice(uint32_t seed) : rng_(seed) {}
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

 private:
  std::mt19937 rng_;
};

Trial Draw(Dice& d, size_t answer_bytes, size_t more_packets) {
  Trial t;
  const auto n = [](int v) { return std::to_string(v); };
  switch (d.Below(13)) {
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
      const int places = static_cast<int>(answer_bytes / chunk) + 1;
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

std::string Describe(const std::vector<std::string>& faults) {
  std::string s;
  for (const auto& f : faults) s += (s.empty() ? "" : " ") + f;
  return s;
}

struct Tally {
  int trials = 0, success = 0, refused = 0, port_failure = 0;
};

TEST(FaultCampaign, EveryTrialEndsInBoundWithItsResultAndLeavesTheLinkWorking) {
  const uint32_t seed = Env("K720_FAULT_SEED", 1720);
  const uint32_t trials = Env("K720_FAULT_TRIALS", 48);
  Dice dice(seed);
  std::map<std::string, Tally> tally;
  const int types[] = {2, 7, 10};  // short family; buffered long; plain long
  for (int type : types) {
    SimRegister<> reg(type);
    ASSERT_TRUE(reg.opened);
    // Goods and a receipt, so that every reply takes several packets.
    for (int code = 1; code <= 30; ++code)
      reg.Ok("add_plu;" + std::to_string(code) + ";0;1;" + std::to_string(code) + ".50;0;G" +
             std::to_string(code) + ";100;");
    reg.Ok("Cashier_registration;1;0;");
    reg.Ok("Sale_PLU;0;1;1;");
    reg.Ok("pay;0;100;");
    std::vector<std::string> reference;
    for (const Operation& op : kOperations) {
      reg.Ok(op.line);
      std::string bytes;
      ASSERT_TRUE(ReadFile(reg.File(op.file), bytes)) << op.line;
      ASSERT_FALSE(bytes.empty());
      reference.push_back(bytes);
    }

    for (uint32_t i = 0; i < trials / std::size(types); ++i) {
      const size_t o = static_cast<size_t>(dice.Below(static_cast<int>(std::size(kOperations))));
      const Operation& op = kOperations[o];
      const Trial t = Draw(dice, reference[o].size(), reference[o].size() / 240);
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", type " << type << ", trial " << i
                                      << ": " << op.line << " with " << Describe(t.faults));
      RemoveFile(reg.File(op.file));
      reg.sim->SetFaults(t.faults);
      const auto start = std::chrono::steady_clock::now();
      reg.Run(op.line);
      const auto took = std::chrono::steady_clock::now() - start;
      reg.sim->SetFaults({});
      const int r = reg.code;

      EXPECT_LE(took, kTrialBound);
      EXPECT_TRUE(reg.link.LinkIdle);
      switch (t.expect) {
        case Expect::kSuccess:
          EXPECT_EQ(r, kOk);
          break;
        case Expect::kCode:
          EXPECT_EQ(r, t.code);
          EXPECT_TRUE(reg.link.PortOpen);
          break;
        case Expect::kPortFailure:
          EXPECT_EQ(r, kPortError);
          break;
        case Expect::kSuccessOrPortFailure:
          EXPECT_TRUE(r == kOk || r == kPortError) << r;
          break;
      }
      // A port failure closes the port, and only that does.
      EXPECT_EQ(r == kPortError, !reg.link.PortOpen);
      std::string file;
      const bool have = ReadFile(reg.File(op.file), file);
      if (r == kOk) {
        EXPECT_TRUE(have);
        EXPECT_TRUE(file == reference[o]) << "the reply file differs from the register's bytes";
      } else {
        EXPECT_FALSE(have);
      }
      Tally& k = tally[t.kind];
      ++k.trials;
      (r == kOk ? k.success : r == kPortError ? k.port_failure : k.refused)++;

      // The next command works, after open_port where the port was closed. A
      // register that answers after the time-out is given that time first, as
      // a user reconnects after the error: an answer that comes while the
      // next command waits for its own is taken for it (the protocol numbers
      // nothing).
      if (!reg.link.PortOpen) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(t.late_ms + 200));
        EXPECT_EQ(reg.Run("open_port;1;115200;"), std::string(ModelTableName(type)));
      }
      RemoveFile(reg.File(op.file));
      reg.Run(op.line);
      EXPECT_EQ(reg.code, kOk);
      std::string again;
      EXPECT_TRUE(ReadFile(reg.File(op.file), again) && again == reference[o]);
    }
  }
  std::cout << "fault campaign, seed " << seed << ": kind | trials | success | refused | port "
            << "failure\n";
  for (const auto& [kind, k] : tally)
    std::cout << kind << " | " << k.trials << " | " << k.success << " | " << k.refused << " | "
              << k.port_failure << "\n";
}

}  // namespace
}  // namespace k720::test
