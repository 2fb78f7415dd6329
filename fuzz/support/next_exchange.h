#pragma once
// After whatever went before, on a quiet line, the next exchange works: a
// register that answers it soundly is heard. With `reopen` a closed port is
// opened again first, as the window does after a port failure; without, a
// closed port is left so.
#include <string>

#include "link/frame.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "link/scripted_port.h"
#include "support/fuzz_check.h"

namespace k720::fuzz {

inline void CheckNextExchange(link::Link& link, link::ScriptedPort& port, bool reopen) {
  const link::FrameFamily family = link::FamilyOf(link.ModelType);
  if (family == link::FrameFamily::kNone || (!reopen && !link.PortOpen)) return;
  port.DropAll();
  if (!link.PortOpen) K720_FUZZ_CHECK(link.OpenPort());
  std::string ack;
  ack.push_back(static_cast<char>(link::kAck));
  const std::string data = std::string(2, '\0') + "next";
  ack.push_back(static_cast<char>(data.size()));
  if (family == link::FrameFamily::kLong) ack.push_back('\0');
  ack += data;
  const uint16_t crc = link::Crc16Kermit(ack);
  ack.push_back(static_cast<char>(crc & 0xFF));
  ack.push_back(static_cast<char>(crc >> 8));
  auto saved = port.on_write;
  port.on_write = [&ack](const std::string&, link::ScriptedPort& p) { p.Arrive(ack); };
  // Under the usual bounds: a harness may have set some too small for it.
  const link::Link::Limits limits = link.limits;
  link.limits = link::Link::Limits();
  link::ExchangeRequest request;
  request.data = "91";
  request.keep_payload = true;
  const link::ExchangeResult r = link.Exchange(request);
  port.on_write = std::move(saved);
  link.limits = limits;
  K720_FUZZ_CHECK(r.code == link::kOk);
  K720_FUZZ_CHECK(r.payload == "next");
  K720_FUZZ_CHECK(link.LinkIdle);
}

}  // namespace k720::fuzz
