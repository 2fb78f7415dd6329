#pragma once
// The About box (TAboutBox): model name, subtitle, version, year, the maker's
// line with its web address, and one picture of the register's family.
#include <QDialog>

class QLabel;

namespace k720::base {
class Feedback;
}  // namespace k720::base

namespace k720::app {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

  // "Про програму": the box for the selector's text (only looked up: the box
  // changes nothing of the link's state), modal, its two lines logged first.
  static void Present(QWidget* parent, base::Feedback& feedback, const QString& model_caption,
                      const QString& selector_text, const QString& title, const QString& version);

  // Fills the box for the model caption and type; returns the box's caption
  // (the product title, " v" and the version).
  QString Prepare(const QString& model_caption, int type, const QString& title,
                  const QString& version);
  // The family picture shown, 0 for none.
  int picture() const { return picture_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Maker(bool hover);
  QLabel* model_;
  QLabel* version_;
  QLabel* maker_;
  QLabel* pictures_[5];
  int picture_ = 0;
};

}  // namespace k720::app
