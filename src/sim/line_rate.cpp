#include "sim/line_rate.h"

// termios2 for rates without a B constant; <termios.h> must stay out of this file.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace k720::sim {

long LineBaudRate(int fd) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return 0;
  return static_cast<long>(t.c_ospeed);
}

}  // namespace k720::sim
