#pragma once
// A link over the scripted port with a register that answers each command
// frame with the next queued answer; for byte-exact handler tests.
#include <deque>
#include <string>
#include <vector>

#include "link/frame.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/scripted_port.h"
#include "support/bytes.h"
#include "support/recording_feedback.h"

namespace k720::test {

// A reply packet of the family: type, length, two leading data bytes, the
// payload, two check bytes.
std::string Packet(link::FrameFamily family, unsigned char type, const std::string& payload);
// A no-data ACK as the model type sends it.
std::string NoDataAck(int model_type);
// NAK or EOT with a register code.
std::string Refusal(link::FrameFamily family, unsigned char type, int code);

class LinkFixture {
 public:
  // Opens the scripted port at 115200 and sets the model type.
  explicit LinkFixture(int model_type = 10);

  // The next command frame gets these bytes as its answer (one arrival each).
  void Answer(std::vector<std::string> arrivals);
  void AnswerAck(const std::string& payload);
  void AnswerNoData();
  void AnswerNak(int code);

  // Runs one command line; returns the reply.
  std::string Exec(const std::string& line);
  int last_code = 0;
  // What the last line's last exchange returned.
  link::ExchangeResult last_exchange;

  // Data (code + arguments) of every command frame sent so far, decoded from
  // the frames; continue acknowledgements and the probe are left out.
  std::vector<std::string> Sent() const;
  void ClearSent() { port.writes.clear(); }

  link::FrameFamily family() const { return link::FamilyOf(link.ModelType); }

  link::ScriptedPort port;
  RecordingFeedback feedback;
  link::Link link;
  link::Interpreter interp;

 private:
  std::deque<std::vector<std::string>> answers_;
};

// True when a command frame has a two-byte length field.
bool IsLongFamilyFrame(const std::string& frame);
// A long payload as the register sends it: "more" packets of at most 200 bytes and a
// closing ACK.
std::vector<std::string> MorePackets(link::FrameFamily family, const std::string& payload);
inline void AnswerChunked(LinkFixture& f, const std::string& payload) {
  f.Answer(MorePackets(f.family(), payload));
}

// Data (code + arguments) of the command frames among the bytes written.
std::vector<std::string> CommandFrames(const std::vector<std::string>& writes);

}  // namespace k720::test
