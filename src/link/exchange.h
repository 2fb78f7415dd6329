#pragma once
// One exchange with the register: what goes out and what came back.
#include <cstddef>
#include <functional>
#include <string>

namespace k720::link {

struct ModelTraits;

struct ExchangeRequest {
  std::string data;          // command code and arguments; the link builds the frame
  std::string reply_file;    // cp1251 name the payload is written to; empty: no file
  bool keep_payload = true;  // the payload comes back in the result (else dropped once written)
  // A bulk transfer's exchange: progress in status panel 1, the transfer
  // receiver of the model, and a port failure asks the window to disconnect.
  bool progress = false;
  // With progress: called on the exchange's thread after each reply packet
  // with the packets and payload bytes received so far.
  using PacketProgress = std::function<void(int packets, size_t bytes)>;
  PacketProgress on_packet;
  // The model to speak to; null: the link's current ModelType. A transfer
  // names the model it started with, so a worker never reads ModelType.
  const ModelTraits* model = nullptr;
};

struct ExchangeResult {
  int code = 0;           // 0, the register's code after NAK or EOT, or a local code
  bool complete = false;  // a whole reply arrived (ACK, or data)
  // The payload: all of it unless the request let it go; after a refusal the
  // part that came before it; nothing after a port failure.
  std::string payload;
  size_t payload_size = 0;   // bytes of payload received, kept or not
  std::string file_written;  // the reply file (cp1251) when it was written

  bool ok() const { return code == 0; }
};

}  // namespace k720::link
