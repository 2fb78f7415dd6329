/*
 * Carries out operator commands on one goods table and reports each outcome as log lines, status
 * texts or dialogs, converting UTF-8 data texts on their way to the feedback. Connect has to
 * succeed first: it seeds missing files from templates, opens goods.cds and sets the starting
 * order, and the record commands refuse to work on a closed table. Column commands parse their
 * input text and then write to the active records, so the filter left by an earlier command
 * decides what they touch. Record-by-record changes run between Begin and Commit, and a failed
 * write rolls them back.
 */
#include "goods/goods_database.h"

#include <filesystem>

#include "base/cp1251.h"
#include "base/file_util.h"
#include "base/install_layout.h"
#include "base/text.h"
#include "goods/goods_number.h"
#include "goods/goods_texts.h"
#include "goods/text_shorthands.h"

namespace k720::goods {
namespace {

using namespace goods_shorthands;

const char* kBr = "\n\r";

// Replaces the last extension or appends one where there is none: "Data" and "Data.txt" both
// become "Data.cds". A dot inside a name counts as the start of an extension, so "stock 1.5"
// becomes "stock 1.cds".
std::string WithExtension(const std::string& name, const std::string& ext) {
  std::filesystem::path p(name);
  p.replace_extension(ext);
  return p.string();
}

// The exact decimal text of factor/100 * price (for the multiply log).
std::string ExactProductText(int64_t factor_hundredths, const DecimalNumber& price) {
  // The factor is widened to 128 bits before its sign is turned, because the lowest int64_t value
  // has no positive counterpart in 64 bits.
  unsigned __int128 f =
      factor_hundredths < 0
          ? static_cast<unsigned __int128>(-static_cast<__int128>(factor_hundredths))
          : static_cast<unsigned __int128>(factor_hundredths);
  unsigned __int128 m = price.mantissa;
  // Dividing the largest value by m finds an overflow before the multiplication could wrap. The
  // "?" is harmless to the prices, since the text goes to the log and the new price is computed
  // separately.
  if (m != 0 && f > (~static_cast<unsigned __int128>(0)) / m) return "?";
  unsigned __int128 v = f * m;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  // The factor stays in hundredths, so the text is in hundredths too: factor 150 with mantissa
  // 1000 and scale 2 gives 150000, printed as "1500". Zeros are put in front until one digit is
  // left before the point: factor 1 with mantissa 5 and scale 3 gives "5", then "0005", then
  // "0.005".
  int scale = price.scale;
  while (static_cast<int>(digits.size()) <= scale) digits.insert(digits.begin(), '0');
  std::string out = digits.substr(0, digits.size() - scale);
  std::string frac = digits.substr(digits.size() - scale);
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) out += "." + frac;
  // The sign is negative when exactly one operand is negative. Testing the finished text keeps a
  // zero product from being printed as "-0".
  bool negative = (factor_hundredths < 0) != price.negative && out != "0";
  return negative ? "-" + out : out;
}

}  // namespace

GoodsDatabase::GoodsDatabase(base::Feedback& feedback) : feedback_(feedback) {}

std::string GoodsDatabase::work_dir() const {
  return work_dir_.empty() ? base::CurrentDir() : work_dir_;
}

std::string GoodsDatabase::template_dir() const {
  return template_dir_.empty() ? base::TemplateDir() : template_dir_;
}

// Without a callback the bare number is the message, so code 302 reads "302".
std::string GoodsDatabase::ErrorText(int code) const {
  if (error_text_) return error_text_(code);
  return std::to_string(code);
}

std::string GoodsDatabase::GoodsPath() const {
  return base::JoinPath(work_dir(), "goods.cds");
}

void GoodsDatabase::LogUtf8(const std::string& utf8) {
  feedback_.msg_put(Cp(utf8));
}

// Callers pass a count they have just taken, so a read failure during that count is already in
// read_error() when it is tested here.
void GoodsDatabase::LogCount(int64_t n) {
  // A table that could not be read is not one of 0 records.
  if (!table_.read_error().empty()) {
    feedback_.msg_put(T(GoodsText::kError) + ": " + Cp(table_.read_error()));
    return;
  }
  feedback_.msg_put(std::to_string(n) + " " + T(GoodsText::kRecords));
}

