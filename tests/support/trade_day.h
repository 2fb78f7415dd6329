#pragma once
// One day of trade that the report tests sell and then find again in every report:
// the goods and what the day takes, in hundredths, by goods code, tax group (index)
// and department.
#include <cstdint>
#include <map>

namespace k720::test {

struct Good {
  int code;
  int info;  // tax index in the low bits; 8: weighed
  int department;
  const char* price;
  const char* name;
};
inline const Good kGoods[] = {
    {1, 0, 1, "25", "Хліб"},
    {2, 1, 2, "100", "Ліки"},
    {3, 3 | 8, 3, "40", "Пальне"},
    {4, 4, 2, "10", "Марка"},
};
inline const std::map<int, int64_t> kByCode = {{1, 5000}, {2, 10000}, {3, 6000}, {4, 3000}};
inline const int64_t kByGroup[5] = {5000, 10000, 0, 6000, 3000};
inline const std::map<int, int64_t> kByDepartment = {{1, 5000}, {2, 13000}, {3, 6000}};
inline const int64_t kDaySales = 24000;

}  // namespace k720::test
