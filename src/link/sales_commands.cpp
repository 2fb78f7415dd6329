// Receipts, payments and the tax rates. The device and goods families live
// beside this file; RegisterSalesCommands installs all three.
#include <string>

#include "base/platform.h"
#include "link/args.h"
#include "link/interpreter.h"
#include "link/model_traits.h"
#include "link/result_codes.h"
#include "link/sales_command_sets.h"

namespace k720::link {

namespace {

using namespace args;

// Sells by code or by barcode. The arguments are flags, quantity, the article's number and an
// optional price, and they go into the frame in that order. Any argument that does not parse ends
// the command before anything is sent.
void Sale_PLU(CmdContext& c) {
  if (c.argc() != 3 && c.argc() != 4) return c.Fail(kBadParamCount);
  uint8_t flags;
  int32_t qty;
  if (!ToByte(c.argOr(1, "0"), flags) || !ToQuantity(c.argOr(2, "0"), qty))
    return c.Fail(kBadParams);
  std::string d = "O1";
  PutU8(d, flags);
  PutI32(d, qty);
  // Bit 1 of the flags decides how argument 3 is read: flags 2 sends it as an eight-byte barcode,
  // flags 1 as a four-byte code.
  if (flags & 2) {
    int64_t barcode;
    if (!ToInt64(c.arg(3), barcode)) return c.Fail(kBadParams);
    PutI64(d, barcode);
  } else {
    int32_t code;
    if (!ToCode(c.arg(3), code)) return c.Fail(kBadParams);
    PutI32(d, code);
  }
  if (c.argc() == 4) {
    int32_t price;
    // A price that is given must not be 0; to sell without one, the fourth argument has to be left
    // out.
    if (!ToPrice(c.arg(4), price) || price == 0) return c.Fail(kBadParams);
    PutI32(d, price);
  }
  const ExchangeResult& sent = c.Send(d);
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  // One byte and an eight-byte amount. The exact length is checked first because the reads below
  // use fixed offsets.
  if (p.size() != 9) return c.Fail(kDataError);
  c.reply() = std::to_string(GetU8(p, 0)) + ";" + Money(GetI64(p, 1)) + ";";
}

void pay(CmdContext& c) {
  // A model that takes no payment gets nothing sent, and that is no success.
  if (!c.traits().takes_payment) return c.Fail(kRegisterDisabled);
  // Three arguments mean the long form only on a model that has it; on others they fail the count
  // check below. Two arguments take the short form on either kind.
  const bool long_form = c.traits().long_payment && c.argc() == 3;
  if (c.argc() != 2 && !long_form) return c.Fail(kBadParamCount);
  uint8_t type;
  if (!ToByte(c.argOr(1, "0"), type) || type >= 8) return c.Fail(kBadParams);
  std::string d = "O2";
  if (long_form) {
    int32_t number;
    int64_t amount;
    if (!ToInt(c.arg(2), number) || !ToAmount(c.arg(3), amount)) return c.Fail(kBadParams);
    // Adding 128 sets the top bit, which tells the long form from the short one. As the type is
    // below 8, the sum still fits a byte: type 2 goes out as 130.
    PutU8(d, type + 128);
    PutAmount5(d, amount);
    PutI32(d, number);
    PutI32(d, 0);
  } else {
    int64_t amount;
    if (!ToAmount(c.arg(2), amount)) return c.Fail(kBadParams);
    PutU8(d, type);
    PutAmount5(d, amount);
  }
  // An unidentified model gets no frame; the link answers 315 for it.
  const ExchangeResult& sent = c.Send(d);
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  if (p.size() != 8) return c.Fail(kDataError);
  c.reply() = Money(GetI64(p, 0)) + ";";
}

void discount_surcharge(CmdContext& c) {
  if (c.argc() != 2) return c.Fail(kBadParamCount);
  uint8_t type;
  int64_t amount;
  if (!ToByte(c.arg(1), type) || !ToAmount(c.arg(2), amount)) return c.Fail(kBadParams);
  std::string d = "O3";
  PutU8(d, type);
  PutAmount5(d, amount);
  const ExchangeResult& sent = c.Send(d);
  if (!sent.ok()) return;
  // No payload is read here, so an exchange that is ok but not complete has to be turned into an
  // error explicitly.
  if (!sent.complete) c.Fail(kDataError);
}

void cancel_receipt(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  c.Send("O4");
}

void open_receipt(CmdContext& c) {
  if (c.argc() != 1) return c.Fail(kBadParamCount);
  uint8_t type;
  if (!ToByte(c.arg(1), type)) return c.Fail(kBadParams);
  std::string d = "O8";
  PutU8(d, type);
  c.Send(d);
}

void print_receipt_copy(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  c.Send("OF");
}

void print_empty_receipt(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  // The length is given because the third byte is zero, where a plain literal would end. This is
  // the frame open_receipt builds for type 0; unless it succeeds, the payment is not sent.
  if (!c.Send(std::string("O8\0", 3)).ok()) return;
  // The register needs a moment between opening and paying.
  base::SleepMs(300);
  // The six zeros follow the short form of pay: type 0, then a five-byte amount of 0.
  c.Send(std::string("O2") + std::string(6, '\0'));
}

// The model fixes how many numeric flags precede the text, so the text is argument 6 on one model
// and argument 7 on another.
void comment(CmdContext& c) {
  const int flag_count = c.traits().comment_flags;
  if (flag_count != 5 && flag_count != 6) return c.Fail(kBadParams);
  const bool five_flags = flag_count == 5;
  const size_t flags = static_cast<size_t>(flag_count);
  if (c.argc() != flags + 1) return c.Fail(kBadParamCount);
  int32_t f[6] = {};
  for (size_t i = 0; i < flags; ++i)
    if (!ToInt(c.arg(i + 1), f[i])) return c.Fail(kBadParams);
  const std::string& text = c.arg(flags + 1);
  // The length travels in a single byte, so a longer limit must not pass 255.
  if (text.empty() || text.size() > 240) return c.Fail(kBadParams);
  // The first flag gives its two low bits, the others one bit each. The last flag lands on 128 in
  // both layouts; 64 is used only with six flags. Flags 1,0,1,0,1 give 1 + 8 + 128 = 137, while
  // 1,0,1,0,1,0 give 1 + 8 + 64 = 73.
  unsigned attr = (f[0] & 3) + (f[1] ? 4 : 0) + (f[2] ? 8 : 0) + (f[3] ? 16 : 0);
  if (five_flags)
    attr += f[4] ? 128 : 0;
  else
    attr += (f[4] ? 64 : 0) + (f[5] ? 128 : 0);
  std::string d = "O5";
  PutU8(d, static_cast<unsigned>(text.size()));
  PutU8(d, attr);
  d += text;
  c.Send(d);
}

void in_out(CmdContext& c) {
  if (c.argc() != 2 && c.argc() != 3) return c.Fail(kBadParamCount);
  uint8_t type;
  int64_t amount;
  if (!ToByte(c.arg(1), type) || !ToAmount(c.arg(2), amount)) return c.Fail(kBadParams);
  static constexpr size_t kTextSize[] = {0, 56, 112, 224};
  // Bits 5 and 6 of the type choose the text size: type 64 gives index 2, so 112 bytes. With index
  // 0 no text is sent, even if a third argument was given.
  const size_t text_size = kTextSize[(type >> 5) & 3];
  if (text_size != 0 && c.arg(3).empty()) return c.Fail(kBadParams);
  std::string d = "O6";
  PutU8(d, type);
  PutAmount5(d, amount);
  if (text_size != 0) d += Text(c.arg(3), text_size);
  c.Send(d);
}

void Get_cashbox_sum(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send(std::string("70\x01", 3));
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  // Eight amounts of eight bytes each; the loop below relies on this exact length.
  if (p.size() != 64) return c.Fail(kDataError);
  std::string r;
  for (size_t off = 0; off < 64; off += 8) r += Money(GetI64(p, off)) + ";";
  c.reply() = r;
}

void show_subtotal(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  const ExchangeResult& sent = c.Send("PS");
  if (!sent.ok()) return;
  const std::string& p = sent.payload;
  if (p.size() != 8) return c.Fail(kDataError);
  c.reply() = Money(GetI64(p, 0)) + ";";
}

// --- tax rates ---

void get_taxes(CmdContext& c) {
  if (c.argc() != 0) return c.Fail(kBadParamCount);
  std::string d = "04";
  PutI32(d, 2);
  PutI32(d, -1);
  const ExchangeResult& sent = c.Send(d);
  if (!sent.ok()) return;
  const ModelTraits& t = c.traits();
  const std::string& p = sent.payload;
  // The window takes this as a port failure and disconnects.
  if (p.size() != t.tax_record_size) return c.Fail(kPortError);
  // The length was compared only with the model's record size, so the traits must agree with each
  // other: the reads below need 16 + tax_groups * (4 + tax_name_size) bytes.
  const int rates = t.tax_groups;
  const size_t rate_size = 4 + t.tax_name_size;
  std::string r = std::to_string(GetI32(p, 0)) + ";" +
                  FormatDate(GetU8(p, 4), GetU8(p, 5), GetU16(p, 6)) + ";" +
                  (GetU8(p, 8) ? "1" : "0") + ";" + (GetU8(p, 9) ? "1" : "0") + ";" +
                  std::to_string(GetU8(p, 10)) + ";";
  for (int k = 0; k < rates; ++k) {
    // The groups start at byte 12, after the fixed head; byte 11 is not reported. With a 16-byte
    // name a group takes 20 bytes, so the second starts at 32 and its name at 36.
    size_t off = 12 + k * rate_size;
    r += Rate(GetI16(p, off)) + ";" + Rate(GetI16(p, off + 2)) + ";" +
         EscapeSemicolons(TextField(p, off + 4, rate_size - 4)) + ";";
  }
  r += std::to_string(GetI32(p, 12 + rates * rate_size)) + ";";
  c.reply() = r;
}

// Appends a percentage as two bytes, or leaves the frame as it was and returns false.
bool PutPercent(std::string& d, const std::string& s) {
  int16_t v;
  if (!ToPercent(s, v)) return false;
  PutI16(d, v);
  return true;
}

// Builds the frame in one of two layouts chosen by the model's tax input. It is sent only at the
// end, so a bad argument halfway through changes nothing in the register.
void set_taxes(CmdContext& c) {
  const TaxInput input = c.traits().tax_input;
  if (input == TaxInput::kNone) return c.Fail(kUnknownModel);
  const bool wide = input == TaxInput::kSplit;
  if (c.argc() != (wide ? 17u : 15u)) return c.Fail(kBadParamCount);
  unsigned flags = 0;
  for (int i = 0; i < 3; ++i) {
    int32_t f;
    if (!ToInt(c.arg(i + 1), f)) return c.Fail(kBadParams);
    // Arguments 1 to 3 become bits 0 to 2, any non-zero value counting as set: 1,0,1 gives 5.
    if (f != 0) flags |= 1u << i;
  }
  std::string d = "10";
  PutU8(d, flags);
  if (!wide) {
    for (size_t g = 0; g < static_cast<size_t>(LeviesOf(input)); ++g) {
      // Each group takes three arguments, two rates and a name, so the second group begins at
      // argument 7.
      size_t a = 4 + 3 * g;
      if (!PutPercent(d, c.arg(a)) || !PutPercent(d, c.arg(a + 1))) return c.Fail(kBadParams);
      d += Text(c.argOr(a + 2, " "), 16);
    }
  } else {
    const size_t vats = static_cast<size_t>(VatRatesOf(input));
    for (size_t a = 4; a < 4 + vats; ++a)
      if (!PutPercent(d, c.arg(a))) return c.Fail(kBadParams);
    for (size_t g = 0; g < static_cast<size_t>(LeviesOf(input)); ++g) {
      // In the split layout the VAT rates come first as a block; each levy then takes two
      // arguments, one rate and a name, right after them.
      size_t a = 4 + vats + 2 * g;
      if (!PutPercent(d, c.arg(a))) return c.Fail(kBadParams);
      d += Text(c.argOr(a + 1, " "), 20);
    }
  }
  c.Send(d);
}

}  // namespace

// The handlers above are local to this file, so a new one can be reached by name only once it is
// installed here.
void RegisterSalesCommands(Interpreter& in) {
  in.Install(CommandId("Sale_PLU"), Sale_PLU);
  in.Install(CommandId("pay"), pay);
  in.Install(CommandId("discount_surcharge"), discount_surcharge);
  in.Install(CommandId("cancel_receipt"), cancel_receipt);
  in.Install(CommandId("comment"), comment);
  in.Install(CommandId("set_taxes"), set_taxes);
  in.Install(CommandId("Get_cashbox_sum"), Get_cashbox_sum);
  in.Install(CommandId("get_taxes"), get_taxes);
  in.Install(CommandId("show_subtotal"), show_subtotal);
  in.Install(CommandId("in_out"), in_out);
  in.Install(CommandId("open_receipt"), open_receipt);
  in.Install(CommandId("print_receipt_copy"), print_receipt_copy);
  in.Install(CommandId("print_empty_receipt"), print_empty_receipt);
  RegisterDeviceCommands(in);
  RegisterGoodsCommands(in);
}

}  // namespace k720::link
