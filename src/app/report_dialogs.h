#pragma once
// The reports page's modal dialogs in one overridable place, as the goods
// page has its own: the range dialog, the write-goods dialog, the journal
// parameters dialog and the file dialogs. A test derives from it and answers
// them before they are asked.
#include <QString>
#include <optional>

#include "app/goods_dialogs.h"

class QWidget;

namespace k720::app {

// In- and output of the range dialog (RangeFirst, RangeLast, RangeMode,
// DialogConfirmed). Modes "x3p", "z3" and "gds" take at most 6 digits; "x3"
// also offers the goods option boxes.
struct RangeRequest {
  QString first;
  QString last;
  QString mode;
};
struct RangeAnswer {
  bool confirmed = false;
  QString first;  // empty when cancelled
  QString last;
  int flags = 7;  // 4 quantity + 2 barcode + 1 name, as ticked
};

// The write-goods dialog: add/update, or overwrite the base from an offset.
struct WriteGoodsAnswer {
  bool add_update = true;
  int offset = 0;
};

// The journal parameters dialog: the flags byte and the two numbers as the
// texts the fetch parses.
struct JournalAnswer {
  QString flags;
  QString first;
  QString last;
  bool whole = true;
};

class ReportDialogs : public GoodsDialogs {
 public:
  virtual RangeAnswer Range(QWidget* parent, const RangeRequest& request);
  // prepared: the number of packets, shown in the caption. nullopt: "Вихід".
  virtual std::optional<WriteGoodsAnswer> WriteGoods(QWidget* parent, int prepared);
  virtual std::optional<JournalAnswer> Journal(QWidget* parent);
};

}  // namespace k720::app
