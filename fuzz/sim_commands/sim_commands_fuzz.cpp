// libFuzzer: any sequence of command frames' data (code and arguments) to one
// virtual register, each answer sent as packets to the link's receiver of the
// same model over the scripted port. The register must never crash, send
// only sound packets, and the link must take from them exactly what the
// register meant: the payload of an ACK, the code of a refusal.
//
// Input: model byte (bit 7: answers in small "more" chunks, one more byte
// gives the size), then commands: a length byte and the data.
#include <cstdint>
#include <deque>
#include <string>

#include "base/feedback.h"
#include "link/frame.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "link/scripted_port.h"
#include "sim/packet_builder.h"
#include "sim/register_commands.h"
#include "sim/register_state.h"
#include "sim/sim_models.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/packet_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace k720;
  fuzz::FuzzInput in(data, size);
  const uint8_t head = in.Byte();
  const sim::SimModel model(head % 12);  // 0: an unknown model (long family)
  const size_t chunk = head & 0x80 ? in.Byte() % 32 + 1 : 0;
  sim::RegisterState state(model, model.Name().substr(0, 32));
  sim::RegisterCommands commands(state);
  sim::PacketBuilder builder(model);

  // The PC's side: a link of the same type (an unknown model is heard as 7).
  link::ScriptedPort port;
  base::NullFeedback feedback;
  link::Link link(port, feedback);
  link.write_pause_ms = 0;
  link.settings.Port = 1;
  link.settings.SetIndices(16, 0, 3, 0);
  K720_FUZZ_CHECK(link.OpenPort());
  link.ModelType = model.known() ? model.type() : 7;
  std::deque<std::string> packets;
  port.on_write = [&packets](const std::string&, link::ScriptedPort& p) {
    if (packets.empty()) return;
    p.Arrive(packets.front());
    packets.pop_front();
  };

  while (!in.empty()) {
    const std::string command = in.Bytes(in.Byte());
    const sim::SimAnswer answer = commands.Execute(command);
    const std::vector<std::string> sent = builder.AnswerPackets(answer, chunk);
    for (const std::string& p : sent) fuzz::CheckPacket(p, model.family());
    packets.assign(sent.begin(), sent.end());

    link::ExchangeRequest request;
    request.data = command.empty() ? std::string("91") : command;
    request.keep_payload = true;
    K720_FUZZ_CHECK(!link.BuildFrame(request.data).empty());
    const link::ExchangeResult result = link.Exchange(request);
    const int r = result.code;
    K720_FUZZ_CHECK(packets.empty());
    K720_FUZZ_CHECK(port.pending() == 0);
    if (answer.kind == sim::SimAnswer::Kind::kAck) {
      K720_FUZZ_CHECK(r == link::kOk);
      K720_FUZZ_CHECK(result.payload == answer.payload);
    } else {
      K720_FUZZ_CHECK(r == answer.code);
      K720_FUZZ_CHECK(!result.complete);
    }
    K720_FUZZ_CHECK(link.PortOpen);
  }
  return 0;
}
