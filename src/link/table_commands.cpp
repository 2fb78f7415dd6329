// Settings tables: read_table and write_table, each table's layout described
// once below, and the fixed uses of tables 8 and 4 (header lines, cashier count).
#include <cstdint>
#include <cstdio>

#include "base/text.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/model_traits.h"
#include "link/reply_fields.h"
#include "link/result_codes.h"
#include "link/table_frames.h"

namespace k720::link {

namespace {

using namespace args;
using namespace fields;

// The row index of a command-line row (counted from 1). Row -2147483648 has
// no index: row - 1 does not fit the four bytes sent.
bool RowIndex(int64_t index, int32_t& out) {
  if (index < INT32_MIN || index > INT32_MAX) return false;
  out = static_cast<int32_t>(index);
  return true;
}

// --- write_table's row data ---

// Collects the row data of a write; every check before anything goes out.
class RowData {
 public:
  RowData(CmdContext& c, int32_t row) : row(row), index(int64_t{row} - 1), c_(c) {}
  const int32_t row;
  // The index sent; wide, as a table that sends a fixed index takes any row,
  // even the one whose row - 1 does not fit.
  int64_t index;
  std::string data;
  int code = kOk;

  const ModelTraits& model() const { return c_.traits(); }
  size_t argc() const { return c_.argc(); }

  bool Count(size_t n) { return Check(c_.argc() == n, kBadParamCount); }
  bool Rows(int32_t lo, int32_t hi) { return Check(row >= lo && row <= hi, kBadParams); }
  bool Byte(size_t i) {
    uint8_t v;
    if (!Check(ToByte(c_.arg(i), v), kBadParams)) return false;
    PutU8(data, v);
    return true;
  }
  bool Int(size_t i) {
    int32_t v;
    if (!Check(ToInt(c_.arg(i), v), kBadParams)) return false;
    PutI32(data, v);
    return true;
  }
  bool Bytes(size_t first, size_t n) {
    for (size_t i = first; i < first + n; ++i)
      if (!Byte(i)) return false;
    return true;
  }
  bool Text(size_t i, size_t n) {
    data += args::Text(c_.arg(i), n);
    return true;
  }
  bool Amount(size_t i) {
    int64_t v;
    if (!Check(ToAmount(c_.arg(i), v), kBadParams)) return false;
    PutI64(data, v);
    return true;
  }
  bool Check(bool ok, int fail) {
    if (!ok && code == kOk) code = fail;
    return ok && code == kOk;
  }
  // Row 1..2 go out as index 0..1, any other row as index 0.
  void RowOrZero() { index = row == 1 || row == 2 ? row - 1 : 0; }

