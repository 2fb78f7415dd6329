#pragma once
// The model table: one row of facts for each model type. Everything that
// differs between the register models is read from here; nobody else asks
// "is it type 7?".
#include <cstddef>
#include <string_view>

namespace k720::link {

// The frame families of link/frame.h.
enum class FrameFamily;

constexpr int kModelCount = 11;

// How the replies of ordinary exchanges are read.
enum class ReceiverKind {
  kNone,      // no model: nothing is sent
  kPlain,     // a packet head, then the rest of the packet
  kBuffered,  // whatever arrives, scanned for whole packets
};

// Where an ACK carries its "no data" marker.
enum class NoDataMarker {
  kByte1,       // data byte 1
  kByte2Alone,  // data byte 2, in a packet holding nothing else
};

// What open_port makes of an identified type.
enum class ModelVerdict {
  kAccepted,
  kDisabled,  // known, but the tool does not serve it (317)
  kRefused,   // known, refused by the command language (315)
  kUnknown,   // no row of the model table (315)
};

// What the window makes of a connected type.
enum class WindowVerdict {
  kServed,
  kUnserved,     // said so; the port stays open
  kDisconnects,  // said so, and disconnected unless in the test mode
};

// Where get_status finds the logged-in cashier.
enum class StatusCashier { kNone, kLowNibble, kByte29 };

// The fields set_taxes takes after its three flags.
enum class TaxInput {
  kNone,    // no model: refused (315)
  kGroups,  // four groups of VAT rate, levy rate and a 16-byte name
  kSplit,   // four VAT rates, then five groups of levy rate and a 20-byte name
};

// The VAT rates and the levy groups that set_taxes carries.
constexpr int VatRatesOf(TaxInput input) {
  return input == TaxInput::kNone ? 0 : 4;
}
constexpr int LeviesOf(TaxInput input) {
  return input == TaxInput::kSplit ? 5 : input == TaxInput::kGroups ? 4 : 0;
}

// What a fiscal-memory daily record carries after its receipt counts.
enum class DailyExtras {
  kNone,
  kLinkLine,  // two bytes and a time, shown in the link's line only
  kAlways,    // two bytes and a time, in every listing
};

// A settings table row addressed by a command line.
struct TableRow {
  int table = 0;  // 0: the model has none
  int row = 0;
};

// Record sizes of the fiscal-memory tables.
constexpr size_t kSerialRecordShort = 24;  // table 0
constexpr size_t kSerialRecordLong = 28;
constexpr size_t kTaxRecordShort = 116;  // table 2
constexpr size_t kTaxRecordLong = 160;
constexpr size_t kDailyRecordShort = 264;  // table 3
constexpr size_t kDailyRecordLong = 312;

struct ModelTraits {
  int type;          // the row number, 0 for none
  const char* name;  // as the register names itself (inner blanks count); "" for none

  // --- the line ---
  FrameFamily family;
  ReceiverKind receiver;           // ordinary exchanges
  ReceiverKind transfer_receiver;  // the window's bulk transfers
  NoDataMarker no_data;
  bool answers_at_once;   // no pause after a frame
  bool names_reply_file;  // an exchange that writes its file replies "file;bytes;"

  // --- connecting ---
  ModelVerdict open_port;
  WindowVerdict window;

  // --- capacities ---
  int max_goods;        // goods records the register holds
  int cashiers;         // cashiers the window lists (0 without a model)
  int cashier_numbers;  // highest cashier number the commands accept
  int tax_groups;       // rates of the tax record; MaxTaxGroup of the goods

  // --- command layouts ---
  bool status_argument;  // get_status;n; (else get_status; only)
  bool extended_status;  // get_status: blocking flags and the long form
  StatusCashier status_cashier;
  int comment_flags;   // flags comment takes; 0: comment refused
  bool takes_payment;  // pay is refused (317) when not
  bool long_payment;   // pay;type;number;amount; too
  TaxInput tax_input;
  int table18_rows;     // rows of settings table 18; 1: one value, at index 0
  bool table19_wide;    // table 19 is one int at index 0 (else a byte a row)
  TableRow small_font;  // the receipt's small-font switch

  // --- fiscal memory ---
  size_t serial_record_size;  // table 0 and get_serial_num
  size_t tax_record_size;     // table 2 and get_taxes
  size_t tax_name_size;       // the name of one tax group
  size_t daily_record_size;   // table 3; 0: none
  int daily_totals;           // money totals of a daily record
  DailyExtras daily_extras;
  bool fm_status_extras;       // Get_FM_status's two more numbers
  bool personalization_table;  // table 5 exists

  // --- the goods on the register ---
  bool goods_base_write;  // the base written from a position ("32"); else refused (307)
  bool goods_quantities;  // quantity changes ("33"); else refused (307)

  // --- the window ---
  bool reads_report_files;  // the X1, X3 and journal files are decoded
  bool fiscal_panel;        // the reports page's fiscal panel; else refused
  bool executes_z10;        // the reports page's "Z10"; else refused
  bool daily_list_in_grid;  // daily reports go to the grid (else to a text file)
  int about_picture;        // the About box's family picture, 0 for none

  bool known() const { return type != 0; }
};

// Row `type`; row 0 (no model) for any number outside 1..kModelCount.
const ModelTraits& TraitsOf(int type);
// Whether `type` names a row of the table.
bool KnownModelType(int type);
// The frame family of a type.
FrameFamily FamilyOf(int type);

// The name of row 1..11; empty for any other number.
inline const char* ModelTableName(int type) {
  return TraitsOf(type).name;
}
// The row whose name matches `text` as command names are compared (letter
// case ignored, wildcards in the table name); first_match picks the first
// matching row, else the last one wins. 0 when none matches.
int MatchModel(std::string_view text, bool first_match);

}  // namespace k720::link
