#pragma once
// The X-report files the register sends for "get_report" (x1.bin, x2.bin,
// x3.bin, x5.bin, x6.bin) and their readers. Each reader takes the file name
// (a path in the file system's encoding), clears and fills the report grid,
// logs what went wrong and auto-sizes the grid. A file whose size does not fit
// its layout is refused with a message naming it and its size; no reader
// reads past the bytes the file has.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "reports/report_reader.h"

namespace k720::reports {

inline constexpr size_t kX1Size = 339;     // the part of x1.bin that is decoded
inline constexpr size_t kX1MaxSize = 513;  // longer files are no daily report
inline constexpr size_t kX2Size = 1536;    // 64 departments of 24 bytes
inline constexpr size_t kX5Size = 2112;    // 8 cashiers of 264 bytes
inline constexpr size_t kX6Size = 288;     // 24 hours of 12 bytes

// Record size of x3.bin for its flag byte: 64, +48 name (bit 0), +8 barcode
// (bit 1), +4 stock (bit 2).
size_t X3RecordSize(unsigned flags);

// The decoded figures of x2.bin and x6.bin, for a chart; nullopt for a wrong size.
std::optional<std::array<DepartmentTotal, 64>> DecodeX2(std::string_view data);
std::optional<std::array<HourTotal, 24>> DecodeX6(std::string_view data);

ReadResult ReadX1Bin(ReaderContext& cx, const std::string& file);
ReadResult ReadX2Bin(ReaderContext& cx, const std::string& file);
ReadResult ReadX3Bin(ReaderContext& cx, const std::string& file);
ReadResult ReadX5Bin(ReaderContext& cx, const std::string& file);
ReadResult ReadX6Bin(ReaderContext& cx, const std::string& file);

}  // namespace k720::reports
