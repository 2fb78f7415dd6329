#pragma once
// The one record of serial-port parameters and its fixed tables.
namespace k720::link {

struct BaudRow {
  int baud;          // bits per second (134 stands for 134.5)
  const char* text;  // as the lists show it
  int a;             // read time-out base in ms
  int b;             // second time value (stored, not used by the link)
};

constexpr int kBaudCount = 20;
const BaudRow& BaudTable(int index);
// The index of a baud rate, -1 when it is not in the table.
int BaudIndex(int baud);

struct PortSettings {
  int Port = 1;
  int baud_code = 16;
  int parity_code = 0;
  int databits_code = 3;
  int stopbits_code = 0;
  int ibaudrate = 16;
  int iparity = 0;
  int ibytesize = 3;
  int istopbits = 0;
  bool Hw = false;
  bool Sw = false;
  bool Dtr = true;
  bool Rts = true;
  int read_timeout_base = 300;
  int second_time = 5;

  // Sets the indices and derives the four codes and the two time values.
  void SetIndices(int baud_index, int parity_index, int bytesize_index, int stopbits_index);
};

}  // namespace k720::link
