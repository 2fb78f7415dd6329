/*
 * Starts a virtual register and opens a line to it in the matching frame family, then offers
 * helpers that build binary arguments and check replies. A test calls StartSim first, because Run,
 * Ok and Refused all go through line_. Ok and Refused record a failure on the wrong packet type
 * but still return what came.
 */
#pragma once
// A virtual register started for one test, with the PC's end of its line open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "link/frame.h"
#include "pc_line.h"
#include "sim/virtual_register.h"

namespace k720::test {

// Types outside the table, such as 0, count as long family.
inline link::FrameFamily FamilyOfType(int type) {
  return type >= 1 && type <= 6 ? link::FrameFamily::kShort : link::FrameFamily::kLong;
}

// Little-endian fields for command arguments.
inline std::string I32(int64_t v) {
  // Only the low 32 bits are kept, low byte first: 36 becomes 24 00 00 00.
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}
inline std::string I16(int64_t v) {
  return I32(v).substr(0, 2);
}
inline std::string I64(int64_t v) {
  return I32(v) + I32(v >> 32);
}
// Amounts travel as the five low bytes of the 64-bit value.
inline std::string Amount(int64_t v) {
  return I64(v).substr(0, 5);
}
// Bytes past the end of the string count as zero.
inline int64_t LeAt(const std::string& s, size_t at, int width) {
  uint64_t v = 0;
  for (int i = 0; i < width && at + i < s.size(); ++i)
    v |= static_cast<uint64_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  // Extends the sign of a narrow field: FF FF at width 2 gives -1. Width 8 is left out because a
  // shift by 64 is undefined.
  if (width < 8 && (v >> (8 * width - 1)) & 1) v |= ~uint64_t{0} << (8 * width);
  return static_cast<int64_t>(v);
}

class SimTest : public ::testing::Test {
 protected:
  void StartSim(sim::SimOptions options) {
    type_ = options.model_type;
    sim_ = std::make_unique<sim::VirtualRegister>(std::move(options));
    std::string error;
    ASSERT_TRUE(sim_->Start(&error)) << error;
    line_ = std::make_unique<PcLine>(sim_->DevicePath(), FamilyOfType(type_), type_);
    ASSERT_TRUE(line_->ok());
  }
  void StartSim(int type) {
    sim::SimOptions o;
    o.model_type = type;
    StartSim(std::move(o));
  }
  PcLine::Reply Run(const std::string& data) { return line_->Exchange(data); }
  // A command that must succeed; its payload.
  std::string Ok(const std::string& data) {
    PcLine::Reply r = Run(data);
    EXPECT_EQ(r.last_type, link::kAck) << "command " << data.substr(0, 2) << " code " << r.code;
    return r.payload;
  }
  int Refused(const std::string& data) {
    PcLine::Reply r = Run(data);
    EXPECT_EQ(r.last_type, link::kNak) << "command " << data.substr(0, 2);
    return r.code;
  }

  int type_ = 10;
  std::unique_ptr<sim::VirtualRegister> sim_;
  // Declared after sim_, so the line closes before the register is destroyed.
  std::unique_ptr<PcLine> line_;
};

}  // namespace k720::test
