// Bulk transfers: the packet-list send, the transfer exchange's progress and
// file, port failures mid-transfer, and the link being held (308) from the
// start of a transfer to its end, on the calling thread and on workers.
#include "link/transfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <future>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "support/bytes.h"
#include "support/link_fixture.h"
#include "support/recording_feedback.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

using test::Bytes;
using test::NoDataAck;
using test::Packet;
using test::Refusal;

using test::Cp;

// Feedback that lets a test stop a worker at one of its log lines.
class HookedFeedback : public test::RecordingFeedback {
 public:
  void msg_put(const std::string& line) override {
    RecordingFeedback::msg_put(line);
    if (on_log) on_log(line);
  }
  std::function<void(const std::string&)> on_log;
};

// One side of a worker rendezvous: the worker says it got there and waits
// until the test lets it go. Both waits have a time-out, so a fault fails
// the test instead of hanging it.
class Rendezvous {
 public:
  void ArriveAndWait() {
    reached_.set_value();
    released_.wait_for(std::chrono::seconds(10));
  }
  bool WaitArrived() {
    return reached_future_.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  }
  void Release() { release_.set_value(); }

 private:
  std::promise<void> reached_;
  std::future<void> reached_future_ = reached_.get_future();
  std::promise<void> release_;
  std::shared_future<void> released_ = release_.get_future().share();
};

// A link over the scripted port whose register answers every command frame
// with the next queued answer (an empty answer: silence).
class TransferTest : public ::testing::Test {
 public:
  void SetUp() override {
    old_dir_ = base::CurrentDir();
    ASSERT_TRUE(base::SetCurrentDir(dir_.path()));
  }
  void TearDown() override {
    link.WaitWorkers();
    base::SetCurrentDir(old_dir_);
  }

  void Open(int type) {
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);
    ASSERT_TRUE(link.OpenPort());
    link.ModelType = type;
    port.on_write = [this](const std::string& w, link::ScriptedPort& p) {
      if (w.empty() || static_cast<unsigned char>(w[0]) != link::kHead) return;
      ++frames;
      if (before_answer) before_answer(frames);
      if (answers.empty()) return;
      for (auto& a : answers.front()) p.Arrive(a);
      answers.pop_front();
    };
  }
  link::FrameFamily Family() const { return link::FamilyOf(link.ModelType); }
  void Ack(const std::string& payload = "") {
    answers.push_back(
        {payload.empty() ? NoDataAck(link.ModelType) : Packet(Family(), link::kAck, payload)});
  }
  void Nak(int code) { answers.push_back({Refusal(Family(), link::kNak, code)}); }
  void Silence() { answers.push_back({}); }

  // The data of every command frame written.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const auto& w : port.writes) {
      if (static_cast<unsigned char>(w[0]) != link::kHead) continue;
      bool is_long = Family() == link::FrameFamily::kLong;
      size_t head = is_long ? 3 : 2;
      out.push_back(w.substr(head, w.size() - head - 2));
    }
    return out;
  }
  int ContinueAcks() const {
    int n = 0;
    for (const auto& w : port.writes) n += w == link::ContinueAck(Family());
    return n;
  }

  std::string old_dir_;
  test::TempDir dir_;
  link::ScriptedPort port;
  HookedFeedback fb;
  link::Link link{port, fb};
  link::Interpreter interp{link, fb};
  std::deque<std::vector<std::string>> answers;
  std::function<void(int)> before_answer;  // runs on the writing thread
  int frames = 0;
};

std::string Record(int32_t code, const std::string& rest = "name") {
  std::string r;
  link::args::PutI32(r, code);
  return r + rest;
}

// A register that refuses the second of three packets: one error line (with
// the goods code where the prefix has one), the list goes on, and the last
// line counts all three. Run on a worker, as the goods write does.
struct ListCase {
  int model;
  std::string prefix;
  std::vector<std::string> packets;
  std::string error_line;  // UTF-8, after "Помилка 22-<text>" is appended
};

class PacketListRefusal : public TransferTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PacketListRefusal, RefusedPacketNeverStopsTheList) {
  const ListCase& c = GetParam();
  Open(c.model);
  Ack();
  Nak(22);
  Ack();
  link::Transfer t(link);
  t.CommandBuffer = c.prefix;
  t.PacketList = c.packets;
  std::promise<link::Transfer::ListResult> result;
  ASSERT_TRUE(t.StartPacketList([&](const link::Transfer::ListResult& r) { result.set_value(r); }));
  t.PacketList.clear();  // the running send keeps its own copy
  auto done = result.get_future();
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  link::Transfer::ListResult r = done.get();
  link.WaitWorkers();

