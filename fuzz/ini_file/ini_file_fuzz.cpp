// libFuzzer: any bytes as the configuration file, and a key written into it.
// No read may crash; a write that is taken must read back as written and
// leave the other sections' keys as they were.
//
// Input: section name, key name and value (a line each), then the file.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/file_util.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/scratch_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace k720;
  fuzz::ScratchDir();
  fuzz::FuzzInput in(data, size);
  const std::string section = in.Line(64);
  const std::string key = in.Line(64);
  const std::string value = in.Line(128);
  const std::string file = in.Rest();
  K720_FUZZ_CHECK(base::WriteFileAtomic("k720.ini", file));
  const base::IniFile ini("k720.ini");

  // The sections the program reads, and the one named by the input.
  const std::vector<std::string> sections = {"Ecr", "Options", "Ports", section};
  std::vector<std::vector<std::pair<std::string, std::string>>> before;
  for (const std::string& s : sections) {
    before.push_back(ini.ReadSection(s));
    for (const auto& [k, v] : before.back()) K720_FUZZ_CHECK(ini.Read(s, k) == v);
  }
  // The named key itself, listed or not: only that the read survives.
  (void)ini.Read(section, key);

  if (!ini.Write(section, key, value)) return 0;
  K720_FUZZ_CHECK(ini.Read(section, key) == base::Trim(value));
  for (size_t i = 0; i < sections.size(); ++i) {
    if (base::EqualsNoCase(base::Trim(sections[i]), base::Trim(section))) continue;
    K720_FUZZ_CHECK(ini.ReadSection(sections[i]) == before[i]);
  }
  return 0;
}
