/*
 * Holds the fixed table of baud rates and turns four list indices into the codes and times of a
 * PortSettings record.
 */
#include "link/port_settings.h"

namespace k720::link {

namespace {
// clang-format off
constexpr BaudRow kBauds[kBaudCount] = {
    {50, "50", 660000, 11000},     {75, "75", 439980, 7333},      {110, "110", 300000, 5000},
    {134, "134.5", 246240, 4104},  {150, "150", 220020, 3667},    {300, "300", 109980, 1833},
    {600, "600", 55020, 917},      {1200, "1200", 27480, 458},    {1800, "1800", 18360, 306},
    {2400, "2400", 13740, 229},    {4800, "4800", 6900, 115},     {7200, "7200", 4560, 76},
    {9600, "9600", 3420, 57},      {19200, "19200", 1740, 29},    {38400, "38400", 840, 20},
    {57600, "57600", 600, 17},     {115200, "115200", 300, 5},    {230400, "230400", 120, 2},
    {460800, "460800", 60, 1},     {921600, "921600", 30, 1},
};
// clang-format on
constexpr int kParityCodes[5] = {0, 8, 24, 40, 56};
// Bit 2 of the mode that sio_ioctl takes apart; parity uses bits 3 to 5 and data bits 0 and 1, so
// the codes do not overlap.
constexpr int kStopCodes[2] = {0, 4};

int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

// Out-of-range indices are clamped: a -1 from BaudIndex gives the 50 baud row, so test for it
// first.
const BaudRow& BaudTable(int index) {
  return kBauds[Clamp(index, 0, kBaudCount - 1)];
}

int BaudIndex(int baud) {
  for (int i = 0; i < kBaudCount; ++i)
    if (kBauds[i].baud == baud) return i;
  return -1;
}

// Indices are clamped, not refused: (99, 2, 3, 1) gives baud index 19, parity code 24, stop code 4
// and a 30 ms base.
void PortSettings::SetIndices(int baud_index, int parity_index, int bytesize_index,
                              int stopbits_index) {
  ibaudrate = Clamp(baud_index, 0, kBaudCount - 1);
  iparity = Clamp(parity_index, 0, 4);
  ibytesize = Clamp(bytesize_index, 0, 3);
  istopbits = Clamp(stopbits_index, 0, 1);
  baud_code = ibaudrate;
  parity_code = kParityCodes[iparity];
  databits_code = ibytesize;
  stopbits_code = kStopCodes[istopbits];
  read_timeout_base = kBauds[ibaudrate].a;
  second_time = kBauds[ibaudrate].b;
}

}  // namespace k720::link
