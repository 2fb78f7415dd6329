/*
 * Talks to a serial device through a non-blocking descriptor, with every wait made by poll under a
 * time limit. Exchange sends one command, then takes packets from ReadPacket, which builds each
 * one from two ReadBytes calls, and it acknowledges "more" packets until an ACK, NAK or EOT ends
 * the reply. No bytes are kept between calls, so what one reader takes is gone for the next.
 */
#include "pc_line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace k720::test {

namespace {
// The steady clock keeps deadlines right when the wall clock is changed.
long long Ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
// A rate outside the listed cases becomes 115200 without an error.
speed_t SpeedOf(int baud) {
  switch (baud) {
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 921600:
      return B921600;
    default:
      return B115200;
  }
}
}  // namespace

long long SteadyUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

PcLine::PcLine(const std::string& path, link::FrameFamily family, int model_type, int baud)
    : family_(family), model_type_(model_type) {
  fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // The descriptor stays negative here, which is what ok() reports.
  if (fd_ < 0) return;
  termios t{};
  tcgetattr(fd_, &t);
  cfmakeraw(&t);
  cfsetispeed(&t, SpeedOf(baud));
  cfsetospeed(&t, SpeedOf(baud));
  tcsetattr(fd_, TCSANOW, &t);
  // Drops bytes queued before the open, so they are not taken for the first reply.
  tcflush(fd_, TCIOFLUSH);
}

PcLine::~PcLine() {
  if (fd_ >= 0) close(fd_);
}

void PcLine::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd_, bytes.data(), bytes.size());
    // A full output queue makes the non-blocking write fail. Wait up to a second for room, then
    // give up with the rest unsent.
    if (n <= 0) {
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, 1000) <= 0) return;
      continue;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string PcLine::ReadBytes(size_t n, int timeout_ms) {
  std::string out;
  const long long deadline = Ms() + timeout_ms;
  while (out.size() < n) {
    long long left = deadline - Ms();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[512];
    // Never asks for more than is missing, so the bytes of a following packet stay in the line for
    // the next call.
    ssize_t got = read(fd_, buf, std::min(sizeof buf, n - out.size()));
    if (got > 0) out.append(buf, static_cast<size_t>(got));
  }
  return out;
}

std::vector<PcLine::Chunk> PcLine::ReadChunks(size_t n, int timeout_ms) {
  std::vector<Chunk> out;
  size_t have = 0;
  const long long deadline = Ms() + timeout_ms;
  while (have < n) {
    long long left = deadline - Ms();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[512];
    ssize_t got = read(fd_, buf, std::min(sizeof buf, n - have));
    if (got <= 0) continue;
    // The time is taken after the read returns, and one chunk holds at most 512 bytes.
    out.push_back({SteadyUs(), std::string(buf, static_cast<size_t>(got))});
    have += static_cast<size_t>(got);
  }
  return out;
}

// The quiet time starts anew after each read, so a steady stream keeps this call going.
std::string PcLine::ReadQuiet(int quiet_ms) {
  std::string out;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, quiet_ms) <= 0) return out;
    char buf[512];
    ssize_t got = read(fd_, buf, sizeof buf);
    if (got <= 0) return out;
    out.append(buf, static_cast<size_t>(got));
  }
}

PcLine::Packet PcLine::ReadPacket(int timeout_ms) {
  Packet p;
  const size_t header = family_ == link::FrameFamily::kLong ? 3 : 2;
  std::string head = ReadBytes(header, timeout_ms);
  if (head.size() < header) return p;
  size_t n = static_cast<unsigned char>(head[1]);
  // The long family's length is two bytes, low byte first: 22 00 gives n = 34, and 36 more bytes
  // are read with the CRC.
  if (header == 3) n |= static_cast<size_t>(static_cast<unsigned char>(head[2])) << 8;
  std::string rest = ReadBytes(n + 2, timeout_ms);
  // Type stays 0 for a cut packet, and the bytes already read are not put back.
  if (rest.size() < n + 2) return p;
  p.type = static_cast<unsigned char>(head[0]);
  p.raw = head + rest;
  p.data = rest.substr(0, n);
  uint16_t crc = static_cast<unsigned char>(rest[n]) |
                 static_cast<uint16_t>(static_cast<unsigned char>(rest[n + 1]) << 8);
  // The CRC covers header and data but not itself; its low byte comes first.
  p.crc_ok = link::Crc16Kermit(std::string_view(p.raw).substr(0, header + n)) == crc;
  return p;
}

PcLine::Reply PcLine::Exchange(std::string_view data, int timeout_ms) {
  Reply r;
  SendCommand(data);
  // Each packet gets the full time-out again, so a long reply may take longer than timeout_ms in
  // total.
  for (;;) {
    Packet p = ReadPacket(timeout_ms);
    r.last_type = p.type;
    switch (p.type) {
      case link::kSyn:
        ++r.syn_packets;
        continue;
      case link::kMore:
        ++r.more_packets;
        r.payload += p.payload();
        SendContinue();
        continue;
      case link::kAck: {
        // Types 7 and 8 carry the no-data marker 0x18 in the third data byte, the others in the
        // second. The size must match too, so a longer answer with 0x18 there still counts as
        // payload.
        const bool late = model_type_ == 7 || model_type_ == 8;
        r.no_data = late ? p.data.size() == 3 && p.data[2] == 0x18
                         : p.data.size() == 2 && p.data[1] == 0x18;
        if (!r.no_data) r.payload += p.payload();
        r.complete = true;
        return r;
      }
      case link::kNak:
      case link::kEot:
        // Data 00 00 16 gives code 22; -1 means the packet was too short to hold a code.
        r.code = p.data.size() > 2 ? static_cast<unsigned char>(p.data[2]) : -1;
        r.complete = true;
        return r;
      // Type 0 from a time-out also lands here: complete stays false and the payload gathered so
      // far is kept.
      default:
        return r;
    }
  }
}

}  // namespace k720::test
