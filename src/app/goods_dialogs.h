#pragma once
// The goods page's own modal dialogs (its input boxes and file dialogs), in
// one overridable place: a test derives from it and answers them before they
// are asked, so nothing waits for a hand. Message boxes go through Feedback.
#include <QString>
#include <optional>

class QWidget;

namespace k720::app {

class GoodsDialogs {
 public:
  virtual ~GoodsDialogs() = default;

  // An input box offering text; nullopt when cancelled.
  virtual std::optional<QString> InputBox(QWidget* parent, const QString& caption,
                                          const QString& prompt, const QString& text);
  // A save or open dialog starting in dir with the proposed name; the chosen
  // path, or nullopt when cancelled.
  virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& caption,
                                              const QString& dir, const QString& proposed,
                                              const QString& filter);
  virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& caption,
                                              const QString& dir, const QString& proposed,
                                              const QString& filter);
};

}  // namespace k720::app
