// Every receiver against replies that come in pieces, with pauses, with old
// bytes before them, and from a register that never stops: over the scripted
// port, whose make-believe clock lets pauses reach the read time-out at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link.h"
#include "link/result_codes.h"
#include "link/tracing_port.h"
#include "support/link_fixture.h"

namespace k720 {
namespace {

using test::Bytes;
using test::Hex;
using test::Packet;

// A receiver: the model type and the exchange that reads with it.
struct Receiver {
  const char* name;
  int type;
  bool transfer;
};
const Receiver kReceivers[] = {
    {"buffered, type 7", 7, false},
    {"buffered, transfer on type 10", 10, true},
    {"long, type 10", 10, false},
    {"short, type 1", 1, false},
};
constexpr int kTimeoutMs = 600;  // 115200 baud

class ReceiverTest : public ::testing::TestWithParam<Receiver> {
 protected:
  void SetUp() override {
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);
    ASSERT_TRUE(link.OpenPort());
    ASSERT_EQ(port.total_timeout(), kTimeoutMs);
    link.ModelType = GetParam().type;
    link.write_pause_ms = 0;
  }
  link::FrameFamily Family() const { return link::FamilyOf(link.ModelType); }
  std::string Pkt(unsigned char type, const std::string& payload) const {
    return Packet(Family(), type, payload);
  }
  link::ExchangeResult Run(const std::string& data = "91") {
    link::ExchangeRequest request;
    request.data = data;
    request.progress = GetParam().transfer;
    return link.Exchange(request);
  }
  int Acks() const {
    int n = 0;
    for (const auto& w : port.writes) n += w == link::ContinueAck(Family());
    return n;
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : fb.log)
      if (l == line) return true;
    return false;
  }
  // A register that answers every frame it is sent (command or continue
  // acknowledgement) with `packet`, for ever.
  void AnswerEveryWriteWith(const std::string& packet) {
    port.on_write = [packet](const std::string&, link::ScriptedPort& p) { p.Arrive(packet); };
  }

  link::ScriptedPort port;
  test::RecordingFeedback fb;
  link::Link link{port, fb};
};

// SYN, a "more" packet and the final ACK as one stream, cut in two at every
// byte, the second piece coming after a pause. The first payload holds
// packet-like bytes (a whole EOT of 40 data bytes, 04 28 00 ...), which must
// never be taken while the packet around them is still coming in. A pause
// short of the time-out changes nothing. After a pause of the whole time-out
// the exchange never succeeds: a port failure, or, once the start whose rest
// did not come is dropped, the refusal that the bytes inside it then form.
TEST_P(ReceiverTest, SplitAtEveryOffsetWithPauses) {
  const std::string inner = Packet(link::FrameFamily::kLong, link::kEot, std::string(38, 'e'));
  const std::string first = "head" + inner + Pkt(link::kAck, "x") + "tail";
  const std::string stream = Pkt(link::kSyn, "") + Pkt(link::kMore, first) + Pkt(link::kAck, "end");
  for (int pause : {0, 1, kTimeoutMs - 1, kTimeoutMs}) {
    for (size_t cut = 1; cut < stream.size(); ++cut) {
      SCOPED_TRACE("pause " + std::to_string(pause) + " cut " + std::to_string(cut));
      if (!link.PortOpen) SetUp();
      port.writes.clear();
      port.Arrive(stream.substr(0, cut));
      port.Arrive(stream.substr(cut), pause);
      const link::ExchangeResult r = Run();
      const int result = r.code;
      if (pause < kTimeoutMs) {
        ASSERT_EQ(result, link::kOk);
        EXPECT_EQ(Hex(r.payload), Hex(first + "end"));
        EXPECT_EQ(Acks(), 1);
        EXPECT_EQ(port.pending(), 0u);
      } else {
        EXPECT_NE(result, link::kOk);
        EXPECT_FALSE(r.complete);
        if (result == link::kPortError) {
          EXPECT_FALSE(link.PortOpen);
        }
        port.DropAll();
      }
    }
  }
}

// Pieces of one byte each, every one after a pause short of the time-out,
// the pauses together far longer than the time-out. The buffered receiver
// waits up to the time-out for each piece; the plain receivers read the rest
// of a packet with one fixed-count read, which the time-out bounds as a whole.
TEST_P(ReceiverTest, ByteByByteWithPausesLongerTogetherThanTheTimeOut) {
  const std::string stream = Pkt(link::kAck, "one byte at a time");
  for (char c : stream) port.Arrive(std::string(1, c), 100);
  const bool buffered = link.ModelType == 7 || link.ModelType == 8 || GetParam().transfer;
  const link::ExchangeResult r = Run();
  if (buffered) {
    ASSERT_EQ(r.code, link::kOk);
    EXPECT_EQ(r.payload, "one byte at a time");
    EXPECT_GT(port.waited_ms, kTimeoutMs);
  } else {
    EXPECT_EQ(r.code, link::kPortError);
  }
}

