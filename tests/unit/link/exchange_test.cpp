// The exchange against a scripted register: packets, receivers and failures.
#include <gtest/gtest.h>

#include "base/file_util.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "support/link_fixture.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

using test::Bytes;
using test::Hex;
using test::NoDataAck;
using test::Packet;
using test::Refusal;

// Holds a link on a scripted port that has been given a model type by hand, with no
// identification. Tests queue the register's answers with port.Arrive before calling Run, so an
// exchange finds its whole reply waiting.
class ExchangeTest : public ::testing::Test {
 protected:
  // ModelType is set after OpenPort, and OpenPort on an open port changes nothing, so a loop can
  // call this for one type after another; after a port failure it opens the port afresh. A failed
  // ASSERT_TRUE here leaves only this helper, not the calling test.
  void Open(int type) {
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);
    ASSERT_TRUE(link.OpenPort());
    link.ModelType = type;
  }
  // With file set, the reply goes to reply.bin in the temporary directory; otherwise reply_file
  // stays empty. keep_payload keeps its default, under which the payload is returned as well.
  link::ExchangeResult Run(const std::string& data = "91", bool file = false) {
    link::ExchangeRequest request;
    request.data = data;
    if (file) request.reply_file = dir.File("reply.bin");
    return link.Exchange(request);
  }
  link::FrameFamily Family() const { return link::FamilyOf(link.ModelType); }
  // Continue acknowledgements among the writes.
  int Acks() const {
    // Each comparison adds 0 or 1, and only a write equal to the whole acknowledgement counts, so
    // the command frame among the writes is left out.
    int n = 0;
    for (auto& w : port.writes) n += w == link::ContinueAck(link::FamilyOf(link.ModelType));
    return n;
  }

  test::TempDir dir;
  link::ScriptedPort port;
  test::RecordingFeedback fb;
  // Built from port and fb, so it must stay declared after both.
  link::Link link{port, fb};
};

// Every receiver: "more" packets and a final ACK give the concatenation, with
// one continue acknowledgement after each "more".
TEST_F(ExchangeTest, MultiPacketReplyEveryReceiver) {
  for (int type : {1, 7, 8, 10}) {
    SCOPED_TRACE(type);
    // Types 7 and 8 share one acknowledgement, so without this the pass for type 8 would count 4
    // instead of 2.
    port.writes.clear();
    Open(type);
    port.Arrive(Packet(Family(), link::kMore, "abc"));
    port.Arrive(Packet(Family(), link::kMore, "def"));
    port.Arrive(Packet(Family(), link::kAck, "gh"));
    const link::ExchangeResult r = Run();
    EXPECT_EQ(r.code, link::kOk);
    EXPECT_EQ(r.payload, "abcdefgh");
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(Acks(), 2);
    // Each queued packet was consumed, so nothing is left for the next type to read as its own
    // reply.
    EXPECT_EQ(port.pending(), 0u);
  }
}

// A zero byte ahead of a packet is skipped, and a SYN packet neither ends the exchange nor adds to
// the payload. One type of each frame family is tried.
TEST_F(ExchangeTest, StrayLeadingZeroAndSynBeforeAck) {
  for (int type : {2, 9}) {
    SCOPED_TRACE(type);
    Open(type);
    port.Arrive(std::string(1, '\0') + Packet(Family(), link::kSyn, "") +
                Packet(Family(), link::kSyn, ""));
    port.Arrive(std::string(1, '\0') + Packet(Family(), link::kAck, "xyz"));
    const link::ExchangeResult r = Run();
    EXPECT_EQ(r.code, link::kOk);
    EXPECT_EQ(r.payload, "xyz");
  }
}