  EXPECT_EQ(r.sent, 3);
  EXPECT_EQ(r.refused, 1);
  EXPECT_EQ(r.last_error, 22);
  EXPECT_FALSE(r.port_failed);
  std::vector<std::string> sent;
  for (auto& p : c.packets) sent.push_back(c.prefix + p);
  EXPECT_EQ(Sent(), sent);
  EXPECT_EQ(fb.log, (std::vector<std::string>{
                        Cp("Кількість товарів: 3"),
                        Cp(c.error_line.c_str()) + Cp("Помилка ") + link::ErrorText(22),
                        Cp("пакетів відправлено: 3"),
                    }));
  // The exchange counts its ACK, the list its packets.
  EXPECT_EQ(fb.Panel1(), (std::vector<std::string>{"#1", "#1", "#2", "#1", "#3"}));
  EXPECT_EQ(link.LastError, link::kOk);
  EXPECT_TRUE(link.LinkIdle);
  EXPECT_TRUE(link.PortOpen);
  EXPECT_EQ(fb.disconnects, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, PacketListRefusal,
    ::testing::Values(
        // "30": the code is the record's first field, data offset 2.
        ListCase{7, "30", {Record(101), Record(202), Record(303)}, "Код товару: 202 "},
        // "33": quantity, then the code at data offset 6.
        ListCase{10,
                 "33",
                 {Record(5, Record(11, "")), Record(6, Record(12, "")), Record(7, Record(13, ""))},
                 "Код товару: 12 "},
        // Other prefixes carry no code.
        ListCase{1, std::string("32\0", 3), {Record(1), Record(2), Record(3)}, ""},
        ListCase{9, "58", {"a", "b", "c"}, ""}));

// Five "more" packets and an ACK: "#1" ... "#6", one continue acknowledgement
// after each "more", the concatenated payload in the file, and the result
// naming it. SYN packets switch the marker, the first showing "+".
struct ProgressCase {
  int model;
  bool syn;
};

class TransferProgress : public TransferTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(TransferProgress, MorePacketsCountAndConcatenate) {
  Open(GetParam().model);
  std::vector<std::string> arrivals;
  std::string whole;
  std::vector<std::string> panel;
  for (int i = 1; i <= 6; ++i) {
    if (GetParam().syn && i <= 2) {
      arrivals.push_back(Packet(Family(), link::kSyn, ""));
      panel.push_back(i == 1 ? "+" : "-");
    }
    std::string part(40, static_cast<char>('a' + i));
    whole += part;
    arrivals.push_back(Packet(Family(), i < 6 ? link::kMore : link::kAck, part));
    panel.push_back("#" + std::to_string(i));
  }
  answers.push_back(arrivals);
  base::WriteFileAtomic("dump.bin", "an older and much longer dump that must not survive");
  link::Transfer t(link);
  const link::ExchangeResult r = t.Fetch({"02", "dump.bin", false, false});
  EXPECT_EQ(r.code, link::kOk);
  EXPECT_EQ(fb.Panel1(), panel);
  EXPECT_EQ(ContinueAcks(), 5);
  std::string file;
  ASSERT_TRUE(base::ReadFile("dump.bin", file));
  EXPECT_EQ(file, whole);
  EXPECT_EQ(r.file_written, "dump.bin");
  EXPECT_TRUE(r.payload.empty());
  EXPECT_TRUE(link.LinkIdle);
}

INSTANTIATE_TEST_SUITE_P(Receivers, TransferProgress,
                         ::testing::Values(ProgressCase{1, false}, ProgressCase{6, true},
                                           ProgressCase{7, false}, ProgressCase{8, true},
                                           ProgressCase{11, false}, ProgressCase{10, true}));

// A refusal after "more" packets writes no partial file; the old file stays.
TEST_F(TransferTest, RefusalAfterMoreWritesNoFile) {
  Open(7);
  answers.push_back({Packet(Family(), link::kMore, "part"), Refusal(Family(), link::kEot, 9)});
  base::WriteFileAtomic("plu.bin", "old");
  link::Transfer t(link);
  EXPECT_EQ(t.Fetch({"57", "plu.bin", false, false}).code, 9);
  std::string file;
  ASSERT_TRUE(base::ReadFile("plu.bin", file));
  EXPECT_EQ(file, "old");
  EXPECT_EQ(fb.beeps, (std::vector<std::pair<int, int>>{{300, 50}}));
  EXPECT_TRUE(link.LinkIdle);
  // A range read removes the old file first, so a failed read leaves none.
  answers.push_back({Refusal(Family(), link::kNak, 9)});
  EXPECT_EQ(t.Fetch({"57", "plu.bin", false, true}).code, 9);
  EXPECT_FALSE(base::FileExists("plu.bin"));
}

// The port dies in the middle of an upload of five packets: the link is
// closed, the window's disconnect requested once, and nothing after the
// failing packet is written.
struct DeathCase {
  const char* what;
  int model;
  std::function<void(TransferTest&)> third;  // how the third packet goes
  int frames_written;
  std::vector<std::string> extra_log;  // UTF-8 lines before the error line
};

class PortDeath : public TransferTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(PortDeath, RestOfTheListStaysUnsent) {
  const DeathCase& c = GetParam();
  Open(c.model);
  Ack();
  Ack();
  c.third(*this);
  for (int i = 0; i < 2; ++i) Ack();
  link::Transfer t(link);
  t.CommandBuffer = "30";
  for (int i = 1; i <= 5; ++i) t.PacketList.push_back(Record(i));
  ASSERT_TRUE(t.StartPacketList());
  link.WaitWorkers();

