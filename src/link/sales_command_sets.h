#pragma once
// The families that RegisterSalesCommands installs together.
namespace k720::link {

class Interpreter;

// Printer and display, clock, cashier log-in and identification.
void RegisterDeviceCommands(Interpreter& interp);
// The goods base and complex goods.
void RegisterGoodsCommands(Interpreter& interp);

}  // namespace k720::link
