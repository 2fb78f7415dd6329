#pragma once
// What the register answers to one command frame, before it becomes packets.
#include <string>

namespace k720::sim {

struct SimAnswer {
  enum class Kind { kAck, kNak, kEot };
  Kind kind = Kind::kAck;
  std::string payload;  // ACK: empty means the no-data form
  int code = 0;         // NAK and EOT: the register's result code
  int record_size = 0;  // when set, every packet carries whole records of this size

  static SimAnswer Ack(std::string payload = {}) {
    SimAnswer a;
    a.payload = std::move(payload);
    return a;
  }
  static SimAnswer Records(std::string payload, int record_size) {
    SimAnswer a = Ack(std::move(payload));
    a.record_size = record_size;
    return a;
  }
  static SimAnswer Nak(int code) {
    SimAnswer a;
    a.kind = Kind::kNak;
    a.code = code;
    return a;
  }
};

}  // namespace k720::sim
