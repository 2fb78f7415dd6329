#include "link/port_fault.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace k720 {

PortFault PortFaultOfErrno(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return PortFault::kNoAccess;
    case EBUSY:
    case ETXTBSY:
      return PortFault::kBusy;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return PortFault::kNoDevice;
    default:
      return PortFault::kOther;
  }
}

#ifdef _WIN32
PortFault PortFaultOfWin32(unsigned long err) {
  switch (err) {
    // A COM port is opened for exclusive use: "access denied" means another
    // program has it.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
      return PortFault::kBusy;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
      return PortFault::kNoDevice;
    default:
      return PortFault::kOther;
  }
}
#endif

std::string PortFaultText(PortFault fault, const std::string& device,
                          [[maybe_unused]] const std::string& group, const std::string& detail) {
  switch (fault) {
    case PortFault::kNoAccess: {
#ifdef _WIN32
      return device +
             ": немає права відкрити порт. Запустіть програму від імені користувача, "
             "якому дозволено працювати з портом";
#else
      const std::string g = group.empty() ? "dialout" : group;
      return device + ": немає права відкрити порт. Додайте користувача до групи " + g +
             " (sudo usermod -aG " + g + " $USER) і увійдіть у систему знову";
#endif
    }
    case PortFault::kBusy:
      return device + ": порт зайнятий іншою програмою. Закрийте її і підключіться знову";
    case PortFault::kNoDevice:
#ifdef _WIN32
      return device + ": порт не знайдено. Перевірте номер порту і кабель";
#else
      return device +
             ": пристрій не знайдено. Перевірте кабель і пристрій цього COM-порту "
             "(розділ [Ports] файлу k720.ini)";
#endif
    case PortFault::kOther:
      break;
  }
  return detail.empty() ? device : device + ": " + detail;
}

}  // namespace k720