// No dead waits: once the packet that ends the exchange is whole, the
// receiver reads nothing more, and nothing that came later is touched.
TEST_P(ReceiverTest, ReturnsTheMomentThePacketIsWhole) {
  port.Arrive(Pkt(link::kAck, "now"));
  port.Arrive("later", 1);
  const link::ExchangeResult r = Run();
  ASSERT_EQ(r.code, link::kOk);
  EXPECT_EQ(r.payload, "now");
  EXPECT_EQ(port.waited_ms, 0);
  EXPECT_EQ(port.timeouts, 0);
  EXPECT_EQ(port.pending(), 5u);
}

// A stale reply waiting in the receive buffer is no answer: it is dropped
// before the command frame goes out, and the log says how many bytes.
TEST_P(ReceiverTest, OldBytesAreDroppedBeforeTheCommand) {
  const std::string stale = Pkt(link::kAck, "stale") + "\x41\x42";
  port.Waiting(stale);
  port.on_write = [this](const std::string& w, link::ScriptedPort& p) {
    if (static_cast<unsigned char>(w[0]) == link::kHead) p.Arrive(Pkt(link::kAck, "fresh"));
  };
  const link::ExchangeResult r = Run();
  ASSERT_EQ(r.code, link::kOk);
  EXPECT_EQ(r.payload, "fresh");
  EXPECT_EQ(port.flushed, stale.size());
  EXPECT_TRUE(
      Logged(link::LinkNoteText(link::LinkNote::kDropped, static_cast<long long>(stale.size()))));
}

// Bytes that came after the final packet, whether the receiver read them
// already or not, are dropped before the next command and counted.
TEST_P(ReceiverTest, BytesAfterTheFinalPacketAreDroppedWithTheNextCommand) {
  port.Arrive(Pkt(link::kAck, "first") + "junk");
  ASSERT_EQ(Run().code, link::kOk);
  EXPECT_TRUE(fb.log.empty());
  port.Arrive(Pkt(link::kAck, "second"), 1);  // in flight while the command goes out
  const link::ExchangeResult r = Run();
  ASSERT_EQ(r.code, link::kOk);
  EXPECT_EQ(r.payload, "second");
  EXPECT_TRUE(Logged(link::LinkNoteText(link::LinkNote::kDropped, 4)));
}

// The answer to a continue acknowledgement may already be arriving: nothing
// is dropped before one. The "more" packet and the final ACK come together,
// more than one read of the buffered receiver can take.
TEST_P(ReceiverTest, NothingIsDroppedBeforeAContinueAcknowledgement) {
  port.Arrive(Pkt(link::kMore, std::string(245, 'm')) + Pkt(link::kAck, "a"));
  const link::ExchangeResult r = Run();
  ASSERT_EQ(r.code, link::kOk);
  EXPECT_EQ(r.payload, std::string(245, 'm') + "a");
  EXPECT_EQ(port.flushes, 1);
  EXPECT_EQ(Acks(), 1);
}

// A register that never stops: each bound ends the exchange as a port
// failure, names itself in the log, and the reply's memory is given back.
TEST_P(ReceiverTest, EndlessRepliesEndAtTheirBounds) {
  struct Case {
    const char* what;
    std::string packet;
    link::Link::Limits limits;
    link::LinkNote note;
    long long figure;
  };
  link::Link::Limits packets;
  packets.reply_packets = 300;
  link::Link::Limits bytes;
  bytes.reply_bytes = 10000;
  const Case cases[] = {
      {"empty more packets", Pkt(link::kMore, ""), packets, link::LinkNote::kTooManyPackets, 300},
      {"full more packets", Pkt(link::kMore, std::string(240, 'p')), bytes,
       link::LinkNote::kReplyTooLarge, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!link.PortOpen) SetUp();
    fb.log.clear();
    link.limits = c.limits;
    AnswerEveryWriteWith(c.packet);
    const link::ExchangeResult r = Run();
    EXPECT_EQ(r.code, link::kPortError);
    EXPECT_FALSE(link.PortOpen);
    EXPECT_TRUE(link.LinkIdle);
    ASSERT_EQ(fb.log.size(), 1u);
    EXPECT_EQ(fb.log[0], link::LinkNoteText(c.note, c.figure));
    EXPECT_EQ(r.payload.capacity(), std::string().capacity());
    EXPECT_LE(static_cast<size_t>(Acks()), c.limits.reply_packets + 1);
    port.on_write = nullptr;
    port.DropAll();
  }
}

