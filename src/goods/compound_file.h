#pragma once
// A compound file (the container of ".xls" workbooks) holding one stream:
// version 3, 512-byte sectors, no mini stream (the stream is padded to the
// 4096 bytes below which a mini stream would be needed).
#include <string>
#include <string_view>
#include <vector>

namespace k720::goods {

// The whole file with one stream of that name under the root; empty when the
// name is longer than 31 characters or not ASCII.
std::string CompoundFileWithStream(std::string_view stream_name, std::string stream);

// Reads the first stream of a compound file whose name is one of `names`
// (ASCII, compared without regard to case), checking every sector number,
// chain and length on the way. False, with a reason, for anything damaged.
bool ReadCompoundStream(std::string_view file, const std::vector<std::string>& names,
                        std::string& found_name, std::string& stream, std::string* error);

}  // namespace k720::goods
