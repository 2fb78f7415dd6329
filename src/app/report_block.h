#pragma once
// The report block of the reports page ("     Виконання звітів"): the master
// box cb_Reprt over the inner group GroupBox15, the four radio buttons and
// their panels (X/Z reports, fiscal reports, goods, tax-service information).
// The page holds the logic; this is the block's controls.
#include <QString>

#include "app/block_frame.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace k720::app {

class ReportBlock : public BlockFrame {
  Q_OBJECT

 public:
  explicit ReportBlock(QWidget* parent = nullptr);

  // A control of the block by its object name (nullptr for none).
  QPushButton* button(const char* name) const;
  QAction* action(const char* name) const;
  QMenu* menu(const char* name) const;
  QCheckBox* box(const char* name) const;

  // The panel of a radio button: 0 X/Z, 1 fiscal, 2 goods, 3 tax service.
  void ShowPanel(int panel);
  int shownPanel() const;

  QRadioButton* rb_x_rep;
  QRadioButton* rb_fisc_rep;
  QRadioButton* rb_goods_rep;
  QRadioButton* rb_dps;
  QStackedWidget* panels;
  QDateEdit* dates[4];   // 702 from, 702 to, 703 from, 703 to
  QSpinBox* numbers[4];  // 704 first, 704 last, 705 first, 705 last
  QSpinBox* fiscrepnum;

 private:
  QWidget* BuildXzPanel();
  QWidget* BuildFiscalPanel();
  QWidget* BuildGoodsPanel();
  QWidget* BuildDpsPanel();
  QMenu* NewMenu(const char* name, QWidget* parent);
  QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                   const char* hint = nullptr);
};

}  // namespace k720::app
