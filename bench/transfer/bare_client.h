#pragma once
// The floor under the link's transfers: a client that puts the same prepared frames on the same
// device with nothing but write, poll and read, and the continue acknowledgements the protocol
// needs. It only finds where an answer ends (type byte and length of each packet); every other
// look at what came is the caller's, after the clock has stopped.
#include <string>
#include <string_view>
#include <vector>

namespace k720::bench {

class BareClient {
 public:
  BareClient() = default;
  ~BareClient();
  BareClient(const BareClient&) = delete;
  BareClient& operator=(const BareClient&) = delete;

  // Raw 8N1 at `baud` (the rate a paced register reads off the line); false with the reason.
  bool Open(const std::string& path, long baud, std::string* error);
  void Close();

  // One exchange of the long family: `frame` written, `pause_ms` waited, then packets read
  // until one that is neither SYN nor "more" is whole; after each "more" `ack` goes out. Every
  // byte received is appended to `received` as it came. The type byte of the packet that ended
  // the answer, or -1 when the line failed or stayed silent for `timeout_ms`.
  int Exchange(std::string_view frame, int pause_ms, std::string_view ack, std::string& received,
               int timeout_ms = 2000);

  long long sent() const { return sent_; }
  long long received_bytes() const { return received_; }
  void ResetCounts() { sent_ = received_ = 0; }
  const std::string& error() const { return error_; }

 private:
  bool WriteAll(std::string_view bytes, int timeout_ms);

  int fd_ = -1;
  long long sent_ = 0;
  long long received_ = 0;
  std::string error_;
};

// A received stream cut into its packets (long family: type, length low, length high, data,
// two check bytes). False when the stream does not end on a packet's end or a packet's check
// bytes fail.
struct BarePacket {
  unsigned char type;
  std::string data;  // the length field's bytes: two bytes of header, then the payload
};
bool SplitPackets(std::string_view stream, std::vector<BarePacket>& packets);

}  // namespace k720::bench
