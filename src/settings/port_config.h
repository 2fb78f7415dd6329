#pragma once
// The line settings in the configuration file (section "Options"): read at
// start, proposed where the file holds none (a first start: zeroed settings
// would mean 50 baud and 5 data bits, which no register speaks), and written by
// "Зберегти". Nothing is written until the user saves.
#include <string>

#include "base/ini_file.h"
#include "link/port_settings.h"

namespace k720::settings {

// The configuration file holds at least one of the port keys of "Options".
bool HasPortSettings(const base::IniFile& ini);
// 115 200 baud, no parity, 8 data bits, 1 stop bit, no flow control, DTR and
// RTS on; the port stays unchosen.
void ProposePortSettings(link::PortSettings& s);
// The port keys into `s`: a numeric key that is absent or no number gives 0,
// a flag is on only as "T"; a file with none of the keys gives the proposal.
void ReadPortSettings(const base::IniFile& ini, link::PortSettings& s);
// The port keys of `s`, and "DataPath" as `data_dir` with a trailing "/".
// Every key is tried; false when any of them could not be written.
bool WritePortSettings(const base::IniFile& ini, const link::PortSettings& s, std::string data_dir);

// The working directory of "DataPath", saved with or without a trailing
// separator; empty when the key is absent or empty.
std::string SavedDataPath(const base::IniFile& ini);

}  // namespace k720::settings