// One read can bring more than one packet on types 7-8. The bytes behind the SYN must be taken as
// the next packet; if they were dropped, the exchange would wait for an answer that had already
// come.
TEST_F(ExchangeTest, BufferedSynAndAckInOneRead) {
  Open(7);
  port.Arrive(Packet(Family(), link::kSyn, "") + Packet(Family(), link::kAck, "12"));
  const link::ExchangeResult r = Run();
  EXPECT_EQ(r.code, link::kOk);
  EXPECT_EQ(r.payload, "12");
}

TEST_F(ExchangeTest, NoDataAckEndsWithoutFile) {
  for (int type : {1, 8, 11}) {
    SCOPED_TRACE(type);
    Open(type);
    // The old content is planted first, so that a file emptied or removed by a reply without data
    // would show.
    ASSERT_TRUE(base::WriteFileAtomic(dir.File("reply.bin"), "old"));
    port.Arrive(NoDataAck(type));
    const link::ExchangeResult r = Run("57", true);
    EXPECT_EQ(r.code, link::kOk);
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.payload.empty());
    EXPECT_TRUE(r.file_written.empty());
    std::string kept;
    ASSERT_TRUE(base::ReadFile(dir.File("reply.bin"), kept));
    EXPECT_EQ(kept, "old");
  }
}

// For types 7-8 the marker sits where a payload starts; a clock read at
// second 24 begins with 0x18 and must not be lost.
TEST_F(ExchangeTest, PayloadStartingWithMarkerIsKeptOnTypes7And8) {
  // The bytes run second, minute, hour, day, month and year with the low byte first: 0x18 is
  // second 24, then 05 and 0C give 12:05:24, and EA 07 is 0x07EA, the year 2026. The payload must
  // come back with all seven bytes.
  Open(8);
  std::string clock = Bytes("18 05 0C 14 03 EA 07");
  port.Arrive(Packet(Family(), link::kAck, clock));
  const link::ExchangeResult r = Run();
  EXPECT_EQ(r.code, link::kOk);
  EXPECT_EQ(Hex(r.payload), Hex(clock));
}

TEST_F(ExchangeTest, ReplyFileIsReplacedAndNamedOnTypes7And8) {
  for (int type : {1, 7}) {
    SCOPED_TRACE(type);
    Open(type);
    // Longer than the new reply, so a file overwritten without being cut would keep a tail of it.
    ASSERT_TRUE(base::WriteFileAtomic(dir.File("reply.bin"), "a much longer old content"));
    port.Arrive(Packet(Family(), link::kAck, "new"));
    link::ExchangeRequest request;
    request.data = "70";
    request.reply_file = dir.File("reply.bin");
    // The payload then goes to the file alone, while payload_size still counts its 3 bytes.
    request.keep_payload = false;
    const link::ExchangeResult r = link.Exchange(request);
    EXPECT_EQ(r.code, link::kOk);
    std::string got;
    ASSERT_TRUE(base::ReadFile(dir.File("reply.bin"), got));
    EXPECT_EQ(got, "new");
    EXPECT_TRUE(r.payload.empty());  // not kept
    EXPECT_EQ(r.file_written, dir.File("reply.bin"));
    EXPECT_EQ(r.payload_size, 3u);
    // A command line that writes the file names it in its reply on types 7-8.
    link::Interpreter interp(link, fb);
    // The first exchange used up its answer, so the command line needs one of its own.
    port.Arrive(Packet(Family(), link::kAck, "new"));
    std::string reply;
    EXPECT_EQ(interp.Run("get_ej;" + dir.File("reply.bin") + ";", reply), link::kOk);
    if (type == 7)
      EXPECT_EQ(reply, "0;" + dir.File("reply.bin") + ";3;");
    else
      EXPECT_EQ(reply, "0;");
    // A request without a file leaves the file alone: the last one's name does not stick.
    ASSERT_TRUE(base::WriteFileAtomic(dir.File("reply.bin"), "kept"));
    port.Arrive(Packet(Family(), link::kAck, "other"));
    EXPECT_EQ(Run("70").code, link::kOk);
    ASSERT_TRUE(base::ReadFile(dir.File("reply.bin"), got));
    EXPECT_EQ(got, "kept");
  }
}

