#pragma once
// Small builders for the blocks' controls: each control gets its object name
// (the control name tests find) and its hint.
#include <QString>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace k720::app::blocks {

QLineEdit* Edit(const QString& name, const char* hint, QWidget* parent, int max_length = 0);
QCheckBox* Check(const QString& name, const char* caption, const char* hint, QWidget* parent);
QLabel* Label(const char* text, QWidget* parent);
QPushButton* Button(const QString& name, const char* caption, const char* hint, QWidget* parent);
// The four print fonts.
QComboBox* FontList(const QString& name, QWidget* parent);

// A record's flag and a box.
bool On(const std::string& flag);
std::string FlagOf(const QCheckBox* box);

}  // namespace k720::app::blocks
