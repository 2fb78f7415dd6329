#pragma once
// One family of register commands. The register asks its handlers in turn; the first that knows
// the code answers.
#include <string_view>

#include "sim/sim_answer.h"

namespace k720::sim {

class CommandHandler {
 public:
  virtual ~CommandHandler() = default;
  // False when this handler does not know the command; `answer` is untouched then.
  virtual bool Execute(std::string_view code, std::string_view args, SimAnswer* answer) = 0;
};

// The argument bytes of a command must have exactly this size.
inline int ArgsSizeCode(std::string_view args, size_t want) {
  if (args.size() < want) return 5;  // not enough data
  if (args.size() > want) return 4;  // too much data
  return 0;
}

}  // namespace k720::sim