bool GoodsDatabase::CloseIfUnreadable() {
  if (!table_.IsOpen() || table_.read_error().empty()) return false;
  // The reason is copied before Close, so the message does not depend on what a closed table still
  // holds.
  const std::string why = table_.read_error();
  table_.Close();
  feedback_.ShowerrWind(T(GoodsText::kError) + " " + Cp(GoodsPath()) + ": " + Cp(why));
  return true;
}

void GoodsDatabase::ConversionError(const std::string& text) {
  feedback_.ShowerrWind(T(GoodsText::kBadValue) + ": '" + Cp(text) + "'");
}

bool GoodsDatabase::CheckOpen() {
  if (table_.IsOpen()) return true;
  feedback_.DlgVM(base::Feedback::kError, T(GoodsText::kDbNotConnected));
  feedback_.putSts(1, T(GoodsText::kDbNotConnected));
  return false;
}

// An open table is left alone, with its filter and order, and check is then ignored. To reload the
// file, call Disconnect first, as ImportFromDbFile does.
bool GoodsDatabase::Connect(GoodsTable::FileCheck check) {
  if (table_.IsOpen()) {
    feedback_.putSts(1, T(GoodsText::kDbAlreadyConnected));
    return true;
  }
  feedback_.ClrStsAll();
  feedback_.SetCheck("cbfltronoff", false);
  table_.SetFilterOff();
  const std::string path = GoodsPath();
  // The result of the creation is not tested here; whether Open succeeds below decides what
  // Connect returns.
  if (!base::FileExists(path)) {
    feedback_.msg_put(T(GoodsText::kFileNotFound) + " " + "Goods.cds");
    CreateEmptyDatabase();
  }
  Disconnect();
  std::string error;
  if (!table_.Open(path, &error, check)) {
    // A damaged file stays as it is: nothing is created over it.
    feedback_.ShowerrWind(T(GoodsText::kError) + " " + Cp(path) + ": " + Cp(error));
    return false;
  }
  // The count comes before CloseIfUnreadable on purpose: it reads the table, so damage that Open
  // let through can show up here and make the connection fail.
  const int64_t total = table_.TotalCount();
  if (CloseIfUnreadable()) return false;
  feedback_.msg_put(std::to_string(total) + " " + T(GoodsText::kRecords) + " " +
                    T(GoodsText::kInBase));
  table_.SetOrder(GoodsField::Code, true);
  // Matches the ascending Code order just set: with the toggle clear, the next title click sorts
  // descending.
  sort_toggle_ = false;
  return true;
}

void GoodsDatabase::Disconnect() {
  feedback_.ClrStsAll();
  table_.Close();
}

// Does not look for existing targets; Connect calls it only after finding goods.cds missing. A
// failure on the first file does not stop the second, and the result is true only if both were
// copied.
bool GoodsDatabase::CreateEmptyDatabase() {
  const std::string dir = work_dir();
  bool all = true;
  for (const char* name : {"goods.cds", "goodstmp.cds"}) {
    std::string target = base::JoinPath(dir, name);
    std::string data;
    // The template is read in full before the target is written, so a missing template leaves the
    // target alone.
    bool ok = base::ReadFile(base::JoinPath(template_dir(), name), data) &&
              base::WriteFileAtomic(target, data);
    // Both lines name goods.cds in their first part, as the program always did.
    if (ok) {
      feedback_.msg_put("Copy goods.cds to " + Cp(target));
    } else {
      feedback_.msg_put(T(GoodsText::kError) + " Copy goods.cds to " + Cp(target));
      all = false;
    }
  }
  return all;
}

