/*
 * Declares the frame that edits the names of a DepartmentsBlock; it keeps only a reference to the
 * block, which therefore has to outlive the widget.
 */
#pragma once
// "     Відділи": the 64 department names.
#include "app/block_frame.h"
#include "settings/departments_block.h"

class QPushButton;

namespace k720::app {

class NameGrid;

class DepartmentsWidget : public BlockFrame {
  Q_OBJECT

 public:
  DepartmentsWidget(settings::DepartmentsBlock& block, QWidget* parent = nullptr);

  void Load();
  void Store();

  NameGrid* StringGrid2;
  QPushButton* bt_clear;
  QPushButton* bt_fill;

 private:
  settings::DepartmentsBlock& block_;
};

}  // namespace k720::app
