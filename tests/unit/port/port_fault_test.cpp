// What the user is told when a port will not open.
#include "link/port_fault.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace k720 {
namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PortFault, ErrnoOfAFailedOpen) {
  struct Case {
    int err;
    PortFault fault;
  } cases[] = {
      {EACCES, PortFault::kNoAccess}, {EPERM, PortFault::kNoAccess},  {EBUSY, PortFault::kBusy},
      {ENOENT, PortFault::kNoDevice}, {ENODEV, PortFault::kNoDevice}, {ENXIO, PortFault::kNoDevice},
      {EIO, PortFault::kOther},       {EINVAL, PortFault::kOther},
  };
  for (const auto& c : cases) EXPECT_EQ(PortFaultOfErrno(c.err), c.fault) << c.err;
}

TEST(PortFault, EachTextNamesTheDeviceAndWhatToDo) {
  const std::string dev = "/dev/ttyUSB0";
  std::string access = PortFaultText(PortFault::kNoAccess, dev);
  std::string busy = PortFaultText(PortFault::kBusy, dev);
  std::string missing = PortFaultText(PortFault::kNoDevice, dev);
  std::string other = PortFaultText(PortFault::kOther, dev, "", "Input/output error");
  for (const auto* t : {&access, &busy, &missing, &other}) EXPECT_EQ(t->rfind(dev, 0), 0u) << *t;
  EXPECT_TRUE(Has(access, "немає права")) << access;
  EXPECT_TRUE(Has(busy, "зайнятий іншою програмою")) << busy;
  EXPECT_TRUE(Has(missing, "не знайдено")) << missing;
  EXPECT_EQ(other, dev + ": Input/output error");
  EXPECT_EQ(PortFaultText(PortFault::kOther, dev), dev);
#ifndef _WIN32
  // The fix on Linux: membership of the device's group, dialout unless told.
  EXPECT_TRUE(Has(access, "групи dialout (sudo usermod -aG dialout $USER)")) << access;
  std::string uucp = PortFaultText(PortFault::kNoAccess, dev, "uucp");
  EXPECT_TRUE(Has(uucp, "usermod -aG uucp")) << uucp;
  EXPECT_FALSE(Has(uucp, "dialout")) << uucp;
  EXPECT_TRUE(Has(missing, "[Ports]")) << missing;
#endif
}

}  // namespace
}  // namespace k720
