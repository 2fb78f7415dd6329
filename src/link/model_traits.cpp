/*
 * Builds the table of model facts at compile time and answers lookups by type or by name. Each
 * model's row starts as a copy of its family's facts, and a small function then overwrites what
 * that model does differently. The row's index is the model type, and row 0 stands for no model.
 * TraitsOf is the common way in: it turns any number outside the table into row 0, so callers get
 * a usable row without checking the type first. The table is constant, so there is no setup call
 * and no order to keep.
 */
#include "link/model_traits.h"

#include "base/text.h"
#include "link/frame.h"

namespace k720::link {

namespace {

// No model: no frame goes out, and the window offers what it offers before a
// model is chosen.
constexpr ModelTraits kNoModel = {
    .type = 0,
    .name = "",
    .family = FrameFamily::kNone,
    .receiver = ReceiverKind::kNone,
    .transfer_receiver = ReceiverKind::kNone,
    .no_data = NoDataMarker::kByte1,
    .answers_at_once = false,
    .names_reply_file = false,
    .open_port = ModelVerdict::kUnknown,
    .window = WindowVerdict::kUnserved,
    .max_goods = 5120,
    .cashiers = 0,
    .cashier_numbers = 8,
    .tax_groups = 5,
    .status_argument = false,
    .extended_status = false,
    .status_cashier = StatusCashier::kNone,
    .comment_flags = 0,
    .takes_payment = true,
    .long_payment = false,
    .tax_input = TaxInput::kNone,
    .table18_rows = 1,
    .table19_wide = false,
    .small_font = {},
    .serial_record_size = kSerialRecordShort,
    .tax_record_size = kTaxRecordShort,
    .tax_name_size = 16,
    .daily_record_size = 0,
    .daily_totals = 30,
    .daily_extras = DailyExtras::kNone,
    .fm_status_extras = false,
    .personalization_table = false,
    .goods_base_write = false,
    .goods_quantities = false,
    .reads_report_files = true,
    .fiscal_panel = false,
    .executes_z10 = false,
    .daily_list_in_grid = false,
    .about_picture = 0,
};

// What the models of the short frame family (types 1-6) share.
constexpr ModelTraits kShortFamily = {
    .type = 0,
    .name = "",
    .family = FrameFamily::kShort,
    .receiver = ReceiverKind::kPlain,
    .transfer_receiver = ReceiverKind::kPlain,
    .no_data = NoDataMarker::kByte1,
    .answers_at_once = false,
    .names_reply_file = false,
    .open_port = ModelVerdict::kAccepted,
    .window = WindowVerdict::kServed,
    .max_goods = 5120,
    .cashiers = 8,
    .cashier_numbers = 8,
    .tax_groups = 5,
    .status_argument = false,
    .extended_status = true,
    .status_cashier = StatusCashier::kByte29,
    .comment_flags = 6,
    .takes_payment = true,
    .long_payment = false,
    .tax_input = TaxInput::kGroups,
    .table18_rows = 1,
    .table19_wide = false,
    .small_font = {19, 1},
    .serial_record_size = kSerialRecordShort,
    .tax_record_size = kTaxRecordShort,
    .tax_name_size = 16,
    .daily_record_size = kDailyRecordShort,
    .daily_totals = 30,
    .daily_extras = DailyExtras::kNone,
    .fm_status_extras = false,
    .personalization_table = false,
    .goods_base_write = true,
    .goods_quantities = true,
    .reads_report_files = true,
    .fiscal_panel = true,
    .executes_z10 = true,
    .daily_list_in_grid = true,
    .about_picture = 1,
};

// What the models of the long frame family (types 7-11) share.
constexpr ModelTraits kLongFamily = {
    .type = 0,
    .name = "",
    .family = FrameFamily::kLong,
    .receiver = ReceiverKind::kPlain,
    .transfer_receiver = ReceiverKind::kBuffered,
    .no_data = NoDataMarker::kByte1,
    .answers_at_once = false,
    .names_reply_file = false,
    .open_port = ModelVerdict::kAccepted,
    .window = WindowVerdict::kServed,
    .max_goods = 12288,
    .cashiers = 8,
    .cashier_numbers = 32,
    .tax_groups = 6,
    .status_argument = true,
    .extended_status = true,
    .status_cashier = StatusCashier::kByte29,
    .comment_flags = 6,
    .takes_payment = true,
    .long_payment = true,
    .tax_input = TaxInput::kSplit,
    .table18_rows = 3,
    .table19_wide = true,
    .small_font = {18, 2},
    .serial_record_size = kSerialRecordLong,
    .tax_record_size = kTaxRecordLong,
    .tax_name_size = 20,
    .daily_record_size = kDailyRecordLong,
    .daily_totals = 36,
    .daily_extras = DailyExtras::kAlways,
    .fm_status_extras = false,
    .personalization_table = false,
    .goods_base_write = true,
    .goods_quantities = true,
    .reads_report_files = false,
    .fiscal_panel = false,
    .executes_z10 = false,
    .daily_list_in_grid = false,
    .about_picture = 1,
};

// A row: the family's facts, then what this model does its own way.
template <class Own>
constexpr ModelTraits Row(ModelTraits t, int type, const char* name, Own own) {
  // The family arrives by value, so changes made for one row never reach another. The model's own
  // function runs last, and what it sets wins over the family: type 9 starts with 12288 goods from
  // kLongFamily and ends with 8192.
  t.type = type;
  t.name = name;
  own(t);
  return t;
}

// Types 2 and 4-6 keep more in their fiscal memory.
constexpr void FiscalExtras(ModelTraits& t) {
  // Overrides the short family's kNone and false values. Types 2 and 6 change nothing else; types
  // 4 and 5 go on to set their own verdict and picture.
  t.daily_extras = DailyExtras::kLinkLine;
  t.fm_status_extras = true;
  t.personalization_table = true;
}

// Types 7 and 8 answer at once and in pieces of their own, and take goods
// only record by record.
constexpr void PrinterModel(ModelTraits& t) {
  // The long family already uses the buffered receiver for bulk transfers; this extends it to
  // ordinary exchanges, so both go the same way for these two types.
  t.receiver = ReceiverKind::kBuffered;
  t.no_data = NoDataMarker::kByte2Alone;
  t.answers_at_once = true;
  t.names_reply_file = true;
  t.max_goods = 16384;
  // Raises the listed cashiers from the family's 8 to 32, which equals the highest cashier number
  // the long family accepts.
  t.cashiers = 32;
  t.goods_base_write = false;
  t.goods_quantities = false;
}

// Indexed directly by type, hence one row more than kModelCount. To add a model, raise kModelCount
// and append its row at the matching position. If the row is forgotten, the last element is
// zero-filled with type 0 and RowsInOrder stops the build.
constexpr ModelTraits kRows[kModelCount + 1] = {
    kNoModel,
    Row(kShortFamily, 1, "ORBI-K 720LX  7201-1",
        [](ModelTraits& t) {
          // Type 1 has the plainer status reply: no long form, and the cashier in a low nibble
          // instead of byte 29. Its comment command takes 5 flags where the rest of the served
          // short family takes 6.
          t.extended_status = false;
          t.status_cashier = StatusCashier::kLowNibble;
          t.comment_flags = 5;
        }),
    Row(kShortFamily, 2, "ORBI-K 720LX  7201-2", [](ModelTraits& t) { FiscalExtras(t); }),
    Row(kShortFamily, 3, "ORBI-K 720LX -72-01",
        [](ModelTraits& t) {
          // Type 3 is identified by name but turned down by open_port and by the window alike. The
          // values below also switch off its comment and pay commands.
          t.open_port = ModelVerdict::kDisabled;
          t.window = WindowVerdict::kDisconnects;
          t.extended_status = false;
          t.status_cashier = StatusCashier::kNone;
          t.comment_flags = 0;
          t.takes_payment = false;
          t.about_picture = 0;
        }),
    Row(kShortFamily, 4, "ORBI-K53      5301-1",
        [](ModelTraits& t) {
          FiscalExtras(t);
          // Only open_port refuses this type; window keeps the family's kServed, so the window
          // still works with it. Type 5 is set up the same way.
          t.open_port = ModelVerdict::kRefused;
          t.about_picture = 2;
        }),
    Row(kShortFamily, 5, "ORBI-K63      6301-1",
        [](ModelTraits& t) {
          FiscalExtras(t);
          t.open_port = ModelVerdict::kRefused;
          t.about_picture = 3;
        }),
    Row(kShortFamily, 6, "ORBI-K 720LX  7201-3", [](ModelTraits& t) { FiscalExtras(t); }),
    Row(kLongFamily, 7, "ORBI-PR56.01  5601P1",
        [](ModelTraits& t) {
          // Types 7 and 8 share all their behaviour and differ only in number, name and picture,
          // so a change in PrinterModel reaches both.
          PrinterModel(t);
          t.about_picture = 4;
        }),
    Row(kLongFamily, 8, "ORBI-PR83.01  8301P1",
        [](ModelTraits& t) {
          PrinterModel(t);
          t.about_picture = 5;
        }),
    Row(kLongFamily, 9, "ORBI-K720LX   7201-4", [](ModelTraits& t) { t.max_goods = 8192; }),
    Row(kLongFamily, 10, "ORBI-K53.01   5301-2", [](ModelTraits& t) { t.about_picture = 2; }),
    Row(kLongFamily, 11, "ORBI-K63.01   6301-2", [](ModelTraits& t) { t.about_picture = 3; }),
};

// Compares each row's type with its index, row 0 included. Swapping rows 4 and 5 would put type 5
// at index 4 and fail the assertion below, instead of quietly giving one model the facts of
// another.
constexpr bool RowsInOrder() {
  for (int t = 0; t <= kModelCount; ++t)
    if (kRows[t].type != t) return false;
  return true;
}
static_assert(RowsInOrder(), "row t of the model table describes type t");

}  // namespace

bool KnownModelType(int type) {
  // Type 0 has a row but does not count as known, since that row means no model.
  return type >= 1 && type <= kModelCount;
}

const ModelTraits& TraitsOf(int type) {
  // The range check comes before the indexing, so -1 and 12 both yield row 0. The reference points
  // into a static table and stays valid for the whole run.
  return KnownModelType(type) ? kRows[type] : kRows[0];
}

FrameFamily FamilyOf(int type) {
  return TraitsOf(type).family;
}

int MatchModel(std::string_view text, bool first_match) {
  // The search starts at 1: row 0 has no name to match, and 0 is already the answer for no match.
  int found = 0;
  for (int t = 1; t <= kModelCount; ++t) {
    if (base::MatchesMask(kRows[t].name, text)) {
      found = t;
      // Without the break the loop runs on and each later match replaces the earlier one: matches
      // at 2 and 6 give 2 with first_match and 6 without.
      if (first_match) break;
    }
  }
  return found;
}

}  // namespace k720::link
