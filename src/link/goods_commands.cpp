// The register's goods base and its complex goods.
#include <string>

#include "base/platform.h"
#include "base/text.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/result_codes.h"
#include "link/sales_command_sets.h"

namespace k720::link {

namespace {

using namespace args;

constexpr size_t kNameSize = 48;

// The seven goods fields code;info;dept;price;barcode;name;qty from argument
// `first` as one 70-byte record. add_plu reads empty numbers as 0 and an
// empty name as the code; write_PLU reads an empty name as one blank.
bool GoodRecFromArgs(const CmdContext& c, size_t first, bool add_rules, std::string& rec) {
  // Under add_plu's rules an empty number becomes 0; the department is read without this default
  // under both sets of rules.
  auto num = [&](size_t i) { return add_rules ? c.argOr(first + i, "0") : c.arg(first + i); };
  int32_t code, price, qty;
  uint8_t info, dept;
  int64_t barcode;
  if (!ToCode(num(0), code) || !ToByte(num(1), info) || !ToDepartment(c.arg(first + 2), dept) ||
      !ToPrice(num(3), price) || !ToInt64(num(4), barcode) || !ToQuantity(num(6), qty))
    return false;
  std::string name = c.arg(first + 5);
  if (name.empty()) name = add_rules ? num(0) : " ";
  // Nothing is written until the fields have parsed, so a refusal leaves rec untouched. The sizes
  // add up to 4 + 1 + 1 + 4 + 8 + 48 + 4 = 70, and Get_PLU_info reads the same offsets back.
  rec.clear();
  PutI32(rec, code);
  PutU8(rec, info);
  PutU8(rec, dept);
  PutI32(rec, price);
  PutI64(rec, barcode);
  rec += Text(name, kNameSize);
  PutI32(rec, qty);
  return true;
}

void add_plu(CmdContext& c) {
  if (c.argc() != 7) return c.Fail(kBadParamCount);
  std::string rec;
  if (!GoodRecFromArgs(c, 1, true, rec)) return c.Fail(kBadParams);
  c.Send("30" + rec);
}

void write_PLU(CmdContext& c) {
  if (c.argc() < 1) return c.Fail(kBadParamCount);
  uint8_t form;
  if (!ToByte(c.arg(1), form) || form > 2) return c.Fail(kBadParams);
  // Counts by form: 0 has the form and seven fields, 1 also a position between them, 2 the form
  // and a position alone. A form above 2 is refused earlier, so the index stays inside the table.
  static constexpr size_t kCount[] = {8, 9, 2};
  if (c.argc() != kCount[form]) return c.Fail(kBadParamCount);
  int32_t n = 0;
  if (form != 0 && !ToCode(c.arg(2), n)) return c.Fail(kBadParams);
  if (form == 2) {
    // Nothing goes out now; the next record of form 0 carries the position.
    c.interp.PendingPluOffset = n;
    return;
  }
  std::string rec;
  if (!GoodRecFromArgs(c, form == 0 ? 2 : 3, false, rec)) return c.Fail(kBadParams);
  if (form == 1) {
    std::string d = "32\x01";
    PutI32(d, n);
    c.Send(d + rec);
    return;
  }
  // A position stored by form 2 goes out first as its own exchange, and the record follows 50 ms
  // later. The position is dropped once accepted, so if the record then fails, a repeat sends the
  // record alone.
  if (c.interp.PendingPluOffset) {
    std::string d = std::string("32\x02", 3);
    PutI32(d, *c.interp.PendingPluOffset);
    // Kept until the register has it, so a retried record still lands there.
    if (!c.Send(d).ok()) return;
    c.interp.PendingPluOffset.reset();
    base::SleepMs(50);
  }
  // The length 3 is given because the third byte is zero: built from the plain literal, the string
  // would end after "32" and the record would follow one byte early.
  c.Send(std::string("32\0", 3) + rec);
}

// The form byte tells the register what follows: 0 a code, 1 a barcode, 2 nothing, 3 a first and a
// last code. Blanks around the form are ignored, and the word "all" stands for 2.
void del_plu(CmdContext& c) {
  if (c.argc() < 1) return c.Fail(kBadParamCount);
  const std::string& form = c.arg(1);
  std::string d = "31";
  if (base::Trim(form) == "0") {
    int32_t code;
    if (c.argc() != 2 || !ToCode(c.arg(2), code)) return c.Fail(kBadParams);
    PutU8(d, 0);
    PutI32(d, code);
  } else if (base::Trim(form) == "1") {
    if (c.argc() != 2) return c.Fail(kBadParamCount);
    int64_t barcode;
    if (!ToInt64(c.arg(2), barcode)) return c.Fail(kBadParams);
    PutU8(d, 1);
    PutI64(d, barcode);
  } else if (base::Trim(form) == "2" || base::EqualsNoCase(base::Trim(form), "all")) {
    if (c.argc() != 1) return c.Fail(kBadParamCount);
    PutU8(d, 2);
  } else if (base::Trim(form) == "3") {
    if (c.argc() != 3) return c.Fail(kBadParamCount);
    int32_t first, last;
    // Equal bounds pass, so 3;5;5 names the single code 5; two empty bounds read as 0 to 0.
    if (!ToCode(c.argOr(2, "0"), first) || !ToCode(c.argOr(3, "0"), last) || last < first)
      return c.Fail(kBadParams);
    PutU8(d, 3);
    PutI32(d, first);
    PutI32(d, last);
  } else {
    return c.Fail(kBadParams);
  }
  c.Send(d);
}

void change_qty(CmdContext& c) {
  if (c.argc() != 2) return c.Fail(kBadParamCount);
  int32_t qty, code;
  if (!ToQuantity(c.arg(1), qty) || !ToCode(c.arg(2), code) || code == 0) return c.Fail(kBadParams);
  std::string d = "33";
  PutI32(d, qty);
  PutI32(d, code);
  c.Send(d);
}

void Get_PLU_info(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  int32_t code;
  if (!ToCode(c.arg(1), code)) return c.Fail(kBadParams);
  std::string d = "57";
  PutI32(d, code);
  // Command 57 takes a range, as in get_plus, so the code is sent twice to ask for one item.
  PutI32(d, code);
  const ExchangeResult& sent = c.Send(d);
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  // No record is no error here: the reply stays empty and the event says so.
  if (p.empty()) {
    c.interp.LastEvent = "No data ";
    c.reply().clear();
    return;
  }
  if (p.size() != 70) return c.Fail(kDataError);
  // The department byte counts from 0 and is shown from 1, so byte 0 reads as 1. The name is
  // escaped to keep its semicolons from splitting the field.
  c.reply() = std::to_string(GetI32(p, 0)) + ";" + std::to_string(GetU8(p, 4)) + ";" +
              std::to_string(GetU8(p, 5) + 1) + ";" + Money(GetI32(p, 6)) + ";" +
              std::to_string(GetI64(p, 10)) + ";" + EscapeSemicolons(TextField(p, 18, kNameSize)) +
              ";" + Quantity(GetI32(p, 66)) + ";";
}

void get_plus(CmdContext& c) {
  if (c.argc() != 3) return c.Fail(kBadParamCount);
  int32_t first, last;
  if (!ToCode(c.argOr(1, "0"), first)) return c.Fail(kBadParams);
  // An empty last code repeats the first, so a first code of 5 alone asks for the range 5 to 5.
  if (!ToCode(c.argOr(2, std::to_string(first)), last)) return c.Fail(kBadParams);
  std::string d = "57";
  PutI32(d, first);
  PutI32(d, last);
  c.Send(d, true, false, c.argOr(3, "plu.bin"));
}

// --- complex goods ---

// The sample complex the register is shown with.
std::string SampleComplex() {
  struct Part {
    int32_t code, qty;
    int value;
  };
  static constexpr Part kParts[] = {{260026, 1000, 9901},
                                    {190019, 3000, 9901},
                                    {210020, 1000, 0},
                                    {210021, 1000, 2222},
                                    {999901, 1000, 1111}};
  std::string r;
  PutU8(r, 5);
  PutI32(r, 11118);
  PutI64(r, 1111711117LL);
  r += Text("Guten Abend", kNameSize);
  // The lead takes 1 + 4 + 8 + 48 = 61 bytes and each part 4 + 4 + 2 = 10, so the record has 61 +
  // 5 * 10 = 111 bytes.
  for (const Part& p : kParts) {
    PutI32(r, p.code);
    PutI32(r, p.qty);
    PutI16(r, p.value);
  }
  return r;
}

void add_renew_complex(CmdContext& c) {
  c.Send("40" + SampleComplex());
}

void get_complex_info(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send("42", true, false, "complex_info.bin");
  if (!sent.ok()) return;
  if (sent.payload.empty()) c.interp.LastEvent = "No Data";
}

// Forms 0, 1 and 2 match those of del_plu; there is no range form, and the word "all" is refused.
void del_complex(CmdContext& c) {
  if (c.argc() < 1) return c.Fail(kBadParamCount);
  const std::string form = base::Trim(c.arg(1));
  std::string d = "41";
  if (form == "2") {
    if (c.argc() != 1) return c.Fail(kBadParamCount);
    PutU8(d, 2);
  } else if (form == "0") {
    if (c.argc() != 2) return c.Fail(kBadParamCount);
    int32_t code;
    if (!ToCode(c.arg(2), code)) return c.Fail(kBadParams);
    PutU8(d, 0);
    PutI32(d, code);
  } else if (form == "1") {
    if (c.argc() != 2) return c.Fail(kBadParamCount);
    int64_t barcode;
    if (!ToInt64(c.arg(2), barcode)) return c.Fail(kBadParams);
    PutU8(d, 1);
    PutI64(d, barcode);
  } else {
    return c.Fail(kBadParams);
  }
  c.Send(d);
}

}  // namespace

void RegisterGoodsCommands(Interpreter& in) {
  in.Install(CommandId("add_plu"), add_plu);
  in.Install(CommandId("del_plu"), del_plu);
  in.Install(CommandId("get_plus"), get_plus);
  in.Install(CommandId("change_qty"), change_qty);
  in.Install(CommandId("Get_PLU_info"), Get_PLU_info);
  in.Install(CommandId("write_PLU"), write_PLU);
  in.Install(CommandId("add_renew_complex"), add_renew_complex);
  in.Install(CommandId("get_complex_info"), get_complex_info);
  in.Install(CommandId("del_complex"), del_complex);
}

}  // namespace k720::link