bool GoodsDatabase::Clear() {
  feedback_.ClrStsAll();
  if (!table_.IsOpen()) {
    feedback_.DlgVM(base::Feedback::kError, T(GoodsText::kDbNotConnected));
    feedback_.msg_put(T(GoodsText::kDbNotConnected));
    return false;
  }
  if (!feedback_.DlgVM(base::Feedback::kConfirmation,
                       T(GoodsText::kAllDataDeleted) + kBr + T(GoodsText::kAreYouSure))) {
    return false;
  }
  // Reached only after the user agrees, so a refusal keeps the current filter. If the deletion
  // then fails, the filter stays off.
  table_.SetFilterOff();
  std::string error;
  if (!table_.DeleteAll(&error)) {
    feedback_.msg_put(T(GoodsText::kError) + ": " + Cp(error));
    return false;
  }
  return true;
}

bool GoodsDatabase::SaveBinary(const std::string& chosen) {
  feedback_.ClrStsAll();
  if (!table_.IsOpen()) {
    feedback_.msg_put(T(GoodsText::kNoActiveData));
    // The table is closed here, so CheckOpen adds its dialog and status text and returns false.
    return CheckOpen();
  }
  // Trimming serves only the test for a blank name; any other name is used with its spaces.
  std::string name = base::Trim(chosen).empty() ? "Data.cds" : chosen;
  // Set before the write, so current_file() names this file even when the save fails.
  current_file_ = WithExtension(name, ".cds");
  std::string target = base::JoinPath(work_dir(), current_file_);
  std::string error;
  if (!table_.SaveActiveAs(target, {}, &error)) {
    feedback_.DlgVM(base::Feedback::kError,
                    T(GoodsText::kError) + ": " + Cp(current_file_) + "; " + Cp(error));
    return false;
  }
  feedback_.DlgVM(base::Feedback::kInformation,
                  T(GoodsText::kFileSaved) + ": " + Cp(current_file_));
  return true;
}

// The table is closed before its file is replaced and is opened again afterwards. The result
// speaks of the copy alone, not of the reconnection.
bool GoodsDatabase::ImportFromDbFile(const std::string& file) {
  table_.SetFilterOff();
  current_file_ = file;
  Disconnect();
  std::string error;
  bool ok = GoodsTable::CopyTableFile(base::JoinPath(work_dir(), file), GoodsPath(), {}, &error);
  if (!ok) {
    // goods.cds is untouched; the user keeps the table as it was.
    feedback_.DlgVM(base::Feedback::kError,
                    T(GoodsText::kBadFile) + " " + Cp(file) + kBr + Cp(error));
  }
  // Runs after a failed copy too, because Disconnect has already closed the table the user was
  // working with.
  Connect();
  return ok;
}

// One toggle serves all columns. After Connect, a click on one title sorts descending and the next
// click sorts ascending, even if it falls on another column. When the filter leaves no records,
// the click changes neither order nor toggle.
void GoodsDatabase::TitleClick(GoodsField field) {
  if (!table_.IsOpen() || table_.Count() == 0) return;
  feedback_.ClrStsAll();
  const std::string name = FieldName(field);
  if (sort_toggle_) {
    sort_toggle_ = false;
    table_.SetOrder(field, true);
    feedback_.msg_put(name + ". " + T(GoodsText::kAzIndex) + std::to_string(table_.Count()) + " " +
                      T(GoodsText::kRecords));
  } else {
    sort_toggle_ = true;
    table_.SetOrder(field, false);
    feedback_.msg_put(name + ". " + T(GoodsText::kZaIndex) + std::to_string(table_.Count()) + " " +
                      T(GoodsText::kRecords));
  }
}

bool GoodsDatabase::FilterSwitchOn(const std::string& expression) {
  if (!table_.IsOpen()) {
    feedback_.msg_put(T(GoodsText::kDbNotConnected));
    return false;
  }
  bool ticked = true;
  std::string error;
  // Both refusals clear the check box and the return value together, so the window and its caller
  // agree. The count is logged in all three cases.
  switch (table_.SetFilter(expression, &error)) {
    case FilterExpr::Status::kOk:
      feedback_.msg_put(T(GoodsText::kFilter) + ": " + Cp(expression));
      break;
    case FilterExpr::Status::kInvalid:
      feedback_.DlgVM(base::Feedback::kError, T(GoodsText::kBadParams) + kBr + Cp(error));
      feedback_.SetCheck("cbfltronoff", false);
      ticked = false;
      break;
    case FilterExpr::Status::kEmpty:
      feedback_.DlgVM(base::Feedback::kError, T(GoodsText::kFilterEmpty));
      feedback_.putSts(1, T(GoodsText::kFilterEmpty));
      feedback_.SetCheck("cbfltronoff", false);
      ticked = false;
      break;
  }
  LogCount(table_.Count());
  return ticked;
}

