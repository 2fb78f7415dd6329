#pragma once
// The PC's end of the virtual register's pty for tests: raw termios reads and writes, and a
// strict reader of the register's packets.
#include <string>
#include <string_view>
#include <vector>

#include "link/frame.h"

namespace k720::test {

long long SteadyUs();

class PcLine {
 public:
  struct Packet {
    unsigned char type = 0;
    std::string data;  // the n data bytes (two leading bytes, then payload)
    std::string raw;   // the whole packet as received
    bool crc_ok = false;
    std::string payload() const { return data.size() > 2 ? data.substr(2) : std::string(); }
  };

  struct Reply {
    bool complete = false;  // ended by ACK, NAK or EOT
    unsigned char last_type = 0;
    std::string payload;  // all payloads, no-data ACK excluded
    int code = 0;         // NAK or EOT
    int more_packets = 0;
    int syn_packets = 0;
    bool no_data = false;
  };

  // What one read brought, and when (steady clock, microseconds).
  struct Chunk {
    long long at_us = 0;
    std::string bytes;
  };

  // The line opened raw at `baud` (one of 9600, 19200, 115200, 921600).
  PcLine(const std::string& path, link::FrameFamily family, int model_type, int baud = 115200);
  ~PcLine();
  bool ok() const { return fd_ >= 0; }

  void Send(std::string_view bytes);
  void SendCommand(std::string_view data) { Send(link::BuildFamilyFrame(family_, data)); }
  void SendContinue() { Send(link::ContinueAck(family_)); }

  // Exactly n bytes, or fewer when the time-out passes first.
  std::string ReadBytes(size_t n, int timeout_ms);
  // Up to n bytes as the reads bring them, until the time-out.
  std::vector<Chunk> ReadChunks(size_t n, int timeout_ms);
  // Everything that arrives until the line stays quiet for `quiet_ms`.
  std::string ReadQuiet(int quiet_ms);
  // One packet, read strictly by its length field; type 0 when nothing (or too little) came.
  Packet ReadPacket(int timeout_ms = 1000);
  // A whole reply: SYNs skipped, continue acknowledgements sent after "more" packets.
  Reply Exchange(std::string_view data, int timeout_ms = 1000);

 private:
  int fd_ = -1;
  link::FrameFamily family_;
  int model_type_;
};

}  // namespace k720::test
