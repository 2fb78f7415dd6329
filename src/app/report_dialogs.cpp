/*
 * Runs each modal dialog as a local object and hands back its answer by value. The range dialog's
 * exec() result is ignored, because its answer carries its own confirmed flag; the other two give
 * nullopt unless accepted.
 */
#include "app/report_dialogs.h"

#include "app/journal_dialog.h"
#include "app/range_dialog.h"
#include "app/write_goods_dialog.h"

namespace k720::app {

RangeAnswer ReportDialogs::Range(QWidget* parent, const RangeRequest& request) {
  RangeDialog dialog(request, parent);
  dialog.exec();
  return dialog.answer();
}

std::optional<WriteGoodsAnswer> ReportDialogs::WriteGoods(QWidget* parent, int prepared) {
  WriteGoodsDialog dialog(prepared, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.answer();
}

std::optional<JournalAnswer> ReportDialogs::Journal(QWidget* parent) {
  JournalDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.answer();
}

}  // namespace k720::app
