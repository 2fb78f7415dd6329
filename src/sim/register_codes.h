#pragma once
// The register's own result codes, as it sends them in NAK packets.

namespace k720::sim {

enum RegisterCode : int {
  kRcCannotRun = 1,  // no way to run the command now
  kRcNoCommandCode = 3,
  kRcTooMuchData = 4,
  kRcNotEnoughData = 5,
  kRcUnknownCommand = 7,
  kRcNeedZ1 = 11,  // the shift must be closed first
  kRcDiscountForbidden = 12,
  kRcReceiptOverflow = 13,
  kRcForbidden = 14,
  kRcNoCashier = 15,
  kRcNegativeSum = 16,
  kRcNegativeQty = 17,
  kRcBadPayment = 19,
  kRcBadPrice = 20,
  kRcBadParam = 21,
  kRcGoodsInReceipt = 22,
  kRcBadGoods = 23,
  kRcBadBarcode = 24,
  kRcBadCode = 27,
  kRcNotWeighed = 28,
  kRcInitMemoryFull = 31,
  kRcNoChange = 34,
  kRcCombinedForbidden = 35,
  kRcBadCashier = 36,
  kRcGoodsFull = 39,
  kRcSaleForbidden = 49,
};

}  // namespace k720::sim
