#pragma once
// Readers of goods files received from the register: the import into the
// table, the text reader (GoodsECR.bin -> GoodsECR.csv), the report-grid
// reader and the delete-result reader. A file is read as whole 70-byte
// records; a shorter tail is not read.
#include <functional>
#include <string>

#include "base/feedback.h"
#include "goods/goods_payloads.h"

namespace k720::reports {
class ReportGrid;
}  // namespace k720::reports

namespace k720::goods {

class GoodsDatabase;

// Adds the records of path to the table after asking "Очистити базу даних"
// (Yes empties the table first); writes plu.txt beside the table; connects
// the table at the end. packets is used for the plu.txt lines and left empty.
// A file whose size is no whole number of records is refused, and so is one
// with no sound record, before the table is touched; records whose fields are
// out of their ranges (code, department, tax index and flags, price, control
// bytes in the name) are refused and counted. True only when every record
// was added.
bool ImportGoodsFile(GoodsDatabase& db, const std::string& path, PacketList& packets);

// work_dir/GoodsECR.bin -> work_dir/GoodsECR.csv.
bool WriteGoodsEcrCsv(const std::string& work_dir, base::Feedback& feedback);

// Header row and one row per record (column 0 the record's number); the grid
// grows by one row per record. Returns the number of records, -1 when the
// file cannot be read.
int ReadGoodsFileToGrid(const std::string& path, base::Feedback& feedback,
                        reports::ReportGrid& grid);

// The result file of a delete (full: 5-byte entries; short: exactly 8 bytes)
// written as a text beside it with the extension ".log" in work_dir.
// error_text gives the message of a result code (cp1251).
bool ReadDeleteResult(const std::string& path, bool short_answer, const std::string& work_dir,
                      base::Feedback& feedback, const std::function<std::string(int)>& error_text);

}  // namespace k720::goods