// A refusal after "more" packets is the register's code, and no file.
TEST_F(ExchangeTest, RefusalAfterMorePacketsWritesNoFile) {
  // Both refusal kinds must give the same result: the register's own code 22 in the result and in
  // LastError, with the port left open. The "part" already received is given up, so reply.bin must
  // not exist after any of the six passes.
  for (unsigned char kind : {link::kNak, link::kEot}) {
    for (int type : {1, 7, 10}) {
      SCOPED_TRACE(type);
      Open(type);
      port.Arrive(Packet(Family(), link::kMore, "part"));
      port.Arrive(Refusal(Family(), kind, 22));
      const link::ExchangeResult r = Run("57", true);
      EXPECT_EQ(r.code, 22);
      EXPECT_FALSE(r.complete);
      EXPECT_TRUE(r.file_written.empty());
      EXPECT_EQ(link.LastError, 22);
      EXPECT_FALSE(base::FileExists(dir.File("reply.bin")));
      EXPECT_TRUE(link.PortOpen);
      EXPECT_TRUE(link.LinkIdle);
    }
  }
}

// Types 7-8: a packet split between two reads at any offset is received whole.
TEST_F(ExchangeTest, BufferedPacketSplitAtEveryOffset) {
  // The family is named outright because Family() depends on the model type, which Open sets only
  // inside the loop.
  std::string pkt = Packet(link::FrameFamily::kLong, link::kAck, "split payload");
  // The cut runs from 1 to size - 1, so both reads bring at least one byte. It falls in turn
  // inside the header, the payload and the checksum.
  for (size_t cut = 1; cut < pkt.size(); ++cut) {
    SCOPED_TRACE(cut);
    Open(7);
    port.Arrive(pkt.substr(0, cut));
    port.Arrive(pkt.substr(cut));
    const link::ExchangeResult r = Run();
    ASSERT_EQ(r.code, link::kOk);
    EXPECT_EQ(r.payload, "split payload");
  }
}

TEST_F(ExchangeTest, SilentRegisterIsPortFailure) {
  for (int type : {3, 7, 9}) {
    SCOPED_TRACE(type);
    // Cleared for each type, or the beep of type 3 would still be there when type 7 is checked for
    // having none.
    fb.beeps.clear();
    Open(type);
    const link::ExchangeResult r = Run();
    EXPECT_EQ(r.code, link::kPortError);
    EXPECT_FALSE(link.PortOpen);
    EXPECT_TRUE(link.LinkIdle);
    EXPECT_TRUE(r.payload.empty());
    // The plain receivers beep when a read brings nothing.
    bool beeped = !fb.beeps.empty() && fb.beeps.back() == std::make_pair(200, 50);
    EXPECT_EQ(beeped, type != 7);
  }
}

// Two sorts of failure are kept apart. A broken exchange gives kPortError and closes the port; a
// refusal gives the register's own code, such as 14 for the NAK, and leaves the port open. The
// link is idle again after either.
TEST_F(ExchangeTest, FailureTable) {
  struct Case {
    const char* what;
    int type;
    std::string arrival;
    bool fail_write;
    int code;
    bool open_after;
  } cases[] = {
      {"unknown type byte", 1, Bytes("42 03 00 00 00 00 00"), false, link::kPortError, false},
      {"rest of packet missing", 10,
       Packet(link::FrameFamily::kLong, link::kAck, "abcdef").substr(0, 6), false, link::kPortError,
       false},
      {"write fails", 10, "", true, link::kPortError, false},
      {"NAK", 10, Refusal(link::FrameFamily::kLong, link::kNak, 14), false, 14, true},
      {"EOT", 4, Refusal(link::FrameFamily::kShort, link::kEot, 97), false, 97, true},
      {"NAK buffered", 8, Refusal(link::FrameFamily::kLong, link::kNak, 43), false, 43, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.type);
    port.fail_write = c.fail_write;
    if (!c.arrival.empty()) port.Arrive(c.arrival);
    EXPECT_EQ(Run().code, c.code);
    EXPECT_EQ(link.PortOpen, c.open_after);
    EXPECT_TRUE(link.LinkIdle);
    port.fail_write = false;
    // A failed exchange may leave bytes unread, and the next case could take them for its own
    // answer. Reading in pieces of up to 300 bytes goes on until none is pending.
    while (port.pending()) {
      char b[300];
      port.sio_read_upto(1, b, sizeof b);
    }
  }
}

