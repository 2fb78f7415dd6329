#pragma once
// The frame of a block: the outer group (gre_NAME) whose caption starts with
// blanks, the selection check box (cb_NAME) over the caption's start, and the
// inner group (gr_NAME) that holds the block's controls. A cleared box disables
// the inner group and paints it in the panel colour with grey text.
#include <QGroupBox>

class QCheckBox;

namespace k720::app {

class BlockFrame : public QGroupBox {
  Q_OBJECT

 public:
  // outer, check, inner: the three object names; caption: "     Дата і час" etc.
  BlockFrame(const QString& outer, const QString& check, const QString& inner,
             const QString& caption, QWidget* parent = nullptr);

  QCheckBox* check() const { return check_; }
  QGroupBox* inner() const { return inner_; }
  bool selected() const;
  void setSelected(bool on);
  // Where the caption's text begins after its blanks (the box sits left of it).
  int captionTextLeft() const;

 signals:
  void selectionChanged(bool on);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Apply(bool on);
  QRect LabelRect() const;
  int BlanksWidth() const;
  QCheckBox* check_;
  QGroupBox* inner_;
};

}  // namespace k720::app
