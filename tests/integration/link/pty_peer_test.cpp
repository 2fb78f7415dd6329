// The link over a real pseudo-terminal against a peer played by the test:
// replies handed over in pieces as USB-serial adapters do, registers that
// never stop answering, old bytes on the line, and a line that hangs up.
#include "support/pty_peer.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/platform.h"
#include "link/link.h"
#include "link/posix_serial_port.h"
#include "link/result_codes.h"
#include "support/link_fixture.h"
#include "support/recording_feedback.h"

namespace k720 {
namespace {

using test::Hex;
using test::Packet;
using test::PtyPeer;

long long ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Payload bytes of every value, with packet-like runs among them.
std::string Payload(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string p;
  for (size_t i = 0; i < size; ++i) p.push_back(static_cast<char>(rng() & 0xFF));
  const std::string lookalike = "\x04\x28\x00\x06\x02\x00\x16\x01";
  p.replace(size / 3, lookalike.size(), lookalike);
  return p;
}

struct Receiver {
  const char* name;
  int type;
  bool transfer;
};

class PeerLink {
 public:
  explicit PeerLink(const Receiver& r) : receiver(r) {
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);  // 115200: a time-out of 600 ms
  }
  bool Open() {
    if (!link.OpenPort()) return false;
    link.ModelType = receiver.type;
    return true;
  }
  link::FrameFamily family() const { return link::FamilyOf(receiver.type); }
  link::ExchangeResult Run(const std::string& data = "91") {
    link::ExchangeRequest request;
    request.data = data;
    request.progress = receiver.transfer;
    return link.Exchange(request);
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : fb.log)
      if (l == line) return true;
    return false;
  }

  Receiver receiver;
  PtyPeer peer;
  link::PosixSerialPort port{[this](int) { return peer.path(); }};
  test::RecordingFeedback fb;
  link::Link link{port, fb};
};

const Receiver kReceivers[] = {
    {"buffered type 7", 7, false},
    {"buffered transfer type 10", 10, true},
    {"long type 10", 10, false},
    {"short type 1", 1, false},
};

// A multi-packet reply handed over in pieces, as adapters do (62 bytes or
// 16 ms), byte by byte, and with the next packet already on its way before
// the continue acknowledgement: every payload whole and in order, one
// acknowledgement a "more" packet, and the next command's reply right.
TEST(PtyPeerTest, BurstyRepliesArriveWhole) {
  struct Burst {
    size_t piece;
    int pause_ms;
    bool eager;  // the peer does not wait for continue acknowledgements
  } bursts[] = {{62, 16, false}, {1, 0, false}, {7, 2, false}, {3, 1, true}, {0, 0, true}};
  for (const Receiver& r : kReceivers) {
    for (const Burst& b : bursts) {
      SCOPED_TRACE(std::string(r.name) + ", pieces of " + std::to_string(b.piece) + ", " +
                   std::to_string(b.pause_ms) + " ms" + (b.eager ? ", eager" : ""));
      PeerLink pl(r);
      ASSERT_TRUE(pl.peer.ok());
      ASSERT_TRUE(pl.Open());
      const link::FrameFamily f = pl.family();
      std::vector<std::string> parts = {Payload(240, 1), Payload(240, 2), Payload(100, 3)};
      std::string want = parts[0] + parts[1] + parts[2];
      int acks = 0;
      pl.peer.Start([&](PtyPeer& peer) {
        std::string frame;
        // The first command: two "more" packets and the ACK.
        if (!peer.ReadFrame(f, frame)) return;
        std::string all;
        for (size_t i = 0; i < parts.size(); ++i) {
          std::string p = Packet(f, i + 1 < parts.size() ? link::kMore : link::kAck, parts[i]);
          if (b.eager) {
            all += p;
            continue;
          }
          if (!peer.Write(p, b.piece, b.pause_ms)) return;
          if (i + 1 < parts.size()) {
            if (!peer.ReadFrame(f, frame) || frame != link::ContinueAck(f)) return;
            ++acks;
          }
        }
        if (b.eager && !peer.Write(all, b.piece, b.pause_ms)) return;
        // The second command: its own answer, nothing of the first.
        while (peer.ReadFrame(f, frame)) {
          if (frame == link::ContinueAck(f)) {
            ++acks;
            continue;
          }
          peer.Write(Packet(f, link::kAck, "next"), b.piece, b.pause_ms);
          return;
        }
      });
      const link::ExchangeResult first = pl.Run();
      ASSERT_EQ(first.code, link::kOk);
      EXPECT_EQ(Hex(first.payload), Hex(want));
      const link::ExchangeResult second = pl.Run();
      ASSERT_EQ(second.code, link::kOk);
      EXPECT_EQ(second.payload, "next");
      pl.peer.Stop();
      EXPECT_EQ(acks, 2);
      EXPECT_TRUE(pl.fb.log.empty()) << pl.fb.log.front();
    }
  }
}