  EXPECT_EQ(Sent().size(), static_cast<size_t>(c.frames_written));
  EXPECT_FALSE(link.PortOpen);
  EXPECT_FALSE(port.is_open());
  EXPECT_EQ(fb.disconnects, 1);
  EXPECT_TRUE(link.LinkIdle);
  std::vector<std::string> log{Cp("Кількість товарів: 5")};
  for (auto& l : c.extra_log) log.push_back(Cp(l.c_str()));
  log.push_back(Cp("Код товару: 3 Помилка ") + link::ErrorText(link::kPortError));
  log.push_back(Cp("пакетів відправлено: 3"));
  EXPECT_EQ(fb.log, log);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PortDeath,
    ::testing::Values(DeathCase{"silence", 7, [](TransferTest& t) { t.Silence(); }, 3, {}},
                      DeathCase{"silence short", 2, [](TransferTest& t) { t.Silence(); }, 3, {}},
                      DeathCase{"write fails",
                                10,
                                [](TransferTest& t) {
                                  t.before_answer = [&t](int frame) {
                                    t.port.fail_write = frame == 2;
                                  };
                                },
                                2,
                                {}},
                      DeathCase{"unknown packet",
                                1,
                                [](TransferTest& t) {
                                  t.answers.push_back({std::string("\x42\x02\x00\x00\x00\x00", 6)});
                                },
                                3,
                                {"66 - Unknown Error !"}}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// Between two packets of a list the link stays busy: a command then gets 308
// and sends nothing; when the list ends the link is idle at once.
TEST_F(TransferTest, LinkHeldBetweenPackets) {
  Open(10);
  Nak(22);
  Ack();
  Rendezvous between;
  fb.on_log = [&](const std::string& line) {
    if (line.rfind(Cp("Код товару"), 0) == 0) between.ArriveAndWait();
  };
  link::Transfer t(link);
  t.CommandBuffer = "30";
  t.PacketList = {Record(1), Record(2)};
  ASSERT_TRUE(t.StartPacketList());
  ASSERT_TRUE(between.WaitArrived());
  std::string reply;
  EXPECT_FALSE(link.LinkIdle);
  EXPECT_EQ(interp.Run("get_status;", reply), link::kBusy);
  EXPECT_EQ(reply, "308;");
  // A second transfer is refused while the first runs.
  EXPECT_FALSE(t.StartPacketList());
  EXPECT_FALSE(t.StartZeroAll());
  EXPECT_EQ(t.SendPacketList().last_error, link::kBusy);
  EXPECT_EQ(t.Fetch({"57", "x.bin", false, false}).code, link::kBusy);
  EXPECT_EQ(Sent().size(), 1u);
  between.Release();
  link.WaitWorkers();
  EXPECT_TRUE(link.LinkIdle);
  EXPECT_EQ(Sent().size(), 2u);
}

// After a port failure the link stays held until the list has ended, so
// nothing may slip in (or reopen the port) under the running worker.
TEST_F(TransferTest, LinkHeldAfterPortFailureUntilTheEnd) {
  Open(7);
  Silence();
  Rendezvous last_line;
  fb.on_log = [&](const std::string& line) {
    if (line.rfind(Cp("пакетів відправлено"), 0) == 0) last_line.ArriveAndWait();
  };
  link::Transfer t(link);
  t.CommandBuffer = "33";
  t.PacketList = {Record(1, Record(2, "")), Record(1, Record(3, ""))};
  ASSERT_TRUE(t.StartPacketList());
  ASSERT_TRUE(last_line.WaitArrived());
  EXPECT_FALSE(link.PortOpen);
  EXPECT_FALSE(link.LinkIdle);
  last_line.Release();
  link.WaitWorkers();
  EXPECT_TRUE(link.LinkIdle);
  EXPECT_EQ(Sent().size(), 1u);
}

// Lists that end before sending anything still end with the link idle.
TEST_F(TransferTest, EmptyListAndClosedPort) {
  Open(7);
  link::Transfer t(link);
  t.CommandBuffer = "30";
  link::Transfer::ListResult r = t.SendPacketList();
  EXPECT_EQ(r.sent, 0);
  EXPECT_EQ(fb.log, (std::vector<std::string>{Cp("Кількість товарів: 0")}));
  EXPECT_TRUE(link.LinkIdle);

  link.ClosePort();
  t.PacketList = {Record(1), Record(2)};
  r = t.SendPacketList();
  EXPECT_EQ(r.sent, 0);
  EXPECT_TRUE(r.port_failed);
  EXPECT_TRUE(port.writes.empty());
  EXPECT_EQ(fb.log.back(), Cp("пакетів відправлено: 0"));
  EXPECT_TRUE(link.LinkIdle);
}

// The journal fetch runs the list on the calling thread: "58" + the request as
// one packet, the journal in the transfer file.
TEST_F(TransferTest, JournalRequestOnTheCallingThread) {
  Open(9);
  answers.push_back({Packet(Family(), link::kMore, "EJ-1"), Packet(Family(), link::kAck, "EJ-2")});
  link::Transfer t(link);
  t.CommandBuffer = "58";
  t.PacketList = {Bytes("01 00 00 00 00 00 00 00 00")};
  t.TransferFile = "ej.bin";
  link::Transfer::ListResult r = t.SendPacketList();
  EXPECT_EQ(r.sent, 1);
  EXPECT_EQ(r.refused, 0);
  std::string file;
  ASSERT_TRUE(base::ReadFile("ej.bin", file));
  EXPECT_EQ(file, "EJ-1EJ-2");
  EXPECT_EQ(Sent(), (std::vector<std::string>{"58" + Bytes("01 00 00 00 00 00 00 00 00")}));
}

// Zero-all: "71" 04 on a worker, "Почекайте" meanwhile; a refusal shows the
// error window; the follow-up runs with the link idle again.
TEST_F(TransferTest, ZeroAllWorker) {
  for (int code : {0, 5}) {
    SCOPED_TRACE(code);
    fb.errors.clear();
    fb.log.clear();
    fb.status.clear();
    Open(10);
    if (code == 0)
      Ack();
    else
      Nak(code);
    link::Transfer t(link);
    std::promise<std::pair<int, bool>> done;
    ASSERT_TRUE(t.StartZeroAll([&](const link::ExchangeResult& result) {
      done.set_value({result.code, static_cast<bool>(link.LinkIdle)});
    }));
    auto f = done.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto [result, idle] = f.get();
    link.WaitWorkers();
    EXPECT_EQ(result, code);
    EXPECT_TRUE(idle);
    EXPECT_EQ(Sent().back(), Bytes("37 31 04"));
    EXPECT_EQ(fb.log.front(), Cp("Видалення всіх звітів. Почекайте ..."));
    EXPECT_EQ(fb.Panel1().front(), Cp("Почекайте"));
    if (code == 0)
      EXPECT_TRUE(fb.errors.empty());
    else
      EXPECT_EQ(fb.errors, (std::vector<std::string>{link::ErrorText(code)}));
  }
}

}  // namespace
}  // namespace k720
