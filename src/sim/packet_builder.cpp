/*
 * Wraps register data in checked packets and lays a whole answer out as a packet sequence. Every
 * public path ends in Packet(), the one place that writes the header and check bytes.
 * AnswerPackets() turns a refusal into one packet; otherwise it sends "more" packets and closes
 * with an ACK. The model decides the width of the length field and the form of the no-data marker.
 */
#include "sim/packet_builder.h"

#include <algorithm>

#include "link/frame.h"

namespace k720::sim {

std::string PacketBuilder::Packet(unsigned char type, std::string_view data) const {
  std::string p;
  p.push_back(static_cast<char>(type));
  // The short family has only this byte, so its data must stay within 255; a full payload with its
  // two leading bytes is 242.
  p.push_back(static_cast<char>(data.size() & 0xFF));
  if (model_.family() == link::FrameFamily::kLong) p.push_back(static_cast<char>(data.size() >> 8));
  p.append(data);
  // The check covers type, length and data, so it is taken before its own bytes are added, low
  // byte first.
  uint16_t crc = link::Crc16Kermit(p);
  p.push_back(static_cast<char>(crc & 0xFF));
  p.push_back(static_cast<char>(crc >> 8));
  return p;
}

std::string PacketBuilder::Ack(std::string_view payload) const {
  // The lengths are given explicitly because the literals start with zero bytes, which would end a
  // plain C string at once.
  if (payload.empty()) {
    // The no-data marker: data byte 1 in general, data byte 2 for types 7-8.
    return model_.LateNoDataMarker() ? Packet(link::kAck, std::string("\0\0\x18", 3))
                                     : Packet(link::kAck, std::string("\0\x18", 2));
  }
  std::string data(2, '\0');
  data.append(payload);
  return Packet(link::kAck, data);
}

std::string PacketBuilder::More(std::string_view payload) const {
  std::string data(2, '\0');
  data.append(payload);
  return Packet(link::kMore, data);
}

std::string PacketBuilder::Refusal(unsigned char type, int code) const {
  std::string data(2, '\0');
  data.push_back(static_cast<char>(code & 0xFF));
  return Packet(type, data);
}

std::string PacketBuilder::Syn() const {
  return Packet(link::kSyn, std::string(2, '\0'));
}

std::vector<std::string> PacketBuilder::AnswerPackets(const SimAnswer& answer, size_t chunk) const {
  if (answer.kind == SimAnswer::Kind::kNak) return {Refusal(link::kNak, answer.code)};
  if (answer.kind == SimAnswer::Kind::kEot) return {Refusal(link::kEot, answer.code)};
  if (chunk == 0) {
    chunk = kMaxPayload;
    // Rounds down to whole records: size 50 gives 240 / 50 * 50 = 200. A record above 240 bytes is
    // split at 240.
    if (answer.record_size > 0 && static_cast<size_t>(answer.record_size) <= kMaxPayload)
      chunk = kMaxPayload / answer.record_size * answer.record_size;
  }
  chunk = std::clamp<size_t>(chunk, 1, kMaxPayload);
  // For types 7-8 an ACK carrying the single byte 0x18 reads as the no-data marker; that byte
  // goes in a "more" packet instead, and a no-data ACK ends the answer.
  if (model_.LateNoDataMarker() && answer.payload == "\x18") return {More(answer.payload), Ack({})};
  std::vector<std::string> packets;
  std::string_view rest = answer.payload;
  // Strictly greater, so the last full chunk travels in the ACK: 480 bytes at 240 make one "more"
  // and one ACK.
  while (rest.size() > chunk) {
    packets.push_back(More(rest.substr(0, chunk)));
    rest.remove_prefix(chunk);
  }
  packets.push_back(Ack(rest));
  return packets;
}

}  // namespace k720::sim