INSTANTIATE_TEST_SUITE_P(Receivers, ReceiverTest, ::testing::ValuesIn(kReceivers),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The buffered receiver (types 7-8, and every long transfer) scans for packet
// starts in what it reads.
class BufferedTest : public ::testing::Test {
 protected:
  void Open(int type) {
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);
    ASSERT_TRUE(link.OpenPort());
    link.ModelType = type;
  }
  link::ExchangeResult Run() {
    link::ExchangeRequest request;
    request.data = "91";
    return link.Exchange(request);
  }
  link::ScriptedPort port;
  test::RecordingFeedback fb;
  link::Link link{port, fb};
};

// Noise before a packet, with or without what looks like a packet start in
// it. A start whose rest never comes is waited for one time-out, then passed
// over, and the packet behind it is taken.
TEST_F(BufferedTest, NoiseAndFalseStartsBeforeTheReply) {
  const std::string ack = Packet(link::FrameFamily::kLong, link::kAck, "12");
  struct Case {
    const char* what;
    std::string before;
    long long waited;
  } cases[] = {
      {"plain noise", Bytes("41 00 06 00 1D 00 FF 15 03 01"), 0},
      {"a start that claims 48 bytes", Bytes("06 30 00"), kTimeoutMs},
      {"two such starts", Bytes("04 30 00 15 20 00"), kTimeoutMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(7);
    port.waited_ms = 0;
    port.Arrive(c.before + ack);
    const link::ExchangeResult r = Run();
    ASSERT_EQ(r.code, link::kOk);
    EXPECT_EQ(r.payload, "12");
    EXPECT_EQ(port.waited_ms, c.waited);
  }
}

TEST_F(BufferedTest, TrickleOfNoiseEndsAtItsBound) {
  Open(8);
  // A byte at a time, each well within the time-out: only the bound ends it.
  for (int i = 0; i < 2000; ++i) port.Arrive("\x41", 50);
  EXPECT_EQ(Run().code, link::kPortError);
  ASSERT_EQ(fb.log.size(), 1u);
  EXPECT_EQ(fb.log[0], link::LinkNoteText(link::LinkNote::kNoise, 512));
  EXPECT_GE(port.pending(), 2000u - 513u);
  EXPECT_FALSE(link.PortOpen);
}

// The probe's answer is read to its end however it is split, so none of it
// is left to pass for the answer to "V0".
TEST_F(BufferedTest, ProbeAnswerInPiecesIsReadWhole) {
  link.settings.Port = 1;
  link.settings.SetIndices(16, 0, 3, 0);
  ASSERT_TRUE(link.OpenPort());
  std::string name = "ORBI-PR56.01  5601P1";
  name.resize(32, ' ');
  const std::string answer = Packet(link::FrameFamily::kLong, link::kAck, name);
  port.on_write = [&](const std::string& w, link::ScriptedPort& p) {
    if (static_cast<unsigned char>(w[0]) != link::kHead) return;
    for (size_t i = 0; i < answer.size(); i += 5) p.Arrive(answer.substr(i, 5), 40);
  };
  std::string text;
  ASSERT_TRUE(link.IdentifyModel(text));
  EXPECT_EQ(link.ModelType, 7);
  EXPECT_EQ(port.pending(), 0u);
  EXPECT_EQ(port.flushed, 0u);
  EXPECT_TRUE(fb.log.empty());
}

// The trace has one line a packet however the reads split the bytes, and one
// for the bytes that form none.
TEST(TracingPortTest, OneLineAPacket) {
  for (int type : {7, 10, 1}) {
    SCOPED_TRACE(type);
    link::ScriptedPort inner;
    std::vector<std::string> lines;
    link::TracingPort port(inner, [&](char d, std::string_view b) {
      lines.push_back(std::string(1, d) + " " + Hex(std::string(b)));
    });
    test::RecordingFeedback fb;
    link::Link link(port, fb);
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);
    ASSERT_TRUE(link.OpenPort());
    link.ModelType = type;
    link::FrameFamily f = link::FamilyOf(type);
    const std::string more = Packet(f, link::kMore, "abc"), ack = Packet(f, link::kAck, "de");
    const std::string stream = std::string(1, '\0') + more + ack;
    for (char c : stream) inner.Arrive(std::string(1, c));
    link::ExchangeRequest request;
    request.data = "91";
    ASSERT_EQ(link.Exchange(request).code, link::kOk);
    std::vector<std::string> want = {"> " + Hex(link.BuildFrame("91")), "< 00", "< " + Hex(more),
                                     "> " + Hex(link::ContinueAck(f)), "< " + Hex(ack)};
    EXPECT_EQ(lines, want);
  }
}

}  // namespace
}  // namespace k720
