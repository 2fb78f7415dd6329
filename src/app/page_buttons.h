#pragma once
// The button bar of a page: "Отримати", "Відправити", "Вибрати/Скасувати",
// "Зберегти", "Завантажити", named bt_getpg<page> … bt_loadpg<page> in pn_pg<page>.
class QPushButton;
class QWidget;

namespace k720::app {

struct PageButtons {
  // The bar of page letter `page` ("A" … "E"), its buttons laid out left to right.
  static PageButtons Make(const char* page, QWidget* parent);
  // A button with its caption and hint.
  static QPushButton* Button(const char* name, const char* caption, const char* hint,
                             QWidget* parent);

  QWidget* bar = nullptr;
  QPushButton* get = nullptr;
  QPushButton* send = nullptr;
  QPushButton* select = nullptr;
  QPushButton* save = nullptr;
  QPushButton* load = nullptr;
};

}  // namespace k720::app
