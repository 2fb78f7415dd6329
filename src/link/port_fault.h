#pragma once
// Why a port would not open, in words that name the fix. One table for every
// serial backend; the texts are UTF-8, in the user's language (base/ui_text.h).
#include <string>

namespace k720::link {

enum class PortFault {
  kOther,     // the system's own words are all we have
  kNoDevice,  // no such device or COM port
  kNoAccess,  // the user may not open it
  kBusy,      // another program holds it
};

// The errno of a failed open() or of the exclusive-use request.
PortFault PortFaultOfErrno(int err);
#ifdef _WIN32
// GetLastError of a failed CreateFile on a COM port.
PortFault PortFaultOfWin32(unsigned long err);
#endif

// device: the path or port name; group: the group that may open the device
// (kNoAccess; empty for "dialout"); detail: the system's text (kOther).
std::string PortFaultText(PortFault fault, const std::string& device, const std::string& group = {},
                          const std::string& detail = {});

}  // namespace k720::link
