#pragma once
// The serial backend of the platform the program is built for; both take the
// COM number -> device name mapping.
#ifdef _WIN32
#include "link/win32_serial_port.h"
namespace k720::link {
using SystemSerialPort = Win32SerialPort;
}  // namespace k720::link
#else
#include "link/posix_serial_port.h"
namespace k720::link {
using SystemSerialPort = PosixSerialPort;
}  // namespace k720::link
#endif
