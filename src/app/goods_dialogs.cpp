/*
 * Runs each dialog modally and turns its outcome into an optional string. Saving and opening share
 * one helper and differ only in the mode they pass to it. An input box accepted with no text gives
 * an empty string, which callers must tell apart from the nullopt of a cancel.
 */
#include "app/goods_dialogs.h"

#include <QDir>
#include <QFileDialog>

#include "app/goods_filter_dialog.h"

namespace k720::app {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                     const QString& caption, const QString& dir,
                                     const QString& proposed, const QString& filter) {
  QFileDialog dialog(parent, caption, dir, filter);
  dialog.setAcceptMode(mode);
  // Saving may name a file that does not exist yet, while opening needs one that does. Both modes
  // pick a single file, which is why the first selected path is enough.
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Qt reports paths with forward slashes; the caller gets the platform's own separators.
  return QDir::toNativeSeparators(dialog.selectedFiles().front());
}

}  // namespace

std::optional<QString> GoodsDialogs::InputBox(QWidget* parent, const QString& caption,
                                              const QString& prompt, const QString& text) {
  GoodsFilterDialog dialog(caption, prompt, text, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.text();
}

std::optional<QString> GoodsDialogs::SaveFileName(QWidget* parent, const QString& caption,
                                                  const QString& dir, const QString& proposed,
                                                  const QString& filter) {
  return RunFileDialog(parent, QFileDialog::AcceptSave, caption, dir, proposed, filter);
}

std::optional<QString> GoodsDialogs::OpenFileName(QWidget* parent, const QString& caption,
                                                  const QString& dir, const QString& proposed,
                                                  const QString& filter) {
  return RunFileDialog(parent, QFileDialog::AcceptOpen, caption, dir, proposed, filter);
}

}  // namespace k720::app
