#pragma once
// Byte helpers shared by the table-command tests.
#include <cstdint>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "support/link_fixture.h"
#include "support/bytes.h"

namespace k720::test {

inline std::string Cp(const std::string& utf8) {
  return Utf8ToCp1251(utf8);
}

inline std::string Pad(const std::string& s, size_t n, char fill = '\0') {
  std::string out = s.substr(0, n);
  out.resize(n, fill);
  return out;
}


// Code, table number and row index as the register reads them.
inline std::string D(const char* code, int32_t table, int32_t index) {
  return std::string(code) + Le(table, 4) + Le(index, 4);
}

// The register sends a long payload in "more" packets of at most 200 bytes and
// closes it with an ACK.
inline void AnswerChunked(LinkFixture& f, const std::string& payload) {
  std::vector<std::string> packets;
  size_t off = 0;
  while (payload.size() - off > 200) {
    packets.push_back(Packet(f.family(), kMore, payload.substr(off, 200)));
    off += 200;
  }
  packets.push_back(Packet(f.family(), kAck, payload.substr(off)));
  f.Answer(packets);
}

}  // namespace k720::test
