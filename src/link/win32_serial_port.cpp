#include "link/win32_serial_port.h"

#include <windows.h>

#include <algorithm>

#include "base/win32_text.h"
#include "link/port_fault.h"
#include "link/port_settings.h"

namespace k720::link {

namespace {

HANDLE H(void* h) {
  return static_cast<HANDLE>(h);
}

// A line without modem-control lines (a virtual port, wine on a
// pseudo-terminal) refuses DTR and RTS; that is no reason to fail.
bool NoModemLines(DWORD err) {
  return err == ERROR_NOT_SUPPORTED || err == ERROR_INVALID_FUNCTION ||
         err == ERROR_INVALID_PARAMETER || err == ERROR_GEN_FAILURE;
}

}  // namespace

Win32SerialPort::Win32SerialPort(std::function<std::string(int)> resolve)
    : resolve_(std::move(resolve)), handle_(INVALID_HANDLE_VALUE) {}

Win32SerialPort::~Win32SerialPort() {
  sio_close(port_);
}

bool Win32SerialPort::Check(int port) {
  if (H(handle_) == INVALID_HANDLE_VALUE || port != port_) {
    error_ = "port not open";
    return false;
  }
  return true;
}

int Win32SerialPort::Fail(const std::string& what) {
  DWORD err = GetLastError();
  error_ = device_ + ": " + what + ": " + base::SystemErrorText(err);
  return -1;
}

int Win32SerialPort::sio_open(int port) {
  if (H(handle_) != INVALID_HANDLE_VALUE) {
    if (port == port_) return 0;
    sio_close(port_);
  }
  std::string path = resolve_ ? resolve_(port) : std::string();
  if (path.empty()) {
    error_ = "no device for COM" + std::to_string(port);
    return -1;
  }
  // No other program shares the port while we hold it (no sharing).
  HANDLE h = CreateFileW(base::Utf8ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD err = GetLastError();
    error_ = PortFaultText(PortFaultOfWin32(err), path, "", base::SystemErrorText(err));
    return -1;
  }
  handle_ = h;
  port_ = port;
  device_ = path;
  timeouts_set_ = false;
  DCB dcb;
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(h, &dcb)) {
    Fail("not a serial port");
    CloseHandle(h);
    handle_ = INVALID_HANDLE_VALUE;
    return -1;
  }
  // Raw bytes: no parity check, no flow control, zero bytes kept, and no
  // abort on a line error (it would stall every read until cleared).
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fTXContinueOnXoff = TRUE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fAbortOnError = FALSE;
  rts_handshake_ = false;
  if (!ApplyState(&dcb)) {
    Fail("cannot set the line");
    CloseHandle(h);
    handle_ = INVALID_HANDLE_VALUE;
    return -1;
  }
  SetupComm(h, 4096, 4096);
  PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
  return 0;
}

int Win32SerialPort::sio_close(int port) {
  if (H(handle_) != INVALID_HANDLE_VALUE && port == port_) {
    CloseHandle(H(handle_));
    handle_ = INVALID_HANDLE_VALUE;
  }
  return 0;
}

bool Win32SerialPort::ApplyState(void* p) {
  DCB& dcb = *static_cast<DCB*>(p);
  // SetCommState sets DTR and RTS from these fields, so they carry the states
  // last asked for.
  dcb.fDtrControl = dtr_ ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
  dcb.fRtsControl =
      rts_handshake_ ? RTS_CONTROL_HANDSHAKE : (rts_ ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE);
  return SetCommState(H(handle_), &dcb) != 0;
}

int Win32SerialPort::sio_ioctl(int port, int baud, int mode) {
  if (!Check(port)) return -1;
  DCB dcb;
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(H(handle_), &dcb)) return Fail("GetCommState");
  int rate = BaudTable(baud).baud;
  int databits = mode & 3;
  bool two_stop = (mode & 4) != 0;
  int parity = mode & 56;
  dcb.BaudRate = static_cast<DWORD>(rate);
  dcb.ByteSize = static_cast<BYTE>(5 + databits);
  // Two stop bits with five data bits are one and a half on the wire.
  dcb.StopBits = two_stop ? (databits == 0 ? ONE5STOPBITS : TWOSTOPBITS) : ONESTOPBIT;
  switch (parity) {
    case 8:
      dcb.Parity = ODDPARITY;
      break;
    case 24:
      dcb.Parity = EVENPARITY;
      break;
    case 40:
      dcb.Parity = MARKPARITY;
      break;
    case 56:
      dcb.Parity = SPACEPARITY;
      break;
    default:
      dcb.Parity = NOPARITY;
      break;
  }
  dcb.fParity = dcb.Parity != NOPARITY;
  if (!ApplyState(&dcb)) return Fail("SetCommState");
  baud_ = rate > 0 ? rate : 1;
  bits_per_char_ = 1 + 5 + databits + (parity ? 1 : 0) + (two_stop ? 2 : 1);
  return 0;
}

int Win32SerialPort::sio_flowctrl(int port, int mode) {
  if (!Check(port)) return -1;
  DCB dcb;
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(H(handle_), &dcb)) return Fail("GetCommState");
  rts_handshake_ = (mode & 3) != 0;
  dcb.fOutxCtsFlow = rts_handshake_;
  bool sw = (mode & 12) != 0;
  dcb.fOutX = sw;
  dcb.fInX = sw;
  dcb.XonChar = 0x11;
  dcb.XoffChar = 0x13;
  dcb.XonLim = 512;
  dcb.XoffLim = 512;
  if (!ApplyState(&dcb)) return Fail("SetCommState");
  return 0;
}