// Two reasons not to send: first a known model with the port closed, then an open port with type
// 0. That type has no frame family, so BuildFrame gives an empty string and Exchange must fail
// without writing it.
TEST_F(ExchangeTest, ClosedPortAndNoModelSendNothing) {
  link.ModelType = 10;
  EXPECT_EQ(Run().code, link::kPortNotOpen);
  Open(0);
  EXPECT_TRUE(link.BuildFrame("91").empty());
  EXPECT_NE(Run().code, link::kOk);
  EXPECT_TRUE(port.writes.empty());
}

TEST_F(ExchangeTest, OpenPortSequenceAndFailures) {
  link.settings.Port = 3;
  link.settings.SetIndices(12, 2, 3, 1);  // 9600, even, 8 bits, 2 stop
  link.settings.Hw = true;
  link.settings.Sw = true;
  ASSERT_TRUE(link.OpenPort());
  EXPECT_EQ(port.last_baud, 12);
  // The three line settings are joined into one value: 24 for even parity, 3 for 8 data bits and 4
  // for 2 stop bits, 31 in all.
  EXPECT_EQ(port.last_mode, 24 | 3 | 4);
  // Hw and Sw together set all four low bits.
  EXPECT_EQ(port.last_flow, 15);
  EXPECT_EQ(port.last_rts, -1);  // RTS is left to the hardware flow control
  EXPECT_EQ(port.total_timeout(), 6840);
  EXPECT_EQ(port.inter_timeout(), 0);

  // Opening again changes nothing.
  size_t calls = port.calls.size();
  // The call count shows that the second OpenPort did not even reach the port's functions, so a
  // caller may repeat it freely.
  EXPECT_TRUE(link.OpenPort());
  EXPECT_EQ(port.calls.size(), calls);

  link.ClosePort();
  // Here the port opens but a later step of the set-up fails. OpenPort must then close it again,
  // or the port would stay taken while PortOpen says false.
  port.fail_modem = -1;
  EXPECT_FALSE(link.OpenPort());
  EXPECT_EQ(link.LastError, link::kPortError);
  EXPECT_FALSE(link.PortOpen);
  EXPECT_FALSE(port.is_open());

  port.fail_modem = 0;
  port.fail_open = true;
  EXPECT_FALSE(link.OpenPort());
  EXPECT_EQ(link.LastError, link::kPortError);
}

// SYN packets switch the panel's marker, "+" at the first and "-" at the second, and take no
// number. The five "more" packets and the final ACK are numbered 1 to 6, and their payloads "a" to
// "f" end up in the file in that order.
TEST_F(ExchangeTest, TransferProgressAndSynMarker) {
  Open(10);
  port.Arrive(Packet(Family(), link::kSyn, ""));
  for (int i = 0; i < 5; ++i) port.Arrive(Packet(Family(), link::kMore, std::string(1, 'a' + i)));
  port.Arrive(Packet(Family(), link::kSyn, ""));
  port.Arrive(Packet(Family(), link::kAck, "f"));
  link::ExchangeRequest request;
  request.data = "57";
  request.reply_file = dir.File("t.bin");
  request.keep_payload = false;
  request.progress = true;
  const link::ExchangeResult r = link.Exchange(request);
  EXPECT_EQ(r.code, link::kOk);
  EXPECT_EQ(fb.Panel1(), (std::vector<std::string>{"+", "#1", "#2", "#3", "#4", "#5", "-", "#6"}));
  std::string got;
  ASSERT_TRUE(base::ReadFile(dir.File("t.bin"), got));
  EXPECT_EQ(got, "abcdef");
  EXPECT_EQ(r.file_written, dir.File("t.bin"));
}

