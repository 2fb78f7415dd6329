#pragma once
// The range dialog ("Діапазон вводу") as data: its in- and output and what
// each mode makes of the edits, so that the goods reads and the X3 report
// share one logic and a window only draws it.
#include <string>

namespace k720::goods {

struct RangeDialogData {
  // In- and output.
  std::string RangeFirst;
  std::string RangeLast;
  std::string RangeMode;
  bool DialogConfirmed = false;

  // What the dialog looks like once shown.
  struct Look {
    bool options_row = false;  // "Найменування", "Штрих-код", "Кількість"
    bool digits_only = false;
    int max_length = 0;  // 0: free
  };
  // On show: the look of RangeMode ("x3p", "z3", "gds": six digits; "x3":
  // six digits and the option row, and RangeMode is cleared; else free).
  Look Show();
  // "Виконати" with the edits' texts and the three option boxes.
  void Execute(const std::string& start, const std::string& end, bool name, bool barcode,
               bool quantity);
  // "Відміна", or the window closed another way.
  void Cancel();
};

}  // namespace k720::goods