void GoodsDatabase::FilterSwitchOff() {
  // Comes before the open check, so the filter is dropped on a closed table as well.
  table_.SetFilterOff();
  if (!table_.IsOpen()) {
    feedback_.msg_put(T(GoodsText::kDbNotConnected));
    return;
  }
  LogCount(table_.Count());
}

// Offers the text last confirmed in the dialog, even one that was refused. Cancelling the dialog
// forgets it and brings the sample expression back.
std::string GoodsDatabase::FilterDialogProposal() const {
  return last_filter_ ? *last_filter_ : "Code > 1000 and Qty< 10";
}

bool GoodsDatabase::FilterDialogAccepted(const std::string& expression) {
  feedback_.ClrStsAll();
  // Stored before any check, so a mistyped expression is offered again for correction.
  last_filter_ = expression;
  feedback_.putSts(1, T(GoodsText::kFilter) + ": " + Cp(expression));
  if (!CheckOpen()) return false;
  std::string error;
  const FilterExpr::Status status = table_.SetFilter(expression, &error);
  const bool ok = status == FilterExpr::Status::kOk;
  if (status == FilterExpr::Status::kInvalid)
    feedback_.DlgVM(base::Feedback::kError, T(GoodsText::kBadParams) + kBr + Cp(error));
  else if (!ok)
    feedback_.DlgVM(base::Feedback::kError, T(GoodsText::kBadParams));
  LogCount(table_.Count());
  return ok;
}

void GoodsDatabase::FilterOff() {
  feedback_.ClrStsAll();
  feedback_.putSts(1, T(GoodsText::kFilterOff));
  table_.SetFilterOff();
  LogCount(table_.Count());
}

// With no marked records the writing is skipped and the filter simply shows what already has X
// set.
void GoodsDatabase::DynamicSelectionFilter(const std::vector<int64_t>& marked_ids) {
  feedback_.ClrStsAll();
  if (!CheckOpen()) return;
  table_.SetFilterOff();
  if (!marked_ids.empty()) {
    // Marks that did not all reach the file mark nothing.
    std::string error;
    // The flag carries the first failure through the loop and past Commit to a single rollback.
    // The function then returns with the filter already off and x=true not applied.
    bool marked = table_.Begin(&error);
    for (int64_t id : marked_ids) {
      if (!marked) break;
      marked = table_.SetValue(id, GoodsField::X, int64_t{1}, &error);
    }
    if (marked) marked = table_.Commit(&error);
    if (!marked) {
      table_.Rollback();
      feedback_.ShowerrWind(T(GoodsText::kError) + ": " + Cp(error));
      return;
    }
  }
  std::string error;
  // X is not cleared beforehand, so records marked by an earlier command pass this filter together
  // with the new ones.
  if (table_.SetFilter("x=true", &error) != FilterExpr::Status::kOk)
    feedback_.ShowerrWind(T(GoodsText::kError) + ": " + Cp(error));
  LogCount(table_.Count());
}

bool GoodsDatabase::DeleteActiveRecords() {
  feedback_.ClrStsAll();
  if (!CheckOpen()) return false;
  std::string error;
  bool ok = table_.DeleteActive(nullptr, &error);
  if (!ok) feedback_.msg_put(T(GoodsText::kError) + ": " + Cp(error));
  LogCount(table_.Count());
  return ok;
}

