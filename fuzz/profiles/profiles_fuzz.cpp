// libFuzzer: any bytes as an archive someone sent and as a page file of every
// page must neither crash nor leave a record half changed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "profiles/page_data.h"
#include "profiles/profile_archive.h"

namespace {

template <class Data>
void AsPage(const std::string& bytes, Data before) {
  Data data = before;
  std::string error;
  // A refused file changes nothing.
  if (!k720::profiles::ReadPageFile(bytes, data, error) &&
      k720::profiles::PageValues(data) != k720::profiles::PageValues(before))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto archive = k720::profiles::ProfileArchive::FromImage(bytes, "fuzz.zip", error);
  if (archive) {
    for (size_t i = 0; i < archive->entries().size(); ++i) {
      std::string entry;
      if (archive->Read(static_cast<int>(i), 1 << 20, entry, error))
        AsPage(entry, k720::profiles::ReceiptPageData{});
    }
    std::string image;
    (void)archive->Rebuild({{"PgA.prf", bytes.substr(0, 64)}}, image, error);
  }
  AsPage(bytes, k720::settings::ECRinfo{});
  AsPage(bytes, k720::settings::infstatus{});
  AsPage(bytes, k720::profiles::SettingsPageData{});
  AsPage(bytes, k720::profiles::ReceiptPageData{});
  return 0;
}
