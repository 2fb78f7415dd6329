#pragma once
// The port list of the connection group (cbPort): one row a device, "COM3 —
// /dev/ttyUSB0 (FTDI FT232R USB UART)". A row whose number is only proposed
// (a device without a mapping) is marked so, and saving it maps the number in
// the configuration's "Ports" section.
#include <QComboBox>
#include <optional>
#include <vector>

#include "link/port_map.h"

namespace k720::app {

class PortListBox : public QComboBox {
  Q_OBJECT

 public:
  explicit PortListBox(QWidget* parent = nullptr);

  void Fill(const std::vector<link::PortEntry>& entries);
  // The COM number of a row: its entry's, or the digits after "COM" of a row
  // put in by hand; 0 for none.
  int NumberAt(int row) const;
  int currentNumber() const { return NumberAt(currentIndex()); }
  // The row of a COM number, or -1.
  int RowOfNumber(int number) const;
  // The entry of the current row; nullopt for none or a row put in by hand.
  std::optional<link::PortEntry> currentEntry() const;
  // The current row's number has been written to "Ports".
  void MarkCurrentMapped();

  static QString RowText(const link::PortEntry& e);

  QSize minimumSizeHint() const override;
};

}  // namespace k720::app
