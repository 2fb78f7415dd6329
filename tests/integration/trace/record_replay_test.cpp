// A session of command lines recorded through the tracing port against the virtual register
// over a pty, replayed to the same lines through a replay session: every traced packet whole
// however the register cut and delayed it, the same replies and reply file on the replay, the
// same frames sent, the trace used up; and one byte changed in a frame names that frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "link/frame.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/posix_serial_port.h"
#include "link/tracing_port.h"
#include "replay_harness.h"
#include "sim/virtual_register.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720::test {
namespace {

// Command lines through a tracing port to whatever device `path` is; the trace in `lines`.
struct TracedPc {
  explicit TracedPc(std::string device) : path(std::move(device)) {}
  std::vector<std::string> Run(const std::vector<std::string>& commands) {
    std::vector<std::string> replies;
    for (const std::string& c : commands) {
      std::string reply;
      interp.Run(base::Utf8ToCp1251(c), reply);
      replies.push_back(reply);
    }
    link.WaitWorkers();
    return replies;
  }
  std::string Trace() const {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
  }
  std::string path;
  std::vector<std::string> lines;
  std::vector<std::string> sent;  // the frames, as sent
  link::PosixSerialPort device{[this](int) { return path; }};
  link::TracingPort port{device, [this](long long ms, char d, std::string_view b) {
                           lines.push_back(link::TracingPort::Format(ms, d, b));
                           if (d == '>') sent.emplace_back(b);
                         }};
  RecordingFeedback fb;
  link::Link link{port, fb};
  link::Interpreter interp{link, fb};
};

// The packet starts a line may hold: a whole packet of the family, or a stray zero byte.
bool WholePacket(link::FrameFamily family, const std::string& p) {
  if (p == std::string(1, '\0')) return true;
  const size_t head = family == link::FrameFamily::kLong ? 3 : 2;
  if (p.size() < head + 2) return false;
  size_t n = static_cast<unsigned char>(p[1]);
  if (family == link::FrameFamily::kLong)
    n |= static_cast<size_t>(static_cast<unsigned char>(p[2])) << 8;
  if (p.size() != head + n + 2) return false;
  const uint16_t crc = link::Crc16Kermit(std::string_view(p).substr(0, p.size() - 2));
  return static_cast<unsigned char>(p[p.size() - 2]) == (crc & 0xFF) &&
         static_cast<unsigned char>(p[p.size() - 1]) == crc >> 8;
}

struct Session {
  int type;
  std::vector<std::string> faults;
};
void PrintTo(const Session& s, std::ostream* os) {
  *os << "type " << s.type;
  for (const std::string& f : s.faults) *os << " --fault " << f;
}

class RecordReplay : public ::testing::TestWithParam<Session> {
 protected:
  void SetUp() override {
    old_dir_ = base::CurrentDir();
    base::SetCurrentDir(dir_.path());
  }
  void TearDown() override { base::SetCurrentDir(old_dir_); }