// Identification's probe and "V0" answered in pieces with pauses: the probe's
// answer is read to its end, so nothing of it is left to drop or to mistake.
TEST(PtyPeerTest, IdentificationInPieces) {
  PeerLink pl({"", 0, false});
  ASSERT_TRUE(pl.peer.ok());
  ASSERT_TRUE(pl.link.OpenPort());
  std::string name = "ORBI-PR83.01  8301P1";
  name.resize(32, ' ');
  pl.peer.Start([&](PtyPeer& peer) {
    std::string frame;
    for (int i = 0; i < 2 && peer.ReadFrame(link::FrameFamily::kLong, frame); ++i)
      peer.Write(Packet(link::FrameFamily::kLong, link::kAck, name), 3, 10);
  });
  std::string text;
  ASSERT_TRUE(pl.link.IdentifyModel(text));
  EXPECT_EQ(pl.link.ModelType, 8);
  pl.peer.Stop();
  EXPECT_TRUE(pl.fb.log.empty()) << pl.fb.log.front();
}

// The noise a register sprayed during one command, and a whole stale packet
// after its reply, are no answer to the next: they are dropped before the
// next command frame is written, and the log counts them.
TEST(PtyPeerTest, OldBytesAreNoNewReply) {
  for (const Receiver& r : kReceivers) {
    SCOPED_TRACE(r.name);
    PeerLink pl(r);
    ASSERT_TRUE(pl.peer.ok());
    ASSERT_TRUE(pl.Open());
    const link::FrameFamily f = pl.family();
    const std::string leftover = "\x41\x42" + Packet(f, link::kAck, "stale") + "\x43";
    // Only the buffered receiver looks for a packet behind noise.
    const bool buffered = r.type == 7 || r.transfer;
    const std::string before = buffered ? "\x55\x00\x55" : "";
    pl.peer.Start([&](PtyPeer& peer) {
      std::string frame;
      if (!peer.ReadFrame(f, frame)) return;
      peer.Write(before + Packet(f, link::kAck, "first") + leftover);
      if (!peer.ReadFrame(f, frame)) return;
      peer.Write(Packet(f, link::kAck, "second"));
    });
    const link::ExchangeResult first = pl.Run();
    ASSERT_EQ(first.code, link::kOk);
    EXPECT_EQ(first.payload, "first");
    const link::ExchangeResult second = pl.Run();
    ASSERT_EQ(second.code, link::kOk);
    EXPECT_EQ(second.payload, "second");
    pl.peer.Stop();
    EXPECT_TRUE(pl.Logged(
        link::LinkNoteText(link::LinkNote::kDropped, static_cast<long long>(leftover.size()))));
  }
}

