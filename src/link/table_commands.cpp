// Settings tables and fiscal-memory tables: read_table, write_table, read_fm_table and
// their fixed uses (header lines, cashier count, serial number, personalisation).
#include <cstdint>
#include <cstdio>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/platform.h"
#include "base/text.h"
#include "link/args.h"
#include "link/daily_record.h"
#include "link/interpreter.h"
#include "link/model_traits.h"
#include "link/result_codes.h"

namespace k720 {

namespace {

using namespace args;

// --- reply fields ---

std::string TextOut(std::string_view p, size_t off, size_t n) {
  return EscapeSemicolons(TextField(p, off, n)) + ";";
}
std::string RawOut(std::string_view p, size_t off, size_t n) {
  return EscapeSemicolons(RawField(p, off, n)) + ";";
}
std::string IntOut(std::string_view p, size_t off) {
  return std::to_string(GetI32(p, off)) + ";";
}
std::string ByteOut(std::string_view p, size_t off) {
  return std::to_string(GetU8(p, off)) + ";";
}
std::string U16Out(std::string_view p, size_t off) {
  return std::to_string(GetU16(p, off)) + ";";
}
std::string DateOut(std::string_view p, size_t off) {
  return FormatDate(GetU8(p, off), GetU8(p, off + 1), GetU16(p, off + 2)) + ";";
}

// A non-zero whole number of `size`-byte records, each formatted by `one`.
template <class F>
bool Records(std::string_view p, size_t size, std::string& out, F one) {
  if (p.empty() || p.size() % size != 0) return false;
  for (size_t off = 0; off < p.size(); off += size) out += one(p.substr(off, size));
  return true;
}

// The row index of a command-line row (counted from 1). Row -2147483648 has
// no index: row - 1 does not fit the four bytes sent.
bool RowIndex(int64_t index, int32_t& out) {
  if (index < INT32_MIN || index > INT32_MAX) return false;
  out = static_cast<int32_t>(index);
  return true;
}

std::string Command(std::string_view code, int32_t table, int32_t index) {
  std::string d(code);
  PutI32(d, table);
  PutI32(d, index);
  return d;
}

// --- read_table ---

constexpr int32_t kAnyRow = 0;

// The last row read_table accepts, kAnyRow when the index goes out as given, or
// -1 for a table it does not know.
int32_t ReadLastRow(int32_t table, const ModelTraits& model) {
  switch (table) {
    case 1:
      return 65;
    case 2:
    case 3:
      return 33;
    case 8:
      return 36;
    case 9:
    case 13:
      return 9;
    case 10:
    case 12:
      return 11;
    case 46:
      return 12;
    case 18:
      return model.table18_rows;
    case 6:
    case 7:
    case 36:
    case 38:
    case 41:
      return kAnyRow;
    case -1:
    case 0:
    case 4:
    case 5:
    case 11:
    case 14:
    case 15:
    case 16:
    case 17:
    case 19:
    case 22:
    case 26:
    case 29:
    case 30:
    case 33:
    case 34:
    case 35:
    case 39:
    case 40:
    case 44:
    case 47:
      return 1;
    default:
      return -1;
  }
}

// The reply of a read table from its payload; false when the length does not fit.
// Fixed records need at least their bytes; a longer answer gives its first record.
bool FormatRead(int32_t table, std::string_view p, std::string& r) {
  auto need = [&](size_t n) { return p.size() >= n; };
  switch (table) {
    case -1:
      r = p.size() > 31 ? TextOut(p, 0, 32) : "Empty; ";
      return true;
    case 0:
      if (p.size() != 32) return false;
      r = TextOut(p, 0, 32);
      return true;
    case 1:
    case 3:
      return Records(p, 24, r, [](std::string_view x) { return TextOut(x, 0, 24); });
    case 2:
      return Records(p, 4, r, [](std::string_view x) { return IntOut(x, 0); });
    case 4:
      if (!need(1)) return false;
      r = std::to_string(GetU8(p, 0));  // the one reply without a closing ";"
      return true;
    case 5:
    case 33:
      if (!need(4)) return false;
      r = IntOut(p, 0);
      return true;
    case 6:
      if (p.size() == 4)
        r = IntOut(p, 0);
      else if (p.size() == 8)
        r = IntOut(p, 0) + IntOut(p, 4);
      else
        return false;
      return true;
    case 7:
    case 41:
      if (p.size() == 1)
        r = ByteOut(p, 0);
      else if (p.size() == 2)
        r = ByteOut(p, 0) + ByteOut(p, 1);
      else
        return false;
      return true;
    case 8:
      if (!need(34)) return false;
      r = TextOut(p, 0, 32) + ByteOut(p, 32) + ByteOut(p, 33);
      return true;
    case 9:
      return Records(p, 28, r, [](std::string_view x) {
        return TextOut(x, 0, 16) + ByteOut(x, 16) + ByteOut(x, 17) + ByteOut(x, 18) +
               ByteOut(x, 19) + IntOut(x, 20) + IntOut(x, 24);
      });
    case 10:
      // Line A keeps its leading blanks: it is the first half of the record.
      return Records(p, 64, r,
                     [](std::string_view x) { return EscapeSemicolons(TrimRight(x)) + ";"; });
    case 11:
    case 14:
    case 15:
    case 18:
    case 19:
    case 30:
    case 34:
    case 36:
    case 38:
    case 39:
    case 47:
      if (!need(1)) return false;
      r = ByteOut(p, 0);
      return true;
    case 12:
      if (p.size() == 1) {
        r = ByteOut(p, 0);
      } else if (p.size() == 10) {
        for (size_t i = 0; i < 10; ++i) r += ByteOut(p, i);
      } else {
        return false;
      }
      return true;
    case 13:
      return Records(p, 19, r, [](std::string_view x) {
        std::string s(x);
        for (char& ch : s)
          if (ch == '\0') ch = ' ';
        return EscapeSemicolons(s) + ";";
      });
    case 16:
      // Any other length is an empty reply, not an error.
      r = p.size() == 2 ? PackedDateText(GetU16(p, 0)) + ";" : "";
      return true;
    case 17: {
      if (p.size() != 16) return false;
      char hex[3];
      for (unsigned char ch : p) {
        std::snprintf(hex, sizeof hex, "%02X", ch);
        r += hex;
      }
      r += ";";
      return true;
    }
    case 22:
      if (p.size() != 12) return false;
      r = U16Out(p, 0) + U16Out(p, 2) + U16Out(p, 4) + ByteOut(p, 6) + ByteOut(p, 8) +
          ByteOut(p, 11);
      return true;
    case 26:
      if (!need(8)) return false;
      r = IntOut(p, 0) + IntOut(p, 4);
      return true;
    case 29:
      if (!need(40)) return false;
      r = TextOut(p, 0, 40);
      return true;
    case 35:
    case 46:
      if (!need(32)) return false;
      r = TextOut(p, 0, 32);
      return true;
    case 40:
      if (p.size() != 5) return false;
      for (size_t i = 0; i < 5; ++i) r += ByteOut(p, i);
      return true;
    case 44:
      if (!need(8)) return false;
      r = Money(GetI64(p, 0)) + ";";
      return true;
    default:
      return false;
  }
}

void read_table(CmdContext& c) {
  if (c.argc() != 2) return c.Fail(kBadParamCount);
  int32_t table, row;
  if (!ToInt(c.arg(1), table) || !ToInt(c.arg(2), row)) return c.Fail(kBadParams);
  const int32_t last = ReadLastRow(table, c.traits());
  const bool known = last >= 0;
  int64_t wide = int64_t{row} - 1;
  if (table == 13) {
    if (row < 1 || row > 9) wide = -1;  // all rows
  } else if (last == kAnyRow) {
    wide = row;
  } else if (known && (row < 1 || row > last)) {
    return c.Fail(kBadParams);
  }
  int32_t index;
  if (!RowIndex(wide, index)) return c.Fail(kBadParams);
  const ExchangeResult& sent = c.Send(Command("01", table, index));
  if (!sent.ok()) return c.Fail(kDataError);
  // The register took a table we cannot read; its answer means nothing here.
  if (!known) return c.Fail(kNotSupported);
  if (!sent.complete) return;
  std::string r;
  if (!FormatRead(table, sent.payload, r)) return c.Fail(kDataError);
  c.reply() = r;
}

// --- write_table ---

// Collects the row data; every check before anything goes out.
class RowData {
 public:
  explicit RowData(CmdContext& c) : c_(c) {}
  std::string data;
  int code = kOk;