 private:
  CmdContext& c_;
};

// Tables 6, 7 and 41: rows 1..3, row 3 carries both values ("6;3;150;200": four
// arguments, as the discount block sends them). Row 3 with one value would go out
// without its data; it is refused instead.
bool PairRow(RowData& d, bool bytes) {
  if (!d.Rows(1, 3)) return false;
  if (d.row == 3) {
    if (!d.Count(4)) return false;
    return bytes ? d.Bytes(3, 2) : d.Int(3) && d.Int(4);
  }
  return bytes ? d.Byte(3) : d.Int(3);
}

// --- the layouts ---

// Which rows read_table takes and the index it sends for them.
enum class ReadRows {
  kRange,         // rows 1..rows, index row - 1
  kAsGiven,       // any row; the index is the row itself
  kModelRows,     // rows 1..the model's table18_rows, index row - 1
  kRangeElseAll,  // rows 1..rows as row - 1; any other row reads them all (index -1)
};

struct TableLayout {
  int32_t table;
  ReadRows read_rows;
  int32_t rows;  // the last row of kRange and kRangeElseAll
  // The reply of a read from its payload; false when the length does not fit.
  // Fixed records need at least their bytes; a longer answer gives its first record.
  bool (*format)(std::string_view p, std::string& r);
  // Index and data of a write; false (code set) when it must not go out.
  // Null: the table is not written (310).
  bool (*write)(RowData& d);
};

bool ByteRead(std::string_view p, std::string& r) {
  if (p.empty()) return false;
  r = ByteOut(p, 0);
  return true;
}
bool IntRead(std::string_view p, std::string& r) {
  if (p.size() < 4) return false;
  r = IntOut(p, 0);
  return true;
}
template <size_t kSize>
bool TextRead(std::string_view p, std::string& r) {
  if (p.size() < kSize) return false;
  r = TextOut(p, 0, kSize);
  return true;
}
// One or two bytes: the values of a pair row (tables 7 and 41).
bool BytePairRead(std::string_view p, std::string& r) {
  if (p.size() == 1)
    r = ByteOut(p, 0);
  else if (p.size() == 2)
    r = ByteOut(p, 0) + ByteOut(p, 1);
  else
    return false;
  return true;
}
// Every record a 24-byte text (tables 1 and 3).
bool Texts24Read(std::string_view p, std::string& r) {
  return Records(p, 24, r, [](std::string_view x) { return TextOut(x, 0, 24); });
}
bool Text24Write(RowData& d, int32_t last) {
  return d.Rows(1, last) && d.Text(3, 24);
}
bool ByteAtZeroWrite(RowData& d) {
  d.index = 0;
  return d.Byte(3);
}
bool ByteByRowWrite(RowData& d) {
  d.RowOrZero();
  return d.Count(3) && d.Byte(3);
}

// clang-format off
constexpr TableLayout kTables[] = {
    {-1, ReadRows::kRange, 1,
     [](std::string_view p, std::string& r) {
       r = p.size() > 31 ? TextOut(p, 0, 32) : "Empty; ";
       return true;
     },
     nullptr},
    {0, ReadRows::kRange, 1,
     [](std::string_view p, std::string& r) {
       if (p.size() != 32) return false;
       r = TextOut(p, 0, 32);
       return true;
     },
     nullptr},
    // Departments.
    {1, ReadRows::kRange, 65, Texts24Read, [](RowData& d) { return Text24Write(d, 64); }},
    // Cashiers' passwords.
    {kCashierPasswordsTable, ReadRows::kRange, 33,
     [](std::string_view p, std::string& r) {
       return Records(p, 4, r, [](std::string_view x) { return IntOut(x, 0); });
     },
     [](RowData& d) { return d.Count(3) && d.Rows(1, 32) && d.Int(3); }},
    // Cashiers' names.
    {kCashierNamesTable, ReadRows::kRange, 33, Texts24Read,
     [](RowData& d) { return Text24Write(d, 32); }},
    // The cashier count: the one reply without a closing ";".
    {4, ReadRows::kRange, 1,
     [](std::string_view p, std::string& r) {
       if (p.empty()) return false;
       r = std::to_string(GetU8(p, 0));
       return true;
     },
     ByteAtZeroWrite},
    {5, ReadRows::kRange, 1, IntRead,
     [](RowData& d) {
       d.index = 0;
       return d.Int(3);
     }},
    {6, ReadRows::kAsGiven, 0,
     [](std::string_view p, std::string& r) {
       if (p.size() == 4)
         r = IntOut(p, 0);
       else if (p.size() == 8)
         r = IntOut(p, 0) + IntOut(p, 4);
       else
         return false;
       return true;
     },
     [](RowData& d) { return PairRow(d, false); }},
    {7, ReadRows::kAsGiven, 0, BytePairRead, [](RowData& d) { return PairRow(d, true); }},
    // Header lines: text, font, flag.
    {8, ReadRows::kRange, 36,
     [](std::string_view p, std::string& r) {
       if (p.size() < 34) return false;
       r = TextOut(p, 0, 32) + ByteOut(p, 32) + ByteOut(p, 33);
       return true;
     },
     [](RowData& d) {
       return d.Count(5) && d.Rows(1, 36) && d.Text(3, 32) && d.Byte(4) && d.Byte(5);
     }},
    // Payment types.
    {9, ReadRows::kRange, 9,
     [](std::string_view p, std::string& r) {
       return Records(p, 28, r, [](std::string_view x) {
         return TextOut(x, 0, 16) + ByteOut(x, 16) + ByteOut(x, 17) + ByteOut(x, 18) +
                ByteOut(x, 19) + IntOut(x, 20) + IntOut(x, 24);
       });
     },
     [](RowData& d) {
       return d.Count(9) && d.Rows(1, 8) && d.Text(3, 16) && d.Bytes(4, 4) && d.Int(8) &&
              d.Int(9);
     }},
    // Closing messages: line A keeps its leading blanks, it is the first half of the record.
    {10, ReadRows::kRange, 11,
     [](std::string_view p, std::string& r) {
       return Records(p, 64, r,
                      [](std::string_view x) { return EscapeSemicolons(base::TrimRight(x)) + ";"; });
     },
     [](RowData& d) { return d.Count(3) && d.Rows(1, 10) && d.Text(3, 64); }},
    {11, ReadRows::kRange, 1, ByteRead, ByteAtZeroWrite},
    // Fonts: one row, or all ten.
    {12, ReadRows::kRange, 11,
     [](std::string_view p, std::string& r) {
       if (p.size() == 1) {
         r = ByteOut(p, 0);
       } else if (p.size() == 10) {
         for (size_t i = 0; i < 10; ++i) r += ByteOut(p, i);
       } else {
         return false;
       }
       return true;
     },
     [](RowData& d) {
       if (d.argc() == 3) {
         d.index = d.row;
         return d.Byte(3);
       }
       if (!d.Count(12) || !d.Check(d.row == 0 || d.row > 10, kBadParams)) return false;
       d.index = 10;  // all ten fonts
       return d.Bytes(3, 10);
     }},
    {13, ReadRows::kRangeElseAll, 9,
     [](std::string_view p, std::string& r) {
       return Records(p, 19, r, [](std::string_view x) {
         std::string s(x);
         for (char& ch : s)
           if (ch == '\0') ch = ' ';
         return EscapeSemicolons(s) + ";";
       });
     },
     [](RowData& d) { return d.Rows(1, 8) && d.Text(3, 19); }},
    {14, ReadRows::kRange, 1, ByteRead, ByteAtZeroWrite},
    {15, ReadRows::kRange, 1, ByteRead,
     [](RowData& d) {
       d.index = d.row;
       return d.Byte(3);
     }},
    // The service date: any other length is an empty reply, not an error.
    {16, ReadRows::kRange, 1,
     [](std::string_view p, std::string& r) {
       r = p.size() == 2 ? PackedDateText(GetU16(p, 0)) + ";" : "";
       return true;
     },
     nullptr},
    {17, ReadRows::kRange, 1,
     [](std::string_view p, std::string& r) {
       if (p.size() != 16) return false;
       char hex[3];
       for (unsigned char ch : p) {
         std::snprintf(hex, sizeof hex, "%02X", ch);
         r += hex;
       }
       r += ";";
       return true;
     },
     nullptr},
    // Its rows are the model's: one value at index 0, or rows 1..3.
    {18, ReadRows::kModelRows, 0, ByteRead,
     [](RowData& d) {
       // No model, no layout: nothing to send.
       if (!d.model().known()) return d.Check(false, kUnknownModel);
       if (d.model().table18_rows == 1)
         d.index = 0;
       else if (!d.Rows(1, d.model().table18_rows))
         return false;
       return d.Byte(3);
     }},
    // A byte a row, or the model's one int at index 0.
    {19, ReadRows::kRange, 1, ByteRead,
     [](RowData& d) {
       if (!d.Count(3)) return false;
       if (!d.model().known()) return d.Check(false, kUnknownModel);
       if (d.model().table19_wide) {
         d.index = 0;
         return d.Int(3);
       }
       d.RowOrZero();
       return d.Byte(3);
     }},
    {22, ReadRows::kRange, 1,
     [](std::string_view p, std::string& r) {
       if (p.size() != 12) return false;
       r = U16Out(p, 0) + U16Out(p, 2) + U16Out(p, 4) + ByteOut(p, 6) + ByteOut(p, 8) +
           ByteOut(p, 11);
       return true;
     },
     nullptr},
    {26, ReadRows::kRange, 1,
     [](std::string_view p, std::string& r) {
       if (p.size() < 8) return false;
       r = IntOut(p, 0) + IntOut(p, 4);
       return true;
     },
     [](RowData& d) {
       d.index = 0;
       return d.Count(4) && d.Int(3) && d.Int(4);
     }},
    // The default comment: 40 bytes read, 56 written.
    {29, ReadRows::kRange, 1, TextRead<40>,
     [](RowData& d) {
       d.index = 0;
       return d.Text(3, 56);
     }},
    {30, ReadRows::kRange, 1, ByteRead,
     [](RowData& d) {
       d.index = 0;
       return d.Count(3) && d.Byte(3);
     }},
    {33, ReadRows::kRange, 1, IntRead,
     [](RowData& d) {
       d.index = 0;
       return d.Count(3) && d.Int(3);
     }},
    {34, ReadRows::kRange, 1, ByteRead, ByteByRowWrite},
    {35, ReadRows::kRange, 1, TextRead<32>, ByteByRowWrite},
    {36, ReadRows::kAsGiven, 0, ByteRead,
     [](RowData& d) { return d.Count(3) && d.Rows(1, 8) && d.Byte(3); }},
    {38, ReadRows::kAsGiven, 0, ByteRead,
     [](RowData& d) { return d.Count(3) && d.Rows(1, 2) && d.Byte(3); }},
    {39, ReadRows::kRange, 1, ByteRead, ByteByRowWrite},
    {40, ReadRows::kRange, 1,
     [](std::string_view p, std::string& r) {
       if (p.size() != 5) return false;
       for (size_t i = 0; i < 5; ++i) r += ByteOut(p, i);
       return true;
     },
     [](RowData& d) {
       d.RowOrZero();
       return d.Count(7) && d.Bytes(3, 5);
     }},
    {41, ReadRows::kAsGiven, 0, BytePairRead, [](RowData& d) { return PairRow(d, true); }},
    // The receipt sum limit.
    {44, ReadRows::kRange, 1,
     [](std::string_view p, std::string& r) {
       if (p.size() < 8) return false;
       r = Money(GetI64(p, 0)) + ";";
       return true;
     },
     [](RowData& d) {
       d.index = 0;
       return d.Count(3) && d.Amount(3);
     }},
    {46, ReadRows::kRange, 12, TextRead<32>, nullptr},
    {47, ReadRows::kRange, 1, ByteRead, nullptr},
};
// clang-format on

constexpr bool EachTableOnce() {
  for (const TableLayout& a : kTables) {
    int n = 0;
    for (const TableLayout& b : kTables) n += a.table == b.table;
    if (n != 1) return false;
#ifndef K720_SANITIZED
    // Under GCC's -fsanitize=null a function's address is no constant to
    // compare with null; the normal build checks it.
    if (!a.format) return false;
#endif
  }
  return true;
}
static_assert(EachTableOnce(), "one layout a table, each with its reply");

const TableLayout* LayoutOf(int32_t table) {
  for (const TableLayout& t : kTables)
    if (t.table == table) return &t;
  return nullptr;
}

// --- read_table and write_table ---

void read_table(CmdContext& c) {
  if (c.argc() != 2) return c.Fail(kBadParamCount);
  int32_t table, row;
  if (!ToInt(c.arg(1), table) || !ToInt(c.arg(2), row)) return c.Fail(kBadParams);
  const TableLayout* t = LayoutOf(table);
  int64_t wide = int64_t{row} - 1;
  if (t) {
    const int32_t last = t->read_rows == ReadRows::kModelRows ? c.traits().table18_rows : t->rows;
    const bool in_range = row >= 1 && row <= last;
    switch (t->read_rows) {
      case ReadRows::kRange:
      case ReadRows::kModelRows:
        if (!in_range) return c.Fail(kBadParams);
        break;
      case ReadRows::kAsGiven:
        wide = row;
        break;
      case ReadRows::kRangeElseAll:
        if (!in_range) wide = -1;
        break;
    }
  }
  int32_t index;
  if (!RowIndex(wide, index)) return c.Fail(kBadParams);
  const ExchangeResult& sent = c.Send(TableFrame(kReadTableCode, table, index));
  if (!sent.ok()) return c.Fail(kDataError);
  // The register took a table we cannot read; its answer means nothing here.
  if (!t) return c.Fail(kNotSupported);
  if (!sent.complete) return;
  std::string r;
  if (!t->format(sent.payload, r)) return c.Fail(kDataError);
  c.reply() = r;
}

void write_table(CmdContext& c) {
  if (c.argc() < 3) return c.Fail(kBadParamCount);
  int32_t table, row;
  if (!ToInt(c.arg(1), table) || !ToInt(c.arg(2), row)) return c.Fail(kBadParams);
  const TableLayout* t = LayoutOf(table);
  RowData d(c, row);
  if (!t || !t->write) return c.Fail(kWriteForbidden);
  if (!t->write(d)) return c.Fail(d.code);
  int32_t index;
  if (!RowIndex(d.index, index)) return c.Fail(kBadParams);
  if (!c.Send(TableFrame(kWriteTableCode, table, index) + d.data).ok()) return;
  c.reply().clear();
}

// --- fixed uses of table 8 and 4 ---

void get_header(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send(TableFrame(kReadTableCode, 8, 36));
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  // Anything but all 36 lines is no header.
  if (p.size() != 36 * 34) return c.Fail(kDataError);
  std::string r;
  for (size_t i = 0; i < 12; ++i) {
    std::string_view rec = std::string_view(p).substr(i * 34, 34);
    r += TextOut(rec, 0, 32) + ByteOut(rec, 32) + ByteOut(rec, 33);
  }
  c.reply() = r;
}

void set_header(CmdContext& c) {
  if (c.argc() != 4) return c.Fail(kBadParamCount);
  int32_t row;
  uint8_t font, flag;
  if (!ToInt(c.arg(1), row) || row < 1 || row > 36 || !ToByte(c.arg(3), font) ||
      !ToByte(c.arg(4), flag))
    return c.Fail(kBadParams);
  std::string d = TableFrame(kWriteTableCode, 8, row - 1) + Text(c.arg(2), 32);
  PutU8(d, font);
  PutU8(d, flag);
  if (!c.Send(d).ok()) return;
  c.reply().clear();
}

void set_cashiers_number(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  uint8_t n;
  if (!ToByte(c.arg(1), n) || n > c.traits().cashier_numbers) return c.Fail(kBadParams);
  std::string d = TableFrame(kWriteTableCode, 4, 0);
  PutU8(d, n);
  if (!c.Send(d).ok()) return;
  c.reply().clear();
}

}  // namespace

void RegisterTableCommands(Interpreter& in) {
  in.Install(CommandId("get_header"), get_header);
  in.Install(CommandId("set_header"), set_header);
  in.Install(CommandId("set_cashiers_number"), set_cashiers_number);
  in.Install(CommandId("read_table"), read_table);
  in.Install(CommandId("write_table"), write_table);
}

}  // namespace k720::link
