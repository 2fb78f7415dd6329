#pragma once
// The baud rate the PC set on its end of the pty (the master shares the slave's settings),
// rates without a B constant (7200) included; 0 when it cannot be read.
namespace k720::sim {

long LineBaudRate(int fd);

}  // namespace k720::sim
