#pragma once
// The register's reply packets: type, length (one byte short, two bytes long family), the data
// bytes (two leading bytes that are not payload, then the payload) and two check bytes.
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_answer.h"
#include "sim/sim_models.h"

namespace k720::sim {

class PacketBuilder {
 public:
  // Whole packets stay within 255 bytes; this much payload fits either family.
  static constexpr size_t kMaxPayload = 240;

  explicit PacketBuilder(SimModel model) : model_(model) {}

  // A packet of `type` around the data bytes (leading bytes included).
  std::string Packet(unsigned char type, std::string_view data) const;
  std::string Ack(std::string_view payload) const;  // empty payload: the no-data form
  std::string More(std::string_view payload) const;
  std::string Refusal(unsigned char type, int code) const;  // NAK or EOT with a result code
  std::string Syn() const;

  // The packets of an answer: the payload in "more" chunks of at most `chunk` bytes (0: the
  // default, whole records when the answer has them) and a final ACK.
  std::vector<std::string> AnswerPackets(const SimAnswer& answer, size_t chunk = 0) const;

 private:
  SimModel model_;
};

}  // namespace k720::sim
