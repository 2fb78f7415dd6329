// libFuzzer: any byte stream from the PC, in pieces of any size, into the
// virtual register's frame reader; every frame it finds is carried out and
// answered. A frame must be one that was sent (its bytes stand in the
// stream), no longer than the reader allows; every answer is sound packets.
//
// Input: model byte, then pieces: a length byte (bit 7: the waiting frame is
// given up first, as after a quiet line), then its bytes.
#include <cstdint>
#include <string>

#include "link/frame.h"
#include "sim/frame_reader.h"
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
  const sim::SimModel model(in.Byte() % 13);  // 0 and 12: no model of the table
  sim::RegisterState state(model, model.Name().substr(0, 32));
  sim::RegisterCommands commands(state);
  sim::PacketBuilder builder(model);
  sim::FrameReader reader(model.family());
  std::string stream;
  while (!in.empty()) {
    const uint8_t len = in.Byte();
    if (len & 0x80) reader.DropPartial();
    const std::string piece = in.Bytes(len & 0x7F);
    stream += piece;
    reader.Feed(piece);
    sim::FrameReader::Frame frame;
    while (reader.Next(&frame)) {
      K720_FUZZ_CHECK(frame.data.size() <= sim::FrameReader::kMaxData);
      K720_FUZZ_CHECK(frame.head == link::kHead || frame.head == link::kContinue);
      K720_FUZZ_CHECK(stream.find(link::BuildFamilyFrame(model.family(), frame.data, frame.head)) !=
                      std::string::npos);
      if (frame.head != link::kHead) continue;
      for (const std::string& p : builder.AnswerPackets(commands.Execute(frame.data)))
        fuzz::CheckPacket(p, model.family());
    }
  }
  return 0;
}
