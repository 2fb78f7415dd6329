#pragma once
// The line settings the window proposes where the configuration holds none
// (a first start): zeroed settings would mean 50 baud and 5 data bits, which
// no register speaks. Nothing is written until the user saves.
#include "base/ini_file.h"
#include "link/port_settings.h"

namespace k720 {

// The configuration file holds at least one of the port keys of "Options".
bool HasPortSettings(const IniFile& ini);
// 115 200 baud, no parity, 8 data bits, 1 stop bit, no flow control, DTR and
// RTS on; the port stays unchosen.
void ProposePortSettings(PortSettings& s);

}  // namespace k720