int Win32SerialPort::sio_DTR(int port, int on) {
  if (!Check(port)) return -1;
  dtr_ = on != 0;
  if (!EscapeCommFunction(H(handle_), dtr_ ? SETDTR : CLRDTR)) {
    if (NoModemLines(GetLastError())) return 0;
    return Fail("DTR");
  }
  return 0;
}

int Win32SerialPort::sio_RTS(int port, int on) {
  if (!Check(port)) return -1;
  rts_ = on != 0;
  if (!EscapeCommFunction(H(handle_), rts_ ? SETRTS : CLRRTS)) {
    if (NoModemLines(GetLastError())) return 0;
    return Fail("RTS");
  }
  return 0;
}

int Win32SerialPort::sio_SetReadTimeouts(int port, int total_ms, int inter_ms) {
  if (!Check(port)) return -1;
  total_ms_ = std::max(0, total_ms);
  inter_ms_ = std::max(0, inter_ms);
  return 0;
}

int Win32SerialPort::sio_GetReadTimeouts(int port, int* total_ms, int* inter_ms) {
  if (!Check(port)) return -1;
  if (total_ms) *total_ms = total_ms_;
  if (inter_ms) *inter_ms = inter_ms_;
  return 0;
}

bool Win32SerialPort::SetTimeouts(unsigned long interval, unsigned long multiplier,
                                  unsigned long constant) {
  // A write that the line cannot take ends like the termios backend's.
  const unsigned long write_ms = static_cast<unsigned long>(std::max(1000, total_ms_));
  const unsigned long want[4] = {interval, multiplier, constant, write_ms};
  if (timeouts_set_ && std::equal(want, want + 4, timeouts_)) return true;
  COMMTIMEOUTS t{};
  t.ReadIntervalTimeout = interval;
  t.ReadTotalTimeoutMultiplier = multiplier;
  t.ReadTotalTimeoutConstant = constant;
  t.WriteTotalTimeoutMultiplier = 0;
  t.WriteTotalTimeoutConstant = write_ms;
  timeouts_set_ = SetCommTimeouts(H(handle_), &t) != 0;
  if (timeouts_set_) std::copy(want, want + 4, timeouts_);
  return timeouts_set_;
}

int Win32SerialPort::sio_write(int port, const char* buf, int len) {
  if (!Check(port)) return -1;
  // The write time-out follows the read time-out; the read settings are kept.
  bool ok = timeouts_set_ ? SetTimeouts(timeouts_[0], timeouts_[1], timeouts_[2])
                          : SetTimeouts(MAXDWORD, 0, 0);
  if (!ok) return Fail("SetCommTimeouts");
  DWORD done = 0;
  if (!WriteFile(H(handle_), buf, static_cast<DWORD>(len), &done, nullptr)) return Fail("write");
  if (static_cast<int>(done) < len) {
    error_ = device_ + ": write time-out";
    return -1;
  }
  return static_cast<int>(done);
}

int Win32SerialPort::ReadOnce(char* buf, int len) {
  DWORD got = 0;
  if (!ReadFile(H(handle_), buf, static_cast<DWORD>(len), &got, nullptr)) return Fail("read");
  return static_cast<int>(got);
}

// A fixed count: ReadFile returns when len bytes are in or the total
// time-out has passed since the call. With a total of 0 it takes what is
// there and returns at once (all zeros would wait for ever).
int Win32SerialPort::sio_read(int port, char* buf, int len) {
  if (!Check(port)) return -1;
  if (len <= 0) return 0;
  bool ok = total_ms_ > 0 ? SetTimeouts(0, 0, static_cast<DWORD>(total_ms_))
                          : SetTimeouts(MAXDWORD, 0, 0);
  if (!ok) return Fail("SetCommTimeouts");
  return ReadOnce(buf, len);
}

// Up to max: the total time-out waits for the first byte, then the quiet gap
// (the inter-character time-out, at least two character times) ends the read.
// ReadIntervalTimeout is that gap, counted from the first byte on, within the
// total; a burst still coming at the total's end is read on in calls of one
// gap each until one brings nothing. (MAXDWORD, MAXDWORD, C - "return with the
// first byte" - is not used: wine waits all of C with it.)
int Win32SerialPort::sio_read_upto(int port, char* buf, int max) {
  if (!Check(port)) return -1;
  if (max <= 0) return 0;
  long long gap_us =
      std::max<long long>(1000LL * inter_ms_, 2LL * bits_per_char_ * 1000000 / baud_);
  DWORD gap_ms = static_cast<DWORD>(std::max<long long>(1, (gap_us + 999) / 1000));
  bool ok = total_ms_ > 0 ? SetTimeouts(gap_ms, 0, static_cast<DWORD>(total_ms_))
                          : SetTimeouts(MAXDWORD, 0, 0);
  if (!ok) return Fail("SetCommTimeouts");
  int got = ReadOnce(buf, max);
  if (got <= 0) return got;
  if (!SetTimeouts(gap_ms, 0, gap_ms)) return got;
  while (got < max) {
    int n = ReadOnce(buf + got, max - got);
    if (n <= 0) break;
    got += n;
  }
  return got;
}

int Win32SerialPort::sio_flush(int port) {
  if (!Check(port)) return -1;
  DWORD errors = 0;
  COMSTAT stat{};
  if (!ClearCommError(H(handle_), &errors, &stat)) return Fail("ClearCommError");
  if (!PurgeComm(H(handle_), PURGE_RXCLEAR)) return Fail("PurgeComm");
  return static_cast<int>(stat.cbInQue);
}

}  // namespace k720::link
