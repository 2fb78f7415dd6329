// libFuzzer: any bytes from the register, in pieces of any size at any moment,
// to both receivers (the plain one of types 1-6 and 9-11, the buffered one of
// types 7-8 and of every long-family transfer). Several exchanges run in a
// row, so bytes left over from one meet the next. Every exchange must end,
// leave the link idle and keep its word: success only with a reply taken, a
// port failure closes the port, and the reply file exists only on success
// and holds exactly the reply; and the next exchange on a quiet line works.
//
// Input: model byte, bounds byte (bit 7: small bounds, three bytes follow),
// then per exchange a flags byte and its groups of arrivals (see ReadGroups).
#include <cstdint>
#include <string>

#include "base/feedback.h"
#include "base/file_util.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "link/scripted_port.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/next_exchange.h"
#include "support/scratch_dir.h"
#include "support/scripted_answers.h"

namespace {

constexpr int kMaxExchanges = 6;
constexpr size_t kMaxGroups = 12;
constexpr char kReplyFile[] = "reply.bin";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace k720;
  fuzz::ScratchDir();
  fuzz::FuzzInput in(data, size);
  const int type = in.Byte() % 11 + 1;

  link::ScriptedPort port;
  base::NullFeedback feedback;
  link::Link link(port, feedback);
  link.write_pause_ms = 0;
  const uint8_t bounds = in.Byte();
  if (bounds & 0x80) {
    // Bounds small enough for a short input to pass them.
    link.limits.reply_bytes = 1 + in.Byte() * 4u;
    link.limits.reply_packets = 1 + in.Byte() % 32u;
    link.limits.noise_bytes = in.Byte();
  }
  link.settings.Port = 1;
  link.settings.SetIndices(16, 0, 3, 0);
  fuzz::AnswerQueue answers;
  answers.Install(port);

  for (int x = 0; x < kMaxExchanges && !in.empty(); ++x) {
    if (!link.PortOpen) K720_FUZZ_CHECK(link.OpenPort());
    link.ModelType = type;
    const uint8_t flags = in.Byte();
    const bool transfer = flags & 1;
    const bool want_file = flags & 2;
    answers.Set(fuzz::ReadGroups(in, kMaxGroups));
    // Old bytes waiting before the command goes out.
    if (flags & 4) answers.SendNext(port);

    base::RemoveFile(kReplyFile);
    link::ExchangeRequest request;
    request.data = "91";
    if (want_file) request.reply_file = kReplyFile;
    request.keep_payload = true;
    request.progress = transfer;
    const link::ExchangeResult result = link.Exchange(request);
    const int r = result.code;

    K720_FUZZ_CHECK(r == link.LastError);
    K720_FUZZ_CHECK(link.LinkIdle);
    K720_FUZZ_CHECK(result.payload.size() <= answers.sent_bytes());
    // A port failure closes the port; nothing else does.
    K720_FUZZ_CHECK((r == link::kPortError) == !link.PortOpen);
    K720_FUZZ_CHECK(link.PortOpen == port.is_open());
    // The scratch folder takes every file.
    K720_FUZZ_CHECK(r != link::kWriteError);
    if (r == link::kOk) {
      K720_FUZZ_CHECK(result.complete);
      K720_FUZZ_CHECK(result.payload.size() <= link.limits.reply_bytes);
    }
    std::string file;
    const bool have_file = base::ReadFile(kReplyFile, file);
    if (r == link::kOk && want_file && !result.payload.empty()) {
      K720_FUZZ_CHECK(have_file);
      K720_FUZZ_CHECK(file == result.payload);
    } else {
      // No reply file from a failure, a refusal after "more" packets included.
      K720_FUZZ_CHECK(!have_file);
    }
    answers.Clear();
    fuzz::CheckNextExchange(link, port, true);
  }
  return 0;
}
