#pragma once
// The write-goods dialog ("Запис товарів в ЕККА") as data: add/update, or
// the base write from a position.
#include <cstdint>
#include <string>

namespace k720::goods {

struct WriteDialogData {
  bool WriteAddUpdate = true;
  int32_t WriteOffset = 0;
  bool DialogConfirmed = false;
  int PreparedCount = 0;

  static constexpr int32_t kMaxOffset = 999999;

  // The caption on show (cp1251): "Запис товарів в ЕККА. Кількість: N".
  std::string Caption() const;
  // On creation: "Додавання/Оновлення" chosen.
  void Create();
  // "Виконати" with the choice and the position field's value.
  void Execute(bool base_write, int32_t position);
  // "Вихід".
  void Exit();
};

}  // namespace k720::goods
