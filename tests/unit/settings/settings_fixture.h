#pragma once
// The settings blocks over the scripted register: each command frame gets the next
// queued answer, and the data of every frame sent is there to compare.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "block_feedback.h"
#include "link/frame.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/scripted_port.h"
#include "settings/block_io.h"
#include "support/link_fixture.h"
#include "support/recording_feedback.h"

namespace k720::test {

inline std::string Cp(const std::string& utf8) {
  return Utf8ToCp1251(utf8);
}

inline std::string Le(int64_t v, int width) {
  std::string out;
  for (int k = 0; k < width; ++k)
    out.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * k)) & 0xFF));
  return out;
}

inline std::string Pad(const std::string& s, size_t n, char fill = '\0') {
  std::string out = s.substr(0, n);
  out.resize(n, fill);
  return out;
}

// Code, table and row index as the register receives them.
inline std::string D(const char* code, int32_t table, int32_t index) {
  return std::string(code) + Le(table, 4) + Le(index, 4);
}

// A link over the scripted port with a register that answers each command frame
// (raw transfer frames included) with the next queued answer; no answer left is a
// silent register.
class ScriptedRig {
 public:
  explicit ScriptedRig(int type = 8) : link(port, fb), interp(link, fb), io(interp) {
    link.settings.Port = 1;
    link.settings.SetIndices(16, 0, 3, 0);
    EXPECT_TRUE(link.OpenPort()) << "the scripted port opens";
    link.ModelType = type;
    port.on_write = [this](const std::string& w, ScriptedPort& p) {
      if (w.empty() || static_cast<unsigned char>(w[0]) != kHead || answers_.empty()) return;
      for (auto& a : answers_.front()) p.Arrive(a);
      answers_.pop_front();
    };
  }
  FrameFamily family() const { return FamilyOf(link.ModelType); }
  void Answer(std::vector<std::string> arrivals) { answers_.push_back(std::move(arrivals)); }
  void AnswerAck(const std::string& payload) { Answer({Packet(family(), kAck, payload)}); }
  void AnswerNoData() { Answer({NoDataAck(link.ModelType)}); }
  void AnswerNak(int code) { Answer({Refusal(family(), kNak, code)}); }
  // A long payload as "more" packets of at most 200 bytes and a closing ACK.
  void AnswerChunked(const std::string& payload) {
    std::vector<std::string> packets;
    size_t off = 0;
    while (payload.size() - off > 200) {
      packets.push_back(Packet(family(), kMore, payload.substr(off, 200)));
      off += 200;
    }
    packets.push_back(Packet(family(), kAck, payload.substr(off)));
    Answer(packets);
  }
  // n writes the register takes.
  void AnswerWrites(int n) {
    for (int i = 0; i < n; ++i) AnswerNoData();
  }
  size_t Unanswered() const { return answers_.size(); }

  // Data (code + arguments) of every command frame sent, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const auto& w : port.writes) {
      if (w.size() < 4 || static_cast<unsigned char>(w[0]) != kHead) continue;
      bool is_long = IsLongFamilyFrame(w);
      size_t head = is_long ? 3 : 2;
      size_t n = static_cast<unsigned char>(w[1]);
      if (is_long) n |= static_cast<size_t>(static_cast<unsigned char>(w[2])) << 8;
      out.push_back(w.substr(head, n));
    }
    return out;
  }

  ScriptedPort port;
  BlockFeedback fb;
  Link link;
  Interpreter interp;
  BlockIo io;

 private:
  std::deque<std::vector<std::string>> answers_;
};

}  // namespace k720::test
