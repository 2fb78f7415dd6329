#pragma once
// The user's operations on the goods table, without a window: connect,
// disconnect, create empty, clear, the binary copy and its import, sorting by
// a column title, the filter panel and dialog, the X selection and the column
// value commands. The window calls these after its own dialogs (file names
// and input texts come in as arguments) and shows the table through table().
// Messages go to the Feedback in cp1251; data texts (names, filters, input
// texts) are UTF-8.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/feedback.h"
#include "goods/goods_table.h"

namespace k720::goods {

class GoodsDatabase {
 public:
  // The message of a result code, as the link words it (cp1251).
  using ErrorTextFn = std::function<std::string(int code)>;

  explicit GoodsDatabase(base::Feedback& feedback);

  GoodsTable& table() { return table_; }
  base::Feedback& feedback() { return feedback_; }

  // The working directory; empty (default) means the process's current one.
  void set_work_dir(std::string dir) { work_dir_ = std::move(dir); }
  std::string work_dir() const;
  // Where the empty templates are; default TemplateDir() (EmptyDB beside the
  // program, or <prefix>/share/k720 when installed).
  void set_template_dir(std::string dir) { template_dir_ = std::move(dir); }
  std::string template_dir() const;
  void set_error_text(ErrorTextFn fn) { error_text_ = std::move(fn); }
  std::string ErrorText(int code) const;

  std::string GoodsPath() const;  // work dir + goods.cds
  // The last file written or read by an operation (UTF-8 path).
  const std::string& current_file() const { return current_file_; }
  void set_current_file(std::string f) { current_file_ = std::move(f); }

  // Shows DlgVM(1, "База даних не підключена") and the status text when the
  // table is closed; true when it is open.
  bool CheckOpen();
  // When a read of the open table failed (a damaged page, an I/O error):
  // says so, closes the table (so that nothing is offered that would write a
  // file from it) and answers true. The file itself is left as it is.
  bool CloseIfUnreadable();
  // The X column of every active record changed by `change`; the count shown.
  bool MarkActive(const std::function<bool()>& change);

  // --- table ---------------------------------------------------------------
  // check: when the whole file is checked (GoodsTable::FileCheck).
  bool Connect(GoodsTable::FileCheck check = GoodsTable::FileCheck::kAtOpen);
  void Disconnect();
  bool CreateEmptyDatabase();
  // Asks first; true when the records were deleted.
  bool Clear();
  // "Бінарний": the active records to chosen (".cds" forced, "Data.cds" when empty).
  bool SaveBinary(const std::string& chosen);
  // "Імпорт із файлу бази": replaces goods.cds by a copy of file, reconnects.
  bool ImportFromDbFile(const std::string& file);

  // A click on a column title (the ordnum column is no field and does nothing).
  void TitleClick(GoodsField field);
  std::optional<GoodsField> sort_field() const { return table_.order_field(); }
  // "up" or "down".
  std::string sort_direction() const { return table_.order_ascending() ? "up" : "down"; }

  // --- filter (the panel's switch, the dialog, the menu items) --------------
  // The switch ticked with the edit's text; returns whether it stays ticked
  // (when not, the check box "cbfltronoff" is also cleared through SetCheck).
  bool FilterSwitchOn(const std::string& expression);
  void FilterSwitchOff();
  // "Встановити фільтр": the text the input box offers.
  std::string FilterDialogProposal() const;
  bool FilterDialogAccepted(const std::string& expression);
  void FilterDialogCancelled() { last_filter_.reset(); }
  const std::optional<std::string>& last_filter_text() const { return last_filter_; }
  // "Виключити фільтр".
  void FilterOff();
  // "Фільтр динамічного виділення ": X := true in the marked records, then x=true.
  void DynamicSelectionFilter(const std::vector<int64_t>& marked_ids);
  // "Видалити записи": every active record, without asking.
  bool DeleteActiveRecords();

  // --- X column -----------------------------------------------------------
  bool SelectAllActive();
  bool UnselectAllActive();
  bool InvertSelection();

  // --- column value commands (texts of the input box) -------------------------
  void ColumnCommandCancelled();  // the beep of a cancelled input box
  bool SetQtyActive(const std::string& text);
  bool SetChQtyActive(const std::string& text);
  bool SetTaxActive(const std::string& text, int max_tax_group);
  bool SetDepActive(const std::string& text);
  bool PriceCommand(const std::string& text);

  // Logs a line given in UTF-8.
  void LogUtf8(const std::string& utf8);

 private:
  void LogCount(int64_t n);
  void ConversionError(const std::string& text);
  // What a column command was given, after the checks each one makes first:
  // nullopt when the table is closed or the text is no (whole, >= 0) number.
  std::optional<double> NumberArgument(const std::string& text);
  std::optional<int64_t> WholeArgument(const std::string& text);

  base::Feedback& feedback_;
  GoodsTable table_;
  std::string work_dir_;
  std::string template_dir_;
  std::string current_file_;
  ErrorTextFn error_text_;
  std::optional<std::string> last_filter_;
  bool sort_toggle_ = false;  // set: the next title click sorts ascending
};

}  // namespace k720::goods
