/*
 * Builds fixed sample pages for tests that compare settings field by field. The values come from
 * the loop counters, so a row that is shifted, swapped or lost shows up as a difference. SampleA
 * and SampleC fill their fields by number, SampleD and SampleE by member. Texts outside ASCII go
 * through Cp, because the pages hold code page 1251.
 */
#pragma once
// Pages filled so that every line differs from the defaults and from each
// other: check boxes ticked and unticked, lists, spin values, dates, both
// grids, Ukrainian texts with ";".
#include <string>

#include "base/cp1251.h"
#include "profiles/page_data.h"
#include "support/bytes.h"

namespace k720::test {

inline settings::ECRinfo SampleA() {
  settings::ECRinfo d;
  for (int i = 0; i < settings::ECRinfo::kFieldCount; ++i)
    d.Field(i) = Cp("Поле;" + std::to_string(i));
  // Set after the loop, which would otherwise overwrite it with a numbered text.
  d.Mbsernum = "BRD080000001";
  return d;
}

inline settings::infstatus SampleC() {
  settings::infstatus d;
  // Check fields take only a bit, here set at even field numbers; the others get a numbered text.
  for (int i = 0; i < settings::infstatus::kFieldCount; ++i)
    d.Field(i) = settings::infstatus::IsCheck(i) ? settings::Bit(i % 2 == 0)
                                                 : Cp("Стан;" + std::to_string(i));
  return d;
}

inline profiles::SettingsPageData SampleD() {
  profiles::SettingsPageData d;
  // The blanks around the first value and the ";" in the second show whether either is trimmed or
  // split on the way.
  d.pwd = {" 1234 ", "99;9"};
  d.dattime = {"29.02.2024", "23:59:58", Cp("31.12.2030")};
  for (size_t r = 0; r < 8; ++r) {
    settings::OnePayment& p = d.payments.row[r];
    p.Paymnt1 = Cp("Оплата;" + std::to_string(r));
    // The four bits follow different patterns so that mixed-up columns are noticed: row 0 has the
    // first two set, row 7 the last two.
    p.PayEnabled = settings::Bit(r % 2 == 0);
    p.RetEnabled = settings::Bit(r % 3 == 0);
    p.InEnabled = settings::Bit(r % 2 == 1);
    p.OutEnabled = settings::Bit(r == 7);
    // The factors run from 2 to 9 and the dividers from 10 to 17, so no value occurs in both
    // columns.
    p.factor = std::to_string(r + 2);
    p.divider = std::to_string(r + 10);
  }
  d.payments.combipay = "1";
  d.discsurch = {"1250", "0", "9999", "1"};
  for (size_t r = 0; r < 32; ++r) {
    d.cashiersN.cashier[r].Cashr1 = Cp("Касир;Ї " + std::to_string(r + 1));
    d.cashiersN.cashier[r].pwd1 = std::to_string(1000 + r);
  }
  d.cashiersN.CashrsNumEnbl = "17";
  for (size_t k = 0; k < 64; ++k) d.departm_rec.dept[k] = Cp("Відділ;є " + std::to_string(k + 1));
  // Row 2 gets "2,50" and "2,05": the same digits in another order, so exchanged rates do not
  // compare equal.
  for (size_t k = 0; k < 6; ++k)
    d.vat.rate[k] = {std::to_string(k) + ",50", std::to_string(k) + ",05",
                     Cp("Збір;" + std::to_string(k))};
  d.vat.cbvatincl = "1";
  d.vat.cbaddtax = "0";
  d.vat.cbalgaddtax = "1";
  d.vat.daterecvat = "20.03.2024";
  d.vat.vatrecnum = "7";
  return d;
}

inline profiles::ReceiptPageData SampleE() {
  profiles::ReceiptPageData d;
  for (size_t k = 0; k < 12; ++k) {
    settings::HeaderLine& h = d.rcpthead.line[k];
    h.HdMsg = Cp("Заголовок;ґ " + std::to_string(k + 1));
    h.HdIndFnt = std::to_string(k % 4);
    h.HdPrntEnbl = settings::Bit(k % 2 == 1);
  }
  for (size_t k = 0; k < 10; ++k) {
    settings::BottomMessage& m = d.rcptbottom.msg[k];
    m.EndmsgA = Cp("Дякуємо;" + std::to_string(k));
    m.EndmsgB = Cp("Рядок Б " + std::to_string(k));
    // Counts down 3, 2, 1, 0 and starts again, the reverse of HdIndFnt above.
    m.Endmsgfnt = std::to_string(3 - static_cast<int>(k % 4));
  }
  d.rcptbottom.ActMsg = "10";
  d.rcptother.rcptinterval = "12";
  d.rcptother.limitsumrcpt = "99999.99";
  d.rcptother.dsblcopy = "1";
  d.rcptother.ECTsmfnt = "0";
  d.rcptother.defcomment = Cp("Коментар; за замовчуванням");
  return d;
}

}  // namespace k720::test