  bool Count(size_t n) { return Check(c_.argc() == n, kBadParamCount); }
  bool Rows(int32_t row, int32_t lo, int32_t hi) {
    return Check(row >= lo && row <= hi, kBadParams);
  }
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
  void Text(size_t i, size_t n) { data += args::Text(c_.arg(i), n); }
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

 private:
  CmdContext& c_;
};

// Row 1..2 go out as index 0..1, any other row as index 0.
int32_t RowOrZero(int32_t row) {
  return row == 1 || row == 2 ? row - 1 : 0;
}

// Tables 6, 7 and 41: rows 1..3, row 3 carries both values ("6;3;150;200": four
// arguments, as the discount block sends them). Row 3 with one value would go out
// without its data; it is refused instead.
bool PairRow(RowData& d, int32_t row, int64_t& index, bool bytes) {
  if (!d.Rows(row, 1, 3)) return false;
  index = row - 1;
  if (row == 3) {
    if (!d.Count(4)) return false;
    return bytes ? d.Bytes(3, 2) : d.Int(3) && d.Int(4);
  }
  return bytes ? d.Byte(3) : d.Int(3);
}

// Fills index and data of a write; false with d.code set when it must not go out.
// The index is wide: a table that sends a fixed index takes any row, even the
// one whose row - 1 does not fit.
bool BuildWrite(CmdContext& c, int32_t table, int32_t row, RowData& d, int64_t& index) {
  const ModelTraits& model = c.traits();
  index = int64_t{row} - 1;
  switch (table) {
    case 1:
      if (!d.Rows(row, 1, 64)) return false;
      d.Text(3, 24);
      return true;
    case 2:
      return d.Count(3) && d.Rows(row, 1, 32) && d.Int(3);
    case 3:
      if (!d.Rows(row, 1, 32)) return false;
      d.Text(3, 24);
      return true;
    case 4:
    case 11:
    case 14:
      index = 0;
      return d.Byte(3);
    case 5:
      index = 0;
      return d.Int(3);
    case 6:
      return PairRow(d, row, index, false);
    case 7:
    case 41:
      return PairRow(d, row, index, true);
    case 8:
      if (!d.Count(5) || !d.Rows(row, 1, 36)) return false;
      d.Text(3, 32);
      return d.Byte(4) && d.Byte(5);
    case 9:
      if (!d.Count(9) || !d.Rows(row, 1, 8)) return false;
      d.Text(3, 16);
      return d.Bytes(4, 4) && d.Int(8) && d.Int(9);
    case 10:
      if (!d.Count(3) || !d.Rows(row, 1, 10)) return false;
      d.Text(3, 64);
      return true;
    case 12:
      if (c.argc() == 3) {
        index = row;
        return d.Byte(3);
      }
      if (!d.Count(12) || !d.Check(row == 0 || row > 10, kBadParams)) return false;
      index = 10;  // all ten fonts
      return d.Bytes(3, 10);
    case 13:
      if (!d.Rows(row, 1, 8)) return false;
      d.Text(3, 19);
      return true;
    case 15:
      index = row;
      return d.Byte(3);
    case 18:
      // No model, no layout: nothing to send.
      if (!model.known()) return d.Check(false, kUnknownModel);
      if (model.table18_rows == 1)
        index = 0;
      else if (!d.Rows(row, 1, model.table18_rows))
        return false;
      return d.Byte(3);
    case 19:
      if (!d.Count(3)) return false;
      if (!model.known()) return d.Check(false, kUnknownModel);
      if (model.table19_wide) {
        index = 0;
        return d.Int(3);
      }
      index = RowOrZero(row);
      return d.Byte(3);
    case 26:
      index = 0;
      return d.Count(4) && d.Int(3) && d.Int(4);
    case 29:
      index = 0;
      d.Text(3, 56);
      return true;
    case 30:
      index = 0;
      return d.Count(3) && d.Byte(3);
    case 33:
      index = 0;
      return d.Count(3) && d.Int(3);
    case 34:
    case 35:
    case 39:
      index = RowOrZero(row);
      return d.Count(3) && d.Byte(3);
    case 36:
      return d.Count(3) && d.Rows(row, 1, 8) && d.Byte(3);
    case 38:
      return d.Count(3) && d.Rows(row, 1, 2) && d.Byte(3);
    case 40:
      index = RowOrZero(row);
      return d.Count(7) && d.Bytes(3, 5);
    case 44:
      index = 0;
      return d.Count(3) && d.Amount(3);
    default:
      return d.Check(false, kWriteForbidden);
  }
}

void write_table(CmdContext& c) {
  if (c.argc() < 3) return c.Fail(kBadParamCount);
  int32_t table, row;
  if (!ToInt(c.arg(1), table) || !ToInt(c.arg(2), row)) return c.Fail(kBadParams);
  RowData d(c);
  int64_t wide = 0;
  if (!BuildWrite(c, table, row, d, wide)) return c.Fail(d.code);
  int32_t index;
  if (!RowIndex(wide, index)) return c.Fail(kBadParams);
  if (!c.Send(Command("00", table, index) + d.data).ok()) return;
  c.reply().clear();
}

// --- fixed uses of table 8 and 4 ---

void get_header(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send(Command("01", 8, 36));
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
  std::string d = Command("00", 8, row - 1) + Text(c.arg(2), 32);
  PutU8(d, font);
  PutU8(d, flag);
  if (!c.Send(d).ok()) return;
  c.reply().clear();
}

void set_cashiers_number(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  uint8_t n;
  if (!ToByte(c.arg(1), n) || n > c.traits().cashier_numbers) return c.Fail(kBadParams);
  std::string d = Command("00", 4, 0);
  PutU8(d, n);
  if (!c.Send(d).ok()) return;
  c.reply().clear();
}

// --- fiscal-memory tables ---

std::string TaxRecordLine(std::string_view x, const ModelTraits& model) {
  const int rates = model.tax_groups;
  const size_t name = model.tax_name_size;
  std::string r = IntOut(x, 0) + DateOut(x, 4) + ByteOut(x, 8) + ByteOut(x, 9) + ByteOut(x, 10);
  for (int k = 0; k < rates; ++k) {
    size_t at = 12 + k * (4 + name);
    r += Rate(GetI16(x, at)) + ";" + Rate(GetI16(x, at + 2)) + ";" + TextOut(x, at + 4, name);
  }
  return r;
}

// Registration record (table 1): "ПН " for a tax number, "ІД” " for an ID number.
std::string RegistrationLine(std::string_view p) {
  std::string kind = Utf8ToCp1251(GetU8(p, 8) == 0 ? "ПН " : "ІД” ");
  return IntOut(p, 0) + DateOut(p, 4) + ByteOut(p, 8) +
         EscapeSemicolons(kind + RawField(p, 9, 12)) + ";" + RawOut(p, 21, 10);
}

void read_fm_table(CmdContext& c) {
  const size_t n = c.argc();
  if (n < 2 || n > 3) return c.Fail(kBadParamCount);
  int32_t table, row;
  if (!ToInt(c.arg(1), table) || !ToInt(c.arg(2), row)) return c.Fail(kBadParams);
  if (row < 1) row = 0;
  int32_t index = row - 1;
  const ModelTraits& model = c.traits();
  const bool to_file = n == 3;
  // The third argument names the file; blanks only name none (an empty one takes
  // the default name).
  if (to_file && !c.arg(3).empty() && BlankFileName(c.arg(3))) return c.Fail(kBadParams);
  std::string file;

  switch (table) {
    case 0:
    case 1:
    case 2:
      if (n != 2) return c.Fail(kBadParamCount);
      if (table == 1 && index > 13) index = -1;
      if (table == 2 && index > 17) index = -1;
      break;
    case 3:
    case 6:
      if (to_file) {
        index = row;
        file = c.argOr(3, table == 3 ? "FMTbl3" : "FMTbl") + "_" + std::to_string(row) + ".bin";
      } else if (row > 1) {
        return c.Fail(kBadParams);
      }
      break;
    case 4:
      if (n != 3) return c.Fail(kBadParamCount);
      file = c.argOr(3, "fmtbl") + std::to_string(table) + std::to_string(index) + ".bin";
      break;
    case 5:
      if (!model.personalization_table) {
        c.Fail(kNotSupported);
        c.reply() = ResultMessage(kNotSupported);
        return;
      }
      if (index > 13) index = -1;
      if (to_file) file = c.argOr(3, "personalization") + ".bin";
      break;
    default:
      return c.Fail(kNotSupported);
  }

  const bool writes_file = !file.empty();
  const ExchangeResult& sent = c.Send(Command("04", table, index), true, !writes_file, file);
  if (!sent.ok() || !sent.complete) return;
  const std::string& p = sent.payload;
  // Types 7-8: the exchange already put "file;bytes;" into the reply.
  std::string r = c.reply();
  switch (table) {
    case 0: {
      const size_t size = model.serial_record_size;
      if (p.size() != size) return c.Fail(kDataError);
      r += IntOut(p, 0) + DateOut(p, 4) + RawOut(p, 8, 12);
      if (size == kSerialRecordLong) r += IntOut(p, 24);
      break;
    }
    case 1:
      if (p.empty()) break;
      if (p.size() != 36) return c.Fail(kDataError);
      r += RegistrationLine(p);
      break;
    case 2: {
      const size_t size = model.tax_record_size;
      if (p.size() <= 115 || p.size() % size != 0) return c.Fail(kDataError);
      for (size_t off = 0; off < p.size(); off += size)
        r += TaxRecordLine(std::string_view(p).substr(off, size), model);
      break;
    }
    case 3: {
      if (p.empty()) break;
      const size_t size = model.daily_record_size;
      if (size == 0 || p.size() % size != 0) return c.Fail(kDataError);
      if (p.size() == size || !to_file) {
        // In memory there is no file to name: every record gets its line.
        for (size_t off = 0; off < p.size(); off += size)
          r += DailyRecordLine(std::string_view(p).substr(off, size), model.type);
      } else if (r.empty()) {
        r = sent.file_written + ";" + std::to_string(p.size()) + ";";
      }
      break;
    }
    case 5:
      if (p.size() > 28) return c.Fail(kBadParams);
      if (p.size() < 28) return c.Fail(kDataError);
      r += IntOut(p, 0) + DateOut(p, 4) + TextOut(p, 8, 10) + PackedDateText(GetU16(p, 18)) + ";" +
           PackedTimeText(GetU16(p, 20)) + ";";
      break;
    default:  // 4 and 6 land in their files
      break;
  }
  c.reply() = r;
}

void get_serial_num(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send(Command("04", 0, 1));
  if (!sent.ok() || !sent.complete) return;
  const std::string& p = sent.payload;
  if (c.traits().serial_record_size == kSerialRecordLong) {
    if (p.size() != kSerialRecordLong) return c.Fail(kDataError);
    c.reply() =
        IntOut(p, 0) + DateOut(p, 4) + RawOut(p, 8, 12) + std::to_string(GetU32(p, 20)) + ";";
  } else {
    if (p.size() != kSerialRecordShort) return c.Fail(kDataError);
    c.reply() = IntOut(p, 0) + DateOut(p, 4) + RawOut(p, 8, 10);
  }
}

// --- personalisation ---

// Runs a line of our own through the interpreter with the prefix on; the caller's
// last event and prefix flag come back afterwards.
class InnerRun {
 public:
  explicit InnerRun(Interpreter& in) : in_(in), event_(in.LastEvent), prefix_(in.ReplyPrefix) {}
  ~InnerRun() {
    in_.LastEvent = event_;
    in_.ReplyPrefix = prefix_;
  }
  int Run(const std::string& line, std::string& reply, ExchangeResult& exchange) {
    in_.ReplyPrefix = true;
    return in_.Run(line, reply, &exchange);
  }