// A hostile register never lets the exchange end by itself: endless "more"
// packets, endless SYN packets, or a trickle of bytes that never forms a
// packet, each well within the read time-out. Each bound ends the exchange
// as a port failure with a log line naming it, and gives the memory back.
TEST(PtyPeerTest, HostileRegistersAreCutOff) {
  enum Behaviour { kEndlessMore, kEndlessSyn, kTrickle };
  struct Case {
    const char* what;
    Receiver receiver;
    Behaviour behaviour;
    bool names_cause;  // the plain receivers fail a byte they cannot read at once
  } cases[] = {
      {"more, buffered", kReceivers[0], kEndlessMore, true},
      {"more, transfer", kReceivers[1], kEndlessMore, true},
      {"more, long", kReceivers[2], kEndlessMore, true},
      {"more, short", kReceivers[3], kEndlessMore, true},
      {"SYN, buffered", kReceivers[0], kEndlessSyn, true},
      {"SYN, long", kReceivers[2], kEndlessSyn, true},
      {"SYN, short", kReceivers[3], kEndlessSyn, true},
      {"trickle, buffered", kReceivers[0], kTrickle, true},
      {"trickle, transfer", kReceivers[1], kTrickle, true},
      {"trickle, long", kReceivers[2], kTrickle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PeerLink pl(c.receiver);
    ASSERT_TRUE(pl.peer.ok());
    ASSERT_TRUE(pl.Open());
    pl.link.write_pause_ms = 0;
    pl.link.limits.reply_packets = 2000;
    pl.link.limits.syn_wait = std::chrono::milliseconds(300);
    pl.link.limits.noise_bytes = 64;
    const link::FrameFamily f = pl.family();
    pl.peer.Start([&](PtyPeer& peer) {
      std::string frame;
      if (!peer.ReadFrame(f, frame)) return;
      for (;;) {
        switch (c.behaviour) {
          case kEndlessMore:
            if (!peer.Write(Packet(f, link::kMore, std::string(10, 'm'))) ||
                !peer.ReadFrame(f, frame))
              return;
            break;
          case kEndlessSyn:
            if (!peer.Write(Packet(f, link::kSyn, "")) || !peer.Pause(20)) return;
            break;
          case kTrickle:
            if (!peer.Write("\x41") || !peer.Pause(5)) return;
            break;
        }
      }
    });
    const long long t0 = base::NowMs();
    const link::ExchangeResult r = pl.Run();
    EXPECT_EQ(r.code, link::kPortError);
    const long long took = base::NowMs() - t0;
    pl.peer.Stop();
    EXPECT_LT(took, 10000);
    EXPECT_FALSE(pl.link.PortOpen);
    EXPECT_TRUE(pl.link.LinkIdle);
    EXPECT_EQ(r.payload.capacity(), std::string().capacity());
    if (c.behaviour == kEndlessSyn) {
      EXPECT_GE(took, 300);
    }
    if (c.names_cause) {
      const link::LinkNote note = c.behaviour == kEndlessMore  ? link::LinkNote::kTooManyPackets
                                  : c.behaviour == kEndlessSyn ? link::LinkNote::kSynTooLong
                                                               : link::LinkNote::kNoise;
      const long long figure = c.behaviour == kEndlessMore  ? 2000
                               : c.behaviour == kEndlessSyn ? 300
                                                            : 64;
      ASSERT_EQ(pl.fb.log.size(), 1u);
      EXPECT_EQ(pl.fb.log[0], link::LinkNoteText(note, figure));
    }
  }
}

// The line hangs up in the middle of a read: the read ends at once as a port
// failure, long before its time-out, and without spinning.
TEST(PtyPeerTest, HangUpEndsTheReadAtOnce) {
  constexpr int kTimeout = 4000;
  for (bool upto : {false, true}) {
    SCOPED_TRACE(upto ? "read_upto" : "read");
    PtyPeer peer;
    ASSERT_TRUE(peer.ok());
    link::PosixSerialPort port([&](int) { return peer.path(); });
    ASSERT_EQ(port.sio_open(1), 0);
    ASSERT_EQ(port.sio_SetReadTimeouts(1, kTimeout, 0), 0);
    std::thread closer([&] {
      base::SleepMs(100);
      peer.HangUp();
    });
    char buf[16];
    const long long t0 = base::NowMs(), cpu0 = ThreadCpuMs();
    int r = upto ? port.sio_read_upto(1, buf, sizeof buf) : port.sio_read(1, buf, sizeof buf);
    const long long took = base::NowMs() - t0, cpu = ThreadCpuMs() - cpu0;
    closer.join();
    EXPECT_LT(r, 0);
    EXPECT_LT(took, kTimeout / 2);
    EXPECT_LT(cpu, kTimeout / 4);
    // Every read after it fails at once as well.
    EXPECT_LT(port.sio_read(1, buf, sizeof buf), 0);
    EXPECT_LT(base::NowMs() - t0, kTimeout / 2);
  }
}

TEST(PtyPeerTest, HangUpDuringAnExchangeIsAPortFailure) {
  for (const Receiver& r : kReceivers) {
    SCOPED_TRACE(r.name);
    PeerLink pl(r);
    ASSERT_TRUE(pl.peer.ok());
    pl.link.settings.SetIndices(12, 0, 3, 0);  // 9600: a time-out of 6840 ms
    ASSERT_TRUE(pl.Open());
    const link::FrameFamily f = pl.family();
    pl.peer.Start([&](PtyPeer& peer) {
      std::string frame;
      if (!peer.ReadFrame(f, frame)) return;
      // Half a packet, then the line is gone.
      peer.Write(Packet(f, link::kAck, "never whole").substr(0, 5));
      peer.Pause(50);
      peer.HangUp();
    });
    const long long t0 = base::NowMs();
    EXPECT_EQ(pl.Run().code, link::kPortError);
    EXPECT_LT(base::NowMs() - t0, 6840 / 2);
    pl.peer.Stop();
    EXPECT_FALSE(pl.link.PortOpen);
  }
}

// sio_flush drops what waits and says how much; a read after it finds nothing.
TEST(PtyPeerTest, FlushDropsWhatWaits) {
  PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  link::PosixSerialPort port([&](int) { return peer.path(); });
  ASSERT_EQ(port.sio_open(1), 0);
  ASSERT_EQ(port.sio_SetReadTimeouts(1, 200, 0), 0);
  EXPECT_EQ(port.sio_flush(1), 0);
  ASSERT_TRUE(peer.Write("abcdefgh"));
  char c;
  ASSERT_EQ(port.sio_read(1, &c, 1), 1);  // the rest came with it
  EXPECT_EQ(port.sio_flush(1), 7);
  char buf[8];
  EXPECT_EQ(port.sio_read_upto(1, buf, sizeof buf), 0);
  port.sio_close(1);
  EXPECT_LT(port.sio_flush(1), 0);
}

}  // namespace
}  // namespace k720