bool GoodsDatabase::MarkActive(const std::function<bool()>& change) {
  feedback_.ClrStsAll();
  if (!CheckOpen()) return false;
  // Counted before the change, because changing X can move records out of the filter: with x=true
  // showing 5 records, unselecting them can leave none, yet the status says 5. The count is shown
  // even if the change fails.
  int64_t n = table_.Count();
  bool ok = change();
  feedback_.putSts(1, std::to_string(n));
  return ok;
}

bool GoodsDatabase::SelectAllActive() {
  return MarkActive([this] { return table_.SetValueActive(GoodsField::X, int64_t{1}); });
}

bool GoodsDatabase::UnselectAllActive() {
  return MarkActive([this] { return table_.SetValueActive(GoodsField::X, int64_t{0}); });
}

bool GoodsDatabase::InvertSelection() {
  return MarkActive([this] { return table_.InvertActive(GoodsField::X); });
}

void GoodsDatabase::ColumnCommandCancelled() {
  feedback_.Beep(200, 500);
}

std::optional<double> GoodsDatabase::NumberArgument(const std::string& text) {
  feedback_.ClrStsAll();
  if (!CheckOpen()) return std::nullopt;
  // There is no sign check here, unlike in WholeArgument. On nullopt the user has already been
  // told why, so callers just return false.
  auto v = ParseNumberText(text);
  if (!v) ConversionError(text);
  return v;
}

std::optional<int64_t> GoodsDatabase::WholeArgument(const std::string& text) {
  feedback_.ClrStsAll();
  if (!CheckOpen()) return std::nullopt;
  auto v = ParseWholeNumber(text);
  if (!v || *v < 0) {
    ConversionError(text);
    return std::nullopt;
  }
  return v;
}

bool GoodsDatabase::SetQtyActive(const std::string& text) {
  auto v = NumberArgument(text);
  if (!v) return false;
  // A quantity over the limit is written as 0, not refused: 4294967000 is kept, 4294967001 becomes
  // 0.
  double value = *v > 4294967000.0 ? 0.0 : *v;
  return table_.SetValueActive(GoodsField::Qty, value);
}

bool GoodsDatabase::SetChQtyActive(const std::string& text) {
  auto v = NumberArgument(text);
  if (!v) return false;
  // The same rule with another limit: 2147483647 is kept, 2147483648 becomes 0.
  double value = *v > 2147483647.0 ? 0.0 : *v;
  return table_.SetValueActive(GoodsField::ChQty, value);
}

bool GoodsDatabase::SetTaxActive(const std::string& text, int max_tax_group) {
  auto v = WholeArgument(text);
  if (!v) return false;
  // Unlike the quantity and Dep commands, a number over the limit is refused and no record
  // changes.
  if (*v > max_tax_group) {
    feedback_.msg_put(T(GoodsText::kBadValue) + ": Tax " + std::to_string(*v));
    return false;
  }
  return table_.SetValueActive(GoodsField::Tax, *v);
}

bool GoodsDatabase::SetDepActive(const std::string& text) {
  auto v = WholeArgument(text);
  if (!v) return false;
  // 64 is kept, while 65 and above are written as 0.
  int64_t value = *v > 64 ? 0 : *v;
  return table_.SetValueActive(GoodsField::Dep, value);
}