 private:
  Interpreter& in_;
  std::string event_;
  bool prefix_;
};

void mk_pers(CmdContext& c) {
  if (c.argc() != 2) return c.Fail(kBadParamCount);
  const std::string id = Text(c.arg(1), 10);
  const std::string text = Text(c.arg(2), 32);
  const std::string error = Utf8ToCp1251("Помилка") + " ";
  std::string registration, board;
  {
    InnerRun inner(c.interp);
    std::string reply;
    ExchangeResult read;
    // Registration record: its last field goes into the personalisation.
    if (inner.Run("read_fm_table;1;-1", reply, read) != kOk) {
      int code = c.link.LastError;
      c.feedback.DlgVM(Feedback::kError, error + std::to_string(code) + "(fm_table;1;-1;)");
      return c.Fail(code);
    }
    if (read.payload.size() != 36) {
      // Without a registration there is nothing to personalise with.
      c.feedback.DlgVM(Feedback::kWarning, "No Data ");
      return c.Fail(kDataError);
    }
    registration = RawField(read.payload, 21, 10);
    if (inner.Run("read_fm_table;0;-1", reply, read) != kOk) {
      int code = c.link.LastError;
      c.feedback.DlgVM(Feedback::kError, error + std::to_string(code) + "(Board number)");
      return c.Fail(code);
    }
    board = RawField(read.payload, 8, 12);
  }
  const LocalClock now = Now();
  std::string d = "AU" + id + registration + board;
  PutI16(d, PackDate(now.day, now.month, now.year));
  PutI16(d, PackTime(now.hour, now.minute, now.second));
  d += text;
  if (!c.Send(d).ok()) return;
  c.reply().clear();
}

}  // namespace

void RegisterTableCommands(Interpreter& in) {
  in.SetHandler(4, get_header);
  in.SetHandler(14, set_header);
  in.SetHandler(17, set_cashiers_number);
  in.SetHandler(38, get_serial_num);
  in.SetHandler(55, read_table);
  in.SetHandler(56, write_table);
  in.SetHandler(61, read_fm_table);
  in.SetHandler(82, mk_pers);
}

}  // namespace k720