TEST_F(ExchangeTest, TransferPortFailureRequestsDisconnect) {
  Open(1);
  // 0x42 is no known packet type; in decimal it is 66, the number the last log line gives.
  port.Arrive(Bytes("42 01 00 00 00"));
  link::ExchangeRequest request;
  request.data = "30";
  request.progress = true;
  EXPECT_EQ(link.Exchange(request).code, link::kPortError);
  EXPECT_FALSE(link.PortOpen);
  // With progress on, a port failure also asks the feedback for a disconnect, once, besides
  // closing the port.
  EXPECT_EQ(fb.disconnects, 1);
  ASSERT_FALSE(fb.log.empty());
  EXPECT_EQ(fb.log.back(), "66 - Unknown Error !");
}

// One state for who may use the link, and the two questions most callers ask.
TEST_F(ExchangeTest, LinkStateFollowsPortExchangeAndTransfer) {
  EXPECT_EQ(link.state(), link::LinkState::kClosed);
  EXPECT_FALSE(link.PortOpen);
  // A closed port still counts as idle: PortOpen and LinkIdle answer separate questions, and a
  // caller that wants to send needs both.
  EXPECT_TRUE(link.LinkIdle);
  Open(10);
  EXPECT_EQ(link.state(), link::LinkState::kIdle);
  // While the frame goes out the link is busy.
  link::LinkState during = link::LinkState::kClosed;
  bool idle_during = true;
  // The state is sampled inside the write, the one point where the test gets control during an
  // exchange. The callback then queues the answer, so the same exchange can finish.
  port.on_write = [&](const std::string&, link::ScriptedPort& p) {
    during = link.state();
    idle_during = link.LinkIdle;
    p.Arrive(Packet(link::FrameFamily::kLong, link::kAck, "x"));
  };
  EXPECT_EQ(Run().code, link::kOk);
  EXPECT_EQ(during, link::LinkState::kBusy);
  EXPECT_FALSE(idle_during);
  EXPECT_EQ(link.state(), link::LinkState::kIdle);
  // A transfer holds the link across its exchanges, and after its port failed.
  ASSERT_TRUE(link.ClaimTransfer());
  // The claim is not counted: a second one is refused while the first stands.
  EXPECT_FALSE(link.ClaimTransfer());
  link::ExchangeRequest request;
  request.data = "91";
  // The request with progress set is let through although the link is held.
  request.progress = true;
  EXPECT_EQ(link.Exchange(request).code, link::kOk);
  EXPECT_EQ(during, link::LinkState::kHeldByTransfer);
  EXPECT_EQ(link.state(), link::LinkState::kHeldByTransfer);
  // With the callback gone nothing answers the next write, so that exchange ends as a port failure
  // while the transfer still holds the link.
  port.on_write = nullptr;
  EXPECT_EQ(link.Exchange(request).code, link::kPortError);  // the register stays silent
  EXPECT_FALSE(link.PortOpen);
  EXPECT_FALSE(link.LinkIdle);
  EXPECT_EQ(link.state(), link::LinkState::kHeldByTransfer);
  // Only the release shows what became of the port: the state goes to kClosed, not back to kIdle,
  // because the failed exchange closed it.
  link.ReleaseTransfer();
  EXPECT_EQ(link.state(), link::LinkState::kClosed);
  EXPECT_TRUE(link.LinkIdle);
}

}  // namespace
}  // namespace k720
