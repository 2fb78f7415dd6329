// The Win32 backend where no port is needed: what a failed open says, and
// calls on a port that is not open.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/file_util.h"
#include "link/port_fault.h"
#include "link/port_map.h"
#include "link/win32_serial_port.h"
#include "support/temp_dir.h"

namespace k720 {
namespace {

TEST(Win32Port, ErrorsOfAFailedOpen) {
  struct Case {
    unsigned long err;
    link::PortFault fault;
  } cases[] = {
      {ERROR_ACCESS_DENIED, link::PortFault::kBusy},
      {ERROR_SHARING_VIOLATION, link::PortFault::kBusy},
      {ERROR_FILE_NOT_FOUND, link::PortFault::kNoDevice},
      {ERROR_PATH_NOT_FOUND, link::PortFault::kNoDevice},
      {ERROR_INVALID_PARAMETER, link::PortFault::kOther},
      {ERROR_GEN_FAILURE, link::PortFault::kOther},
  };
  for (const auto& c : cases) EXPECT_EQ(link::PortFaultOfWin32(c.err), c.fault) << c.err;
}

TEST(Win32Port, AMissingPortIsNamedAsSuch) {
  // COMn is the system's own port unless the configuration maps it.
  link::PortMap map;
  EXPECT_EQ(map.Resolve(250), "\\\\.\\COM250");
  link::Win32SerialPort port([&](int n) { return map.Resolve(n); });
  EXPECT_NE(port.sio_open(250), 0);
  EXPECT_EQ(port.LastErrorText().rfind("\\\\.\\COM250: порт не знайдено", 0), 0u)
      << port.LastErrorText();
  link::Win32SerialPort unmapped([](int) { return std::string(); });
  EXPECT_NE(unmapped.sio_open(3), 0);
  EXPECT_EQ(unmapped.LastErrorText(), "no device for COM3");
}

TEST(Win32Port, AFileIsNoSerialPortAndIsLetGo) {
  test::TempDir dir;
  const std::string file = dir.File("not-a-port");
  ASSERT_TRUE(base::WriteFileAtomic(file, "x"));
  link::Win32SerialPort port([&](int) { return file; });
  EXPECT_NE(port.sio_open(1), 0);
  EXPECT_NE(port.LastErrorText().find("not a serial port"), std::string::npos)
      << port.LastErrorText();
  // The handle was closed: Windows removes no file that is still open.
  EXPECT_TRUE(base::RemoveFile(file));
}

TEST(Win32Port, EveryCallOnAClosedPortFails) {
  link::Win32SerialPort port([](int) { return std::string("\\\\.\\COM250"); });
  char buf[4];
  int t = 0, i = 0;
  EXPECT_LT(port.sio_ioctl(1, 16, 3), 0);
  EXPECT_LT(port.sio_flowctrl(1, 0), 0);
  EXPECT_LT(port.sio_DTR(1, 1), 0);
  EXPECT_LT(port.sio_RTS(1, 1), 0);
  EXPECT_LT(port.sio_SetReadTimeouts(1, 100, 0), 0);
  EXPECT_LT(port.sio_GetReadTimeouts(1, &t, &i), 0);
  EXPECT_LT(port.sio_write(1, "ab", 2), 0);
  EXPECT_LT(port.sio_read(1, buf, 4), 0);
  EXPECT_LT(port.sio_read_upto(1, buf, 4), 0);
  EXPECT_LT(port.sio_flush(1), 0);
  EXPECT_EQ(port.LastErrorText(), "port not open");
  EXPECT_EQ(port.sio_close(1), 0);
}

}  // namespace
}  // namespace k720
