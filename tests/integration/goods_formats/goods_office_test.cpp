// The workbook exports read by a spreadsheet program as a user opens them:
// LibreOffice converts each to CSV (UTF-8, cells as shown), which must hold
// the records, the ExcelC number formats applied. Independent of the readers
// of goods_export_test (xlrd, openpyxl) and of our own.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats_fixture.h"
#include "goods/goods_export.h"

namespace k720::test {
namespace {

namespace fs = std::filesystem;

// One CSV record per line (no cell here holds a line break); quoted cells with
// "" for a quote, as the CSV filter writes them.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == ',') {
      row.push_back(cell);
      cell.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(cell);
      rows.push_back(row);
      row.clear();
      cell.clear();
      any = false;
    } else {
      cell += c;
      any = true;
    }
  }
  if (any) {
    row.push_back(cell);
    rows.push_back(row);
  }
  return rows;
}

using Sheet = std::vector<std::vector<std::string>>;

// The records in the table's order (by code; no code first).
// "Excel": every field's text in a text cell, titled by the field names.
const Sheet kExcel = {
    {"X", "Code", "Name", "Price", "Dep", "Tax", "Qty", "Div", "Barcode", "Recntdsbl", "Sldsbl",
     "Snglsl"},
    {"False", "", "Лише назва", "", "", "", "", "False", "", "False", "False", "False"},
    {"True", "1", "Хліб; житній \"Дарниця\"", "19.99", "1", "1", "8.2", "False", "4820000000001",
     "False", "False", "False"},
    {"False", "2", "Сир твердий, 45% — ваговий (фасований) ІЇЄҐ іїєґ", "0.30000000000000004", "2",
     "0", "0.001", "True", "0", "True", "False", "True"},
    {"True", "3", "  Кава <мелена> & 'зернова'  ", "123456789.12", "64", "6", "-3.5", "False",
     "9223372036854775807", "False", "True", "False"},
    {"False", "999999", "123", "0.01", "10", "2", "1000000", "False", "", "False", "False", "True"},
};

// "ExcelC" with ChQty shown: the display labels (X untitled), numbers shown
// through the column formats ("#" shows no leading zero and no zero at all,
// so 0.01 is ".01" and a zero barcode blank; ChQty's "###0" keeps four
// decimals), flags as boolean cells, the barcode past a double's exact range
// as text.
const Sheet kExcelC = {
    {"", "Код товару", "Найменування", "Ціна", "Відділ", "ПДВ", "Кількість", "Ваговий", "Штрих-код",
     "Підрахунок забор.", "Продаж забор.", "Одиночна продаж", "Зміна кількості"},
    {"FALSE", "", "Лише назва", "", "", "", "", "FALSE", "", "FALSE", "FALSE", "FALSE", ""},
    {"TRUE", "1", "Хліб; житній \"Дарниця\"", "19.99", "1", "1", "8.2", "FALSE", "4820000000001",
     "FALSE", "FALSE", "FALSE", ".0000"},
    {"FALSE", "2", "Сир твердий, 45% — ваговий (фасований) ІЇЄҐ іїєґ", ".3", "2", "0", ".001",
     "TRUE", "", "TRUE", "FALSE", "TRUE", "1.2500"},
    {"TRUE", "3", "  Кава <мелена> & 'зернова'  ", "123456789.12", "64", "6", "-3.5", "FALSE",
     "9223372036854775807", "FALSE", "TRUE", "FALSE", ""},
    {"FALSE", "999999", "123", ".01", "10", "2", "1000000", "FALSE", "", "FALSE", "FALSE", "TRUE",
     "-2.5000"},
};

// What differs by the file kind. LibreOffice shows the boolean cells of any
// .xls as 1 and 0 (its own .xls exports too). In .xlsx a real that needs 17
// digits is a text cell (the library writes 16), so 0.30000000000000004
// stays whole and unformatted.
Sheet ExcelCAs(bool xls) {
  Sheet sheet = kExcelC;
  for (size_t r = 1; r < sheet.size(); ++r) {
    for (std::string& cell : sheet[r]) {
      if (xls && cell == "TRUE") cell = "1";
      if (xls && cell == "FALSE") cell = "0";
    }
  }
  if (!xls) sheet[3][3] = "0.30000000000000004";
  return sheet;
}

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

class OfficeReadBack : public FormatsFixture {};

TEST_F(OfficeReadBack, EveryWorkbookExportConvertsToItsRecords) {
  ConnectWith(TrickySamples());
  struct Export {
    const char* file;
    bool excelc;
  };
  const Export exports[] = {
      {"excel.xls", false}, {"excelc.xls", true}, {"excel_x.xlsx", false}, {"excelc_x.xlsx", true}};
  std::string files;
  for (const Export& e : exports) {
    const bool ok = e.excelc ? goods::ExportGoodsExcelC(db, e.file, goods::GoodsGridColumns(true))
                             : goods::ExportGoodsExcel(db, e.file, goods::GoodsGridColumns());
    ASSERT_TRUE(ok) << e.file;
    files += " " + Quote(dir.File(e.file));
  }

  // One start for all four (it takes seconds); a profile of the test's own
  // so that parallel runs do not meet; en-US number and boolean texts.
  const std::string out = dir.File("csv");
  const std::string cmd = std::string("cd ") + Quote(dir.path()) +
                          " && LC_ALL=C.UTF-8 LANG=C.UTF-8 HOME=" + Quote(dir.path()) +
                          " timeout 240 " + K720_SOFFICE + " -env:UserInstallation=file://" +
                          dir.File("profile") +
                          " --headless --norestore --convert-to "
                          "'csv:Text - txt - csv (StarCalc):44,34,76' --outdir " +
                          Quote(out) + files + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr) << cmd;
  std::string said;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) said.append(buf, n);
  ASSERT_EQ(pclose(p), 0) << cmd << "\n" << said;

  for (const Export& e : exports) {
    SCOPED_TRACE(e.file);
    const std::string csv = out + "/" + fs::path(e.file).stem().string() + ".csv";
    std::string text;
    ASSERT_TRUE(base::ReadFile(csv, text)) << said;
    const bool xls = fs::path(e.file).extension() == ".xls";
    EXPECT_EQ(ParseCsv(text), e.excelc ? ExcelCAs(xls) : kExcel) << text;
  }
}

}  // namespace
}  // namespace k720::test
