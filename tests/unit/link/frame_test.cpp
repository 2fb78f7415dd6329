/*
 * Pins the exact bytes that go out on the line. The checksum is checked alone first, then the
 * command frames and continue acknowledgements of both families, and last the choice of family by
 * model type, on which the other two depend in use.
 */
#include "link/frame.h"

#include <gtest/gtest.h>

#include "link/model_traits.h"
#include "support/link_fixture.h"

namespace k720 {
namespace {

using test::Bytes;
using test::Hex;

TEST(Frame, CrcCheckValue) {
  EXPECT_EQ(link::Crc16Kermit("123456789"), 0x2189);
}

TEST(Frame, FamilyExamples) {
  // The data length follows 1B: one byte in the short family, two with the low byte first in the
  // long one, so ten data bytes give 0A 00.
  struct Case {
    link::FrameFamily family;
    std::string data;
    std::string frame;
  } cases[] = {
      {link::FrameFamily::kShort, "V0", "1B 02 56 30 A8 00"},
      {link::FrameFamily::kLong, "V0", "1B 02 00 56 30 7E 7C"},
      {link::FrameFamily::kLong, std::string("01") + std::string(8, '\0'),
       "1B 0A 00 30 31 00 00 00 00 00 00 00 00 AF 4A"},
      {link::FrameFamily::kShort, "", "1B 00"},  // prefix only; the CRC follows
  };
  for (const auto& c : cases) {
    std::string f = link::BuildFamilyFrame(c.family, c.data);
    if (c.data.empty()) {
      EXPECT_EQ(Hex(f.substr(0, 2)), c.frame);
      // Head, a zero length byte and two checksum bytes.
      EXPECT_EQ(f.size(), 4u);
    } else {
      EXPECT_EQ(Hex(f), c.frame) << Hex(c.data);
    }
  }
  EXPECT_TRUE(link::BuildFamilyFrame(link::FrameFamily::kNone, "V0").empty());
}

TEST(Frame, ContinueAcknowledgements) {
  EXPECT_EQ(Hex(link::ContinueAck(link::FrameFamily::kShort)), "0C 00 A0 A9");
  EXPECT_EQ(Hex(link::ContinueAck(link::FrameFamily::kLong)), "0C 00 00 A3 A5");
}

TEST(Frame, FamilyByModelType) {
  for (int t = 0; t <= 12; ++t) {
    link::FrameFamily want = t >= 1 && t <= 6    ? link::FrameFamily::kShort
                             : t >= 7 && t <= 11 ? link::FrameFamily::kLong
                                                 : link::FrameFamily::kNone;
    EXPECT_EQ(link::FamilyOf(t), want) << t;
  }
}

}  // namespace
}  // namespace k720
