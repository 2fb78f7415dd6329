#pragma once
// Builders of the register's goods files and packet lists: the table builder
// ("Goods.bin" from the active records), the report-grid builder and the
// prepared-file loader.
#include <cstdint>
#include <string>

#include "base/feedback.h"
#include "goods/good_rec.h"
#include "goods/goods_payloads.h"
#include "goods/goods_row.h"

namespace k720::reports {
class ReportGrid;
}  // namespace k720::reports

namespace k720::goods {

class GoodsTable;

// One table row turned into a record. On failure `words` holds the words of
// the failing fields ("code ", "Code ", "Tax ", "Price ", "Barcode ", "Qty ",
// "Dep "); a record whose code is 0 fails without a word.
struct GoodRecBuild {
  bool ok = false;
  GoodRec rec;
  std::string words;
};
GoodRecBuild BuildGoodRec(const GoodsRow& row, bool translit);

struct TableBuildOptions {
  int max_goods = 5120;   // MaxGoods of the model
  bool translit = false;  // TranslitOn
  std::string work_dir;   // empty: the current directory
};

struct TableBuildResult {
  bool ok = false;           // the files were written
  int prepared = 0;          // PreparedCount
  int failed = 0;            // records refused
  bool reached_max = false;  // stopped at MaxGoods
};

// Writes work_dir/Goods.bin and bstr.bin from the active records in their
// order, fills packets (one 70-byte record each) and reports as the program
// does (log lines, status panel 1, DlgVM kind 2).
TableBuildResult BuildGoodsBin(GoodsTable& table, base::Feedback& feedback,
                               const TableBuildOptions& options, PacketList& packets);

// The report-grid builder: rows 1.. of a grid that holds a goods CSV
// (columns 1..7: code, Addinf, department, price, barcode, name, quantity).
// Returns the number of good rows.
int BuildPacketsFromGrid(const reports::ReportGrid& grid, base::Feedback& feedback,
                         PacketList& packets);

// Who asks for the prepared-file loader: the two callers word the size
// message differently.
enum class PreparedFileCaller { kSendFileButton, kSendPreparedMenu };

// Fills packets with the 70-byte blocks of the file. A missing file or a size
// that is not a multiple of 70 shows its message and leaves packets empty.
bool LoadPreparedFile(const std::string& path, PreparedFileCaller caller, base::Feedback& feedback,
                      PacketList& packets);

// The diagnostic text copy of a packet list: each packet, then CR LF.
std::string PacketListText(const PacketList& packets);

}  // namespace k720::goods