  const std::vector<std::string> commands_ = {
      "open_port;1;115200;",
      "get_date_time;",
      "add_plu;1;0;1;25;4820000000001;Хліб;100;",
      "add_plu;2;0;1;3.5;4820000000002;Сіль;7;",
      "get_plus;1;100;;",
      "read_table;3;1;",
      "close_port;",
  };
  TempDir dir_;
  std::string old_dir_;
};

TEST_P(RecordReplay, TheSameLinesGetTheSameRepliesFromTheReplay) {
  const Session& s = GetParam();
  sim::SimOptions o;
  o.model_type = s.type;
  o.faults = s.faults;
  o.seed = 11;
  sim::VirtualRegister sim(o);
  std::string error;
  ASSERT_TRUE(sim.Start(&error)) << error;
  TracedPc recorded(sim.DevicePath());
  const std::vector<std::string> replies = recorded.Run(commands_);
  sim.Stop();
  for (size_t i = 0; i + 1 < replies.size(); ++i)
    EXPECT_EQ(replies[i].substr(0, 1), i == 0 ? "O" : "0") << commands_[i] << " -> " << replies[i];
  std::string plu;
  ASSERT_TRUE(base::ReadFile(dir_.File("plu.bin"), plu));
  ASSERT_TRUE(base::RemoveFile(dir_.File("plu.bin")));

  // One line a packet, however the register cut it; the first frame is the probe.
  const link::FrameFamily family = link::FamilyOf(s.type);
  sim::ReplayTrace trace;
  ASSERT_TRUE(trace.Parse(recorded.Trace(), &error)) << error;
  ASSERT_FALSE(trace.steps().empty());
  EXPECT_EQ(trace.steps()[0].frame, std::string("\x1B\x02\x00\x56\x30\x7E\x7C", 7));
  int more = 0;
  for (size_t i = 1; i < trace.steps().size(); ++i) {
    for (const sim::ReplayTrace::Packet& p : trace.steps()[i].packets) {
      EXPECT_TRUE(WholePacket(family, p.bytes)) << recorded.Trace();
      more += static_cast<unsigned char>(p.bytes[0]) == link::kMore;
    }
  }
  if (std::find(s.faults.begin(), s.faults.end(), "more=16") != s.faults.end()) {
    EXPECT_GT(more, 2);
  }

  ReplayHarness replay(recorded.Trace());
  ASSERT_TRUE(replay.opened) << replay.error;
  TracedPc again(replay.path);
  EXPECT_EQ(again.Run(commands_), replies);
  EXPECT_EQ(again.sent, recorded.sent);
  std::string plu_again;
  ASSERT_TRUE(base::ReadFile(dir_.File("plu.bin"), plu_again));
  EXPECT_EQ(plu_again, plu);
  auto end = replay.Wait(3000);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(*end, sim::ReplaySession::End::kUsedUp) << replay.message();
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordReplay,
                         ::testing::Values(Session{10, {}}, Session{10, {"more=16", "split=5"}},
                                           Session{7, {"syn=2", "split=5"}},
                                           Session{1, {"more=16", "lead-zero"}}),
                         [](const auto& info) {
                           std::string name = "type" + std::to_string(info.param.type);
                           for (const std::string& f : info.param.faults)
                             for (char c : f)
                               name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// One byte changed in the frame the trace holds: the replay ends there and names it, with the
// frame as it was sent.
TEST(RecordReplayChanged, AFrameWithOneByteChangedIsNamed) {
  const std::vector<std::string> commands = {"open_port;1;115200;", "get_date_time;",
                                             "read_table;3;1;", "read_table;3;2;"};
  TempDir dir;
  const std::string old_dir = base::CurrentDir();
  base::SetCurrentDir(dir.path());
  sim::SimOptions o;
  o.model_type = 10;
  sim::VirtualRegister sim(o);
  ASSERT_TRUE(sim.Start());
  TracedPc recorded(sim.DevicePath());
  recorded.Run(commands);
  sim.Stop();
  const size_t frames = recorded.sent.size();
  ASSERT_GE(frames, 4u);
  for (size_t n : {size_t{1}, frames / 2 + 1, frames}) {
    SCOPED_TRACE(n);
    // Frame n is the n-th ">" line; its third byte changes.
    std::string text;
    size_t seen = 0;
    std::string changed;
    for (std::string line : recorded.lines) {
      if (line.find(" > ") != std::string::npos && ++seen == n) {
        const size_t at = line.find(" > ") + 3 + 3 * 2;
        line[at] = line[at] == '0' ? '1' : '0';
        changed = line.substr(line.find(" > ") + 3);
      }
      text += line + "\n";
    }
    ReplayHarness replay(text);
    ASSERT_TRUE(replay.opened) << replay.error;
    TracedPc again(replay.path);
    again.Run(commands);
    auto end = replay.Wait(3000);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(*end, sim::ReplaySession::End::kDiffers);
    const std::string original = link::TracingPort::Format(0, '>', recorded.sent[n - 1]).substr(4);
    EXPECT_EQ(replay.message(),
              "frame " + std::to_string(n) + " differs: expected " + changed + " got " + original);
  }
  base::SetCurrentDir(old_dir);
}

}  // namespace
}  // namespace k720::test