// Takes three forms: "*N" multiplies, "/N" divides, and anything else is a new price for all
// active records. False can also mean that some records were changed before a bad result stopped
// the run.
bool GoodsDatabase::PriceCommand(const std::string& text) {
  feedback_.ClrStsAll();
  if (!CheckOpen()) return false;
  // Spaces are dropped everywhere, so "* 1.2" is read as "*1.2". A text of spaces alone ends the
  // command without a message.
  std::string t;
  for (char c : text) {
    if (c != ' ') t.push_back(c);
  }
  if (t.empty()) return false;
  const char op = t[0];
  if ((op == '*' || op == '/') && t.size() == 1) {
    feedback_.ShowerrWind(ErrorText(302));
    return false;
  }
  // The ids are fixed before the first write, since a new price may move a record within the order
  // or out of a filter on Price while the loop runs.
  const std::vector<int64_t> ids = table_.ActiveIds();
  // False has two causes that the loops tell apart through read_error(): a failed read ends the
  // loop, a vanished record is passed over.
  auto price_of = [&](int64_t id, DecimalNumber& price) {
    GoodsRow row;
    if (!table_.ReadById(id, row)) return false;  // gone, or the read failed
    auto text_value = ParseDecimalText(FieldText(row, GoodsField::Price));
    price = text_value ? *text_value : DecimalNumber{};  // an empty price counts as 0
    return true;
  };
  if (op != '*' && op != '/') {
    auto hundredths = ParsePrice(t);
    if (!hundredths) {
      feedback_.ShowerrWind(ErrorText(302));
      return false;
    }
    // Parsed prices are whole hundredths: "12.50" arrives as 1250 and is stored as 12.5.
    return table_.SetValueActive(GoodsField::Price, *hundredths / 100.0);
  }
  const std::string arg = t.substr(1);
  std::string error;
  if (!table_.Begin(&error)) {
    feedback_.ShowerrWind(T(GoodsText::kError) + ": " + Cp(error));
    return false;
  }
  // The two flags end differently: stopped means a result out of range, and the earlier changes
  // are still committed; written turning false means a failed write, and everything is rolled
  // back.
  bool stopped = false;
  bool written = true;
  if (op == '*') {
    auto factor = ParsePrice(arg);
    if (!factor) {
      table_.Rollback();
      feedback_.ShowerrWind(ErrorText(302));
      return false;
    }
    feedback_.msg_put("> mul: #*#" + Cp(arg) + "#");
    for (int64_t id : ids) {
      DecimalNumber price;
      if (!price_of(id, price)) {
        if (!table_.read_error().empty()) break;
        continue;
      }
      feedback_.msg_put(" Mult res >  mul " + ExactProductText(*factor, price) + " ?");
      auto r = MultiplyPrice(*factor, price);
      // The result is in hundredths, so the highest price accepted is 999999.99. A result of 0
      // passes here, though the division below refuses it.
      if (!r || *r > 99999999) {
        feedback_.msg_put(ErrorText(302));
        stopped = true;
        break;
      }
      written = table_.SetValue(id, GoodsField::Price, static_cast<double>(*r) / 100.0, &error);
      if (!written) break;
    }
  } else {
    auto divisor = ParsePriceDivisor(arg);
    if (!divisor || *divisor >= 2147483648LL) {
      table_.Rollback();
      feedback_.ShowerrWind(ErrorText(302));
      return false;
    }
    for (int64_t id : ids) {
      DecimalNumber price;
      if (!price_of(id, price)) {
        if (!table_.read_error().empty()) break;
        continue;
      }
      // A divisor of zero or less never reaches DividePrice; the price is multiplied by 100
      // hundredths, that is by 1.
      std::optional<int64_t> r =
          *divisor > 0 ? DividePrice(price, *divisor) : MultiplyPrice(100, price);
      // An empty price counts as 0, so a record without a price gives 0 and ends the division at
      // that point.
      if (!r || *r <= 0 || *r > 99999999) {
        feedback_.msg_put(ErrorText(302));
        stopped = true;
        break;
      }
      written = table_.SetValue(id, GoodsField::Price, static_cast<double>(*r) / 100.0, &error);
      if (!written) break;
    }
  }
  // Must come before Commit: a loop left because of a failed read still has written set, and the
  // changes made so far would otherwise be kept.
  if (!table_.read_error().empty()) {
    // A table that cannot be read changes nothing.
    table_.Rollback();
    feedback_.ShowerrWind(T(GoodsText::kError) + ": " + Cp(table_.read_error()));
    return false;
  }
  // A price that did not reach the file changes none.
  if (written) written = table_.Commit(&error);
  // Covers both a failed SetValue and a failed Commit; error holds the reason from whichever it
  // was.
  if (!written) {
    table_.Rollback();
    feedback_.ShowerrWind(T(GoodsText::kError) + ": " + Cp(error));
    return false;
  }
  // Records changed before a stop keep their new prices.
  return !stopped;
}

}  // namespace k720::goods
