#include "link/packet_scanner.h"

namespace k720::link {

namespace {
bool KnownType(unsigned char t) {
  return t == kAck || t == kMore || t == kSyn || t == kNak || t == kEot;
}
}  // namespace

void PacketScanner::Append(std::string_view bytes) {
  // Consumed bytes go once they are most of the buffer, so a long reply
  // costs no more than its own bytes.
  if (pos_ > 0 && pos_ >= buf_.size() / 2) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  buf_.append(bytes.data(), bytes.size());
}

int PacketScanner::Classify(size_t& size) const {
  const size_t have = buf_.size() - pos_;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(buf_.data()) + pos_;
  if (!KnownType(b[0])) return -1;
  if (have < 2) return 0;
  if (b[1] == 0) return -1;
  size_t n = b[1];
  if (family_ == FrameFamily::kLong) {
    if (have < 3) return 0;
    if (b[2] != 0) return -1;
    size = n + 5;
  } else {
    size = n + 4;
  }
  if (have < size) return 0;
  // Check bytes that fail make it no packet: what looked like its start was
  // noise, or the packet was garbled on the line.
  return CheckBytesOk(std::string_view(buf_).substr(pos_, size)) ? 1 : -1;
}

void PacketScanner::Skip(size_t n, std::string* skipped) {
  if (skipped) skipped->append(buf_, pos_, n);
  pos_ += n;
  noise_ += n;
}

bool PacketScanner::Next(Packet& out, std::string* skipped) {
  while (pos_ < buf_.size()) {
    size_t size = 0;
    int c = Classify(size);
    if (c < 0) {
      Skip(1, skipped);
      continue;
    }
    if (c == 0) return false;
    out.type = static_cast<unsigned char>(buf_[pos_]);
    out.bytes.assign(buf_, pos_, size);
    out.head = family_ == FrameFamily::kLong ? 3 : 2;
    pos_ += size;
    return true;
  }
  return false;
}

bool PacketScanner::DropStart(std::string* skipped) {
  if (pos_ >= buf_.size()) return false;
  Skip(1, skipped);
  return true;
}

void PacketScanner::Clear() {
  buf_.clear();
  pos_ = 0;
  noise_ = 0;
}

}  // namespace k720::link
