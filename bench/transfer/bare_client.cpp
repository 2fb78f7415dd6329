/*
 * Drives a serial device with bare system calls and finds the packet boundaries in what comes
 * back. Opening sets the terminal to raw mode and keeps the descriptor that the exchanges then
 * use. An exchange writes a frame, waits, and gathers bytes until a closing packet is whole,
 * adding to the byte counts as it goes. Check bytes are not tested there; the splitter does that
 * later on the gathered stream.
 */
#include "bare_client.h"

// termios2 for the rate as the link sets it; <termios.h> must stay out of this file.
#include <asm/termbits.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include "link/frame.h"

namespace k720::bench {

BareClient::~BareClient() {
  Close();
}

bool BareClient::Open(const std::string& path, long baud, std::string* error) {
  Close();
  // Non-blocking, so that a full or empty line returns at once and the waiting is left to poll
  // with its time-out.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = path + ": " + strerror(errno);
    return false;
  }
  struct termios2 tio;
  if (::ioctl(fd, TCGETS2, &tio) != 0) {
    if (error) *error = path + ": not a terminal: " + strerror(errno);
    ::close(fd);
    return false;
  }
  tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  tio.c_oflag &= ~OPOST;
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // The rate bits are cleared for both directions, since BOTHER then makes the kernel take the
  // plain numbers in the two speed fields.
  tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT) | CSIZE | CSTOPB | PARENB | CRTSCTS);
  tio.c_cflag |= CLOCAL | CREAD | CS8 | BOTHER | (BOTHER << IBSHIFT);
  tio.c_ispeed = static_cast<speed_t>(baud);
  tio.c_ospeed = static_cast<speed_t>(baud);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::ioctl(fd, TCSETS2, &tio) != 0) {
    if (error) *error = path + ": " + strerror(errno);
    ::close(fd);
    return false;
  }
  ::ioctl(fd, TCFLSH, TCIOFLUSH);
  // Stored only after every step that can fail, so a failed open leaves the client closed.
  fd_ = fd;
  return true;
}

void BareClient::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// A write may take only part of the bytes, so the view shrinks by what went out. The time-out
// covers each wait for room, not the whole frame.
bool BareClient::WriteAll(std::string_view bytes, int timeout_ms) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      sent_ += n;
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      error_ = std::string("write: ") + strerror(errno);
      return false;
    }
    pollfd p = {fd_, POLLOUT, 0};
    if (::poll(&p, 1, timeout_ms) != 1) {
      error_ = "the line takes no more bytes";
      return false;
    }
  }
  return true;
}

int BareClient::Exchange(std::string_view frame, int pause_ms, std::string_view ack,
                         std::string& received, int timeout_ms) {
  if (fd_ < 0) {
    error_ = "not open";
    return -1;
  }
  if (!WriteAll(frame, timeout_ms)) return -1;
  if (pause_ms > 0) {
    const timespec pause = {pause_ms / 1000, (pause_ms % 1000) * 1000000L};
    // An interrupted sleep starts again in full, so the pause can grow but is not cut short.
    while (::clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr) == EINTR) {
    }
  }
  size_t at = received.size();  // the first byte of the packet not yet whole
  char buf[4096];
  for (;;) {
    // Three bytes are enough to know the length, low byte first: 02 01 means 258, and with type,
    // length and check bytes the packet takes 263. A partial packet stays in place until more
    // bytes arrive.
    while (received.size() - at >= 3) {
      const size_t n = static_cast<unsigned char>(received[at + 1]) |
                       static_cast<size_t>(static_cast<unsigned char>(received[at + 2])) << 8;
      if (received.size() - at < n + 5) break;
      const unsigned char type = static_cast<unsigned char>(received[at]);
      at += n + 5;
      if (type == link::kSyn) continue;
      if (type != link::kMore) return type;
      if (!WriteAll(ack, timeout_ms)) return -1;
    }
    pollfd p = {fd_, POLLIN, 0};
    // The time-out starts afresh at each wait, so it limits silence and not the length of the
    // answer.
    const int ready = ::poll(&p, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 1) {
      error_ = ready == 0 ? "no answer within the time-out" : strerror(errno);
      return -1;
    }
    const ssize_t r = ::read(fd_, buf, sizeof buf);
    if (r > 0) {
      received.append(buf, static_cast<size_t>(r));
      received_ += r;
    } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
      // Readable yet nothing to read: the other end has gone.
      error_ = r == 0 ? "device hang-up" : strerror(errno);
      return -1;
    }
  }
}

// Appends to the list, and on failure leaves in it the packets cut before the bad one. An empty
// stream gives true and adds nothing.
bool SplitPackets(std::string_view stream, std::vector<BarePacket>& packets) {
  while (!stream.empty()) {
    if (stream.size() < 5) return false;
    const size_t n = static_cast<unsigned char>(stream[1]) |
                     static_cast<size_t>(static_cast<unsigned char>(stream[2])) << 8;
    if (stream.size() < n + 5 || !link::CheckBytesOk(stream.substr(0, n + 5))) return false;
    packets.push_back({static_cast<unsigned char>(stream[0]), std::string(stream.substr(3, n))});
    stream.remove_prefix(n + 5);
  }
  return true;
}

}  // namespace k720::bench
