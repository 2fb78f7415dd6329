#pragma once
// A compound file (the container of ".xls" workbooks) holding one stream:
// version 3, 512-byte sectors, no mini stream (the stream is padded to the
// 4096 bytes below which a mini stream would be needed).
#include <string>
#include <string_view>

namespace k720 {

// The whole file with one stream of that name under the root; empty when the
// name is longer than 31 characters or not ASCII.
std::string CompoundFileWithStream(std::string_view stream_name, std::string stream);

}  // namespace k720
