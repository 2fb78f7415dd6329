// What the user is told when a port will not open.
#include "link/port_fault.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "base/ui_text.h"

namespace k720 {
namespace {

// Checking for a fragment leaves the rest of a message free to change. An empty part is found in
// any text, so a check with one would prove nothing.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PortFault, ErrnoOfAFailedOpen) {
  struct Case {
    int err;
    link::PortFault fault;
  } cases[] = {
      {EACCES, link::PortFault::kNoAccess}, {EPERM, link::PortFault::kNoAccess},
      {EBUSY, link::PortFault::kBusy},      {ENOENT, link::PortFault::kNoDevice},
      {ENODEV, link::PortFault::kNoDevice}, {ENXIO, link::PortFault::kNoDevice},
      {EIO, link::PortFault::kOther},       {EINVAL, link::PortFault::kOther},
  };
  // EXPECT lets the loop go on after a mismatch, and the streamed errno tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(link::PortFaultOfErrno(c.err), c.fault) << c.err;
}

TEST(PortFault, EachTextNamesTheDeviceAndWhatToDo) {
  const std::string dev = "/dev/ttyUSB0";
  std::string access = link::PortFaultText(link::PortFault::kNoAccess, dev);
  std::string busy = link::PortFaultText(link::PortFault::kBusy, dev);
  std::string missing = link::PortFaultText(link::PortFault::kNoDevice, dev);
  std::string other = link::PortFaultText(link::PortFault::kOther, dev, "", "Input/output error");
  // rfind with start 0 can match at position 0 or not at all, so 0 means the text begins with the
  // device and anything else comes back as npos.
  for (const auto* t : {&access, &busy, &missing, &other}) EXPECT_EQ(t->rfind(dev, 0), 0u) << *t;
  EXPECT_TRUE(Has(access, "немає права")) << access;
  EXPECT_TRUE(Has(busy, "зайнятий іншою програмою")) << busy;
  EXPECT_TRUE(Has(missing, "не знайдено")) << missing;
  EXPECT_EQ(other, dev + ": Input/output error");
  // Without the system's words a kOther text is the bare device name, with no ": " left hanging.
  EXPECT_EQ(link::PortFaultText(link::PortFault::kOther, dev), dev);
#ifndef _WIN32
  // The fix on Linux: membership of the device's group, dialout unless told.
  EXPECT_TRUE(Has(access, "групи dialout (sudo usermod -aG dialout $USER)")) << access;
  // The third argument takes the place of the default group, so "dialout" must be gone from the
  // whole text, not just from the command.
  std::string uucp = link::PortFaultText(link::PortFault::kNoAccess, dev, "uucp");
  EXPECT_TRUE(Has(uucp, "usermod -aG uucp")) << uucp;
  EXPECT_FALSE(Has(uucp, "dialout")) << uucp;
  EXPECT_TRUE(Has(missing, "[Ports]")) << missing;
#endif
}

// The window's translator gets each text once, without the device's name; the
// group fills every %1 of what it returns.
std::string Bracketed(const std::string& utf8) {
  return "[" + utf8 + "]";
}

TEST(PortFault, EachTextGoesThroughTheTranslator) {
  const std::string dev = "/dev/ttyUSB0";
  // The translator is shared by later calls until it is replaced, so the texts are collected first
  // and line order matters: the reset to nullptr comes before the checks, and the last check
  // relies on it.
  base::SetTextTranslator([](const char* utf8) {
    const std::string s(utf8);
    // Returning two %1 shows that the group is filled in after translation and at each place,
    // giving "group uucp, again uucp".
    if (s.find("%1") != std::string::npos) return std::string("group %1, again %1");
    return Bracketed(s);
  });
  const std::string busy = link::PortFaultText(link::PortFault::kBusy, dev);
  const std::string missing = link::PortFaultText(link::PortFault::kNoDevice, dev);
  const std::string access = link::PortFaultText(link::PortFault::kNoAccess, dev, "uucp");
  const std::string other =
      link::PortFaultText(link::PortFault::kOther, dev, "", "Input/output error");
  base::SetTextTranslator(nullptr);
  // The bracket opens right after "device: ", so the name was put in front of the translated text
  // and not passed through the translator.
  EXPECT_EQ(busy.rfind(dev + ": [", 0), 0u) << busy;
  EXPECT_TRUE(Has(busy, "зайнятий іншою програмою")) << busy;
  EXPECT_EQ(missing.rfind(dev + ": [", 0), 0u) << missing;
  // Together with the opening bracket this shows that nothing is appended after the translated
  // part.
  EXPECT_EQ(busy.back(), ']') << busy;
  EXPECT_EQ(missing.back(), ']') << missing;
#ifdef _WIN32
  // Brackets here mean the text reached the translator without a %1, since one with %1 would have
  // come back as the group sentence.
  EXPECT_EQ(access.rfind(dev + ": [", 0), 0u) << access;
#else
  EXPECT_EQ(access, dev + ": group uucp, again uucp");
#endif
  // The system's own words are not ours to translate.
  EXPECT_EQ(other, dev + ": Input/output error");
  // Without a translator the texts are as written.
  EXPECT_TRUE(Has(link::PortFaultText(link::PortFault::kBusy, dev), ": порт зайнятий")) << busy;
}

}  // namespace
}  // namespace k720
