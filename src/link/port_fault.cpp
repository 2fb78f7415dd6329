/*
 * Turns the error number of a failed port open into one of four faults, and a fault into the line
 * the user reads. A backend classifies its own code first, then hands the fault and the device
 * name to PortFaultText, which picks a fixed text or falls back on the system's words. The
 * classifiers differ because the same refusal means different things: EACCES is a matter of
 * rights, while Windows reports a port in use that way. No state is kept between calls.
 */
#include "link/port_fault.h"

#include <cerrno>

#include "base/ui_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace k720::link {

PortFault PortFaultOfErrno(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return PortFault::kNoAccess;
    case EBUSY:
    // A tty that another process holds with TIOCEXCL refuses a further open with EBUSY.
    case ETXTBSY:
      return PortFault::kBusy;
    case ENOENT:
    case ENODEV:
    // The node can exist with no device behind it, so these count as missing just like ENOENT.
    case ENXIO:
    case ENOTDIR:
      return PortFault::kNoDevice;
    default:
      return PortFault::kOther;
  }
}

#ifdef _WIN32
// Never gives kNoAccess; codes outside the two groups become kOther, which relies on the caller's
// detail text.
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

namespace {
// What follows "DEVICE: ", in UTF-8; each goes through UiText, so that the
// window shows it in its language.
#ifdef _WIN32
constexpr char kNoAccessText[] =
    "немає права відкрити порт. Запустіть програму від імені користувача, "
    "якому дозволено працювати з портом";
constexpr char kNoDeviceText[] = "порт не знайдено. Перевірте номер порту і кабель";
#else
// %1: the group that may open the device.
constexpr char kNoAccessText[] =
    "немає права відкрити порт. Додайте користувача до групи %1 (sudo usermod -aG %1 $USER) "
    "і увійдіть у систему знову";
constexpr char kNoDeviceText[] =
    "пристрій не знайдено. Перевірте кабель і пристрій цього COM-порту "
    "(розділ [Ports] файлу k720.ini)";
#endif
constexpr char kBusyText[] = "порт зайнятий іншою програмою. Закрийте її і підключіться знову";

#ifndef _WIN32
// The search resumes behind the inserted value, so a value that itself contains the marker is not
// expanded again. The marker must not be empty: it would match everywhere and the loop would not
// end.
std::string ReplaceAll(std::string text, const std::string& marker, const std::string& value) {
  for (size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
  return text;
}
#endif
}  // namespace

std::string PortFaultText(PortFault fault, const std::string& device,
                          [[maybe_unused]] const std::string& group, const std::string& detail) {
  switch (fault) {
    case PortFault::kNoAccess:
#ifdef _WIN32
      return device + ": " + base::UiText(kNoAccessText);
#else
      // The group goes in after UiText, so the text is handed over with its markers in place, the
      // same for every group. Both %1 are filled, the one in the sentence and the one in the
      // command.
      return device + ": " +
             ReplaceAll(base::UiText(kNoAccessText), "%1", group.empty() ? "dialout" : group);
#endif
    case PortFault::kBusy:
      return device + ": " + base::UiText(kBusyText);
    case PortFault::kNoDevice:
      return device + ": " + base::UiText(kNoDeviceText);
    case PortFault::kOther:
      break;
  }
  // Without a detail the bare device name is returned, with no ": " left hanging.
  return detail.empty() ? device : device + ": " + detail;
}

}  // namespace k720::link
