#pragma once
// The settings blocks over the scripted register: each command frame gets the next
// queued answer, and the data of every frame sent is there to compare.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "link/frame.h"
#include "link/interpreter.h"
#include "link/link.h"
#include "link/scripted_port.h"
#include "settings/block_io.h"
#include "support/block_feedback.h"
#include "support/bytes.h"
#include "support/link_fixture.h"
#include "support/recording_feedback.h"

namespace k720::test {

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
    port.on_write = [this](const std::string& w, link::ScriptedPort& p) {
      if (w.empty() || static_cast<unsigned char>(w[0]) != link::kHead || answers_.empty()) return;
      for (auto& a : answers_.front()) p.Arrive(a);
      answers_.pop_front();
    };
  }
  link::FrameFamily family() const { return link::FamilyOf(link.ModelType); }
  void Answer(std::vector<std::string> arrivals) { answers_.push_back(std::move(arrivals)); }
  void AnswerAck(const std::string& payload) { Answer({Packet(family(), link::kAck, payload)}); }
  void AnswerNoData() { Answer({NoDataAck(link.ModelType)}); }
  void AnswerNak(int code) { Answer({Refusal(family(), link::kNak, code)}); }
  // A long payload as "more" packets of at most 200 bytes and a closing ACK.
  void AnswerChunked(const std::string& payload) { Answer(MorePackets(family(), payload)); }
  // n writes the register takes.
  void AnswerWrites(int n) {
    for (int i = 0; i < n; ++i) AnswerNoData();
  }
  size_t Unanswered() const { return answers_.size(); }

  // Data (code + arguments) of every command frame sent, in order.
  std::vector<std::string> Sent() const { return CommandFrames(port.writes); }

  link::ScriptedPort port;
  BlockFeedback fb;
  link::Link link;
  link::Interpreter interp;
  settings::BlockIo io;

 private:
  std::deque<std::vector<std::string>> answers_;
};

}  // namespace k720::test
