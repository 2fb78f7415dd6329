/*
 * Prepares a throwaway session: a temporary folder with a working directory and a configuration
 * file, and a virtual register whose device path is entered there as COM1. Start() goes through
 * these steps in order and stops at the first failure, leaving the reason in *error.
 */
#include "app/demo_session.h"

#include <filesystem>
#include <vector>

#include "base/ini_file.h"
#include "settings/model_choice.h"
#include "sim/virtual_register.h"

namespace k720::app {

DemoSession::DemoSession() : dir_(QDir::tempPath() + "/k720-demo-XXXXXX") {}

// Defined here, where VirtualRegister is a complete type, as the unique_ptr needs for deleting it.
// sim_ is declared after dir_, so the register goes before its folder is removed.
DemoSession::~DemoSession() = default;

bool DemoSession::Start(int type, std::string* error) {
  if (!dir_.isValid()) {
    *error = "no temporary folder: " + dir_.errorString().toStdString();
    return false;
  }
  std::string root = dir_.path().toStdString();
  workdir_ = root + "/work";
  config_ = root + "/k720.ini";
  std::error_code ec;
  std::filesystem::create_directories(workdir_, ec);
  if (ec) {
    *error = workdir_ + ": " + ec.message();
    return false;
  }
  sim::SimOptions options;
  options.model_type = type;
  sim_ = std::make_unique<sim::VirtualRegister>(options);
  // Started before the file is written: DevicePath() goes into it below, and a failed start leaves
  // no configuration.
  if (!sim_->Start(error)) return false;

  base::IniFile ini(config_);
  const settings::SelectorRow* row = settings::SelectorRowAt(settings::SelectorRowOfType(type));
  const std::pair<const char*, std::string> options_keys[] = {
      {"Port", "1"},      {"ibaudrate", "16"},
      {"iparity", "0"},   {"ibytesize", "3"},
      {"istopbits", "0"}, {"Hw", "F"},
      {"Sw", "F"},        {"Dtr", "T"},
      {"Rts", "T"},       {"DataPath", workdir_},
      {"Msg", "on"},
  };
  // One write of the file, not one a key: each is synced to disk, and the
  // window waits for them before it shows.
  std::vector<base::IniFile::Entry> entries = {{"Ecr", "Model", row ? row->text : ""}};
  for (const auto& [key, value] : options_keys) entries.push_back({"Options", key, value});
  entries.push_back({"Ports", "COM1", sim_->DevicePath()});
  if (!ini.WriteMany(entries)) {
    *error = config_ + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace k720::app
