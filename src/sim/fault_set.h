#pragma once
// Faults the virtual register can be told to make, by name:
//   NAME[=VALUE][@CODE]   e.g. "syn", "syn=3", "nak=22@91"
// "@CODE" limits a fault to the command with that two-character code.
#include <string>
#include <string_view>
#include <vector>

namespace k720::sim {

class FaultSet {
 public:
  enum class Kind {
    kLeadZero,
    kSyn,
    kMore,
    kNak,
    kEot,
    kSilent,
    kBadType,
    kSplitWrite,
    kSplit,
    // Line faults at one byte of the answer as it goes out (counted from 0 over every byte of
    // the answer, SYN packets included), a late answer, a refusal inside a "more" sequence.
    kDrop,
    kInsert,
    kCorrupt,
    kStall,
    kNakAt,
    kEotAt,
  };

  struct Fault {
    Kind kind;
    int value = 0;     // count, chunk size, result code, type byte or pause, by kind
    std::string code;  // empty: every command
  };

  // Every name must parse; on failure `error` says which one and why.
  static bool Parse(const std::vector<std::string>& names, FaultSet* out, std::string* error);
  // The text that k720-sim --help shows for the faults.
  static const char* Help();

  // True when a fault draws from the random generator (see --seed).
  bool HasRandom() const;
  // The faults that apply to the command with this code, in the order given.
  std::vector<Fault> For(std::string_view code) const;
  bool empty() const { return faults_.empty(); }

 private:
  std::vector<Fault> faults_;
};

}  // namespace k720::sim
