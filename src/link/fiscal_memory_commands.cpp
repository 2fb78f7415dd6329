// Fiscal-memory tables: read_table's counterpart read_fm_table, the serial
// number (table 0), and the personalisation built from tables 0 and 1.
#include <cstdint>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/platform.h"
#include "base/text.h"
#include "link/args.h"
#include "link/daily_record.h"
#include "link/interpreter.h"
#include "link/model_traits.h"
#include "link/reply_fields.h"
#include "link/result_codes.h"
#include "link/table_frames.h"

namespace k720::link {

namespace {

using namespace args;
using namespace fields;

std::string TaxRecordLine(std::string_view x, const ModelTraits& model) {
  const int rates = model.tax_groups;
  const size_t name = model.tax_name_size;
  std::string r = IntOut(x, 0) + DateOut(x, 4) + ByteOut(x, 8) + ByteOut(x, 9) + ByteOut(x, 10);
  for (int k = 0; k < rates; ++k) {
    // Each group holds two 2-byte rates and a name, after 12 leading bytes; with a 16-byte name,
    // group 1 would start at 12 + 20 = 32.
    size_t at = 12 + k * (4 + name);
    r += Rate(GetI16(x, at)) + ";" + Rate(GetI16(x, at + 2)) + ";" + TextOut(x, at + 4, name);
  }
  return r;
}

// Registration record (table 1): "ПН " for a tax number, "ІД” " for an ID number.
std::string RegistrationLine(std::string_view p) {
  std::string kind = base::Utf8ToCp1251(GetU8(p, 8) == 0 ? "ПН " : "ІД” ");
  // Kind and number are escaped together as one field. The last field, ten bytes from 21, is the
  // one mk_pers copies out of the payload.
  return IntOut(p, 0) + DateOut(p, 4) + ByteOut(p, 8) +
         EscapeSemicolons(kind + RawField(p, 9, 12)) + ";" + RawOut(p, 21, 10);
}

void read_fm_table(CmdContext& c) {
  const size_t n = c.argc();
  if (n < 2 || n > 3) return c.Fail(kBadParamCount);
  int32_t table, row;
  if (!ToInt(c.arg(1), table) || !ToInt(c.arg(2), row)) return c.Fail(kBadParams);
  // Rows count from 1 and the index from 0: row 5 gives index 4, while row 0 and negative rows
  // give -1.
  if (row < 1) row = 0;
  int32_t index = row - 1;
  const ModelTraits& model = c.traits();
  const bool to_file = n == 3;
  // The third argument names the file; blanks only name none (an empty one takes
  // the default name).
  if (to_file && !c.arg(3).empty() && base::BlankFileName(c.arg(3))) return c.Fail(kBadParams);
  std::string file;

  switch (table) {
    case 0:
    case 1:
    case 2:
      if (n != 2) return c.Fail(kBadParamCount);
      // Row 14 gives index 13 and stays; row 15 and up fall back to -1, just as row 0 does. Table
      // 2 does the same above row 18.
      if (table == 1 && index > 13) index = -1;
      if (table == 2 && index > 17) index = -1;
      break;
    case 3:
    case 6:
      if (to_file) {
        // With a file, these tables take the row itself as index, not row - 1: table 3, row 5 and
        // an empty name give index 5 and FMTbl3_5.bin.
        index = row;
        file = c.argOr(3, table == 3 ? "FMTbl3" : "FMTbl") + "_" + std::to_string(row) + ".bin";
      } else if (row > 1) {
        return c.Fail(kBadParams);
      }
      break;
    case 4:
      if (n != 3) return c.Fail(kBadParamCount);
      // Table and index join the name without a separator: an empty name and row 5 give
      // fmtbl44.bin.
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
  const ExchangeResult& sent =
      c.Send(TableFrame(kReadFmTableCode, table, index), true, !writes_file, file);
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
      // An empty payload counts as success and adds nothing to the reply.
      if (p.empty()) break;
      if (p.size() != 36) return c.Fail(kDataError);
      r += RegistrationLine(p);
      break;
    case 2: {
      const size_t size = model.tax_record_size;
      // Records follow one another without separators, so the length must be a multiple of the
      // record size before they can be cut apart.
      if (p.size() <= 115 || p.size() % size != 0) return c.Fail(kDataError);
      for (size_t off = 0; off < p.size(); off += size)
        r += TaxRecordLine(std::string_view(p).substr(off, size), model);
      break;
    }
    case 3: {
      if (p.empty()) break;
      const size_t size = model.daily_record_size;
      // Size 0 means a model without these records. It must be tested first, as a remainder by
      // zero is undefined.
      if (size == 0 || p.size() % size != 0) return c.Fail(kDataError);
      // A lone record is shown as text even when a file was asked for. Several records with a file
      // are answered by its name and the byte count, unless the exchange has filled the reply
      // already.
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
      // Too long and too short answer differently: 29 bytes give kBadParams, 27 give kDataError.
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
  const ExchangeResult& sent = c.Send(TableFrame(kReadFmTableCode, 0, 1));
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
  // Restoring in the destructor covers the early returns of mk_pers as well as its normal path.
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

// Reads the registration record and the board number through two inner read_fm_table lines, then
// sends both with the two arguments and the current date and time.
void mk_pers(CmdContext& c) {
  if (c.argc() != 2) return c.Fail(kBadParamCount);
  const std::string id = Text(c.arg(1), 10);
  const std::string text = Text(c.arg(2), 32);
  const std::string error = base::Utf8ToCp1251("Помилка") + " ";
  // Declared outside the block because they outlive it. The block ends before the AU command goes
  // out, so the caller's event and prefix flag are back by then.
  std::string registration, board;
  {
    InnerRun inner(c.interp);
    std::string reply;
    ExchangeResult read;
    // Registration record: its last field goes into the personalisation.
    if (inner.Run("read_fm_table;1;-1", reply, read) != kOk) {
      // Copied before the dialog opens, so the message and the failure carry the same code.
      int code = c.link.LastError;
      c.feedback.DlgVM(base::Feedback::kError, error + std::to_string(code) + "(fm_table;1;-1;)");
      return c.Fail(code);
    }
    // read_fm_table lets an empty record pass as success, so the size is tested here before bytes
    // 21 to 30 are taken.
    if (read.payload.size() != 36) {
      // Without a registration there is nothing to personalise with.
      c.feedback.DlgVM(base::Feedback::kWarning, "No Data ");
      return c.Fail(kDataError);
    }
    registration = RawField(read.payload, 21, 10);
    if (inner.Run("read_fm_table;0;-1", reply, read) != kOk) {
      int code = c.link.LastError;
      c.feedback.DlgVM(base::Feedback::kError, error + std::to_string(code) + "(Board number)");
      return c.Fail(code);
    }
    board = RawField(read.payload, 8, 12);
  }
  const base::LocalClock now = base::Now();
  std::string d = "AU" + id + registration + board;
  PutI16(d, PackDate(now.day, now.month, now.year));
  PutI16(d, PackTime(now.hour, now.minute, now.second));
  d += text;
  if (!c.Send(d).ok()) return;
  c.reply().clear();
}

}  // namespace

void RegisterFiscalMemoryCommands(Interpreter& in) {
  in.Install(CommandId("read_fm_table"), read_fm_table);
  in.Install(CommandId("get_serial_num"), get_serial_num);
  in.Install(CommandId("mk_pers"), mk_pers);
}

}  // namespace k720::link
