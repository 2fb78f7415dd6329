#pragma once
// Connecting to a register: open the port, identify the model, look it up.
// The window and the CLI connect through this same sequence.
#include <string>

#include "link/link.h"
#include "link/model_traits.h"

namespace k720::link {

struct ModelOutcome {
  ModelVerdict verdict;
  int max_goods;
};

// What open_port makes of an identified type.
ModelOutcome CommandModelOutcome(int type);

struct ConnectResult {
  bool opened = false;      // the port is open afterwards
  bool identified = false;  // the register answered its identification
  std::string text;         // the identification text (cp1251, trimmed)
  int type = 0;             // ModelType after the look-up
  std::string why;          // the port's reason when it would not open (cp1251)
};

// The port's own words for a failed open (cp1251), empty when it has none:
// "Помилка порту" alone does not tell the user what to do.
std::string OpenFailureReason(Link& link);

// Clears the model, opens the port with link.settings, identifies and looks
// the answer up. On a failed identification the port stays open, ModelType is
// 0 and ModelName "Unknown model of cash register", LastError 315.
ConnectResult ConnectRegister(Link& link);

}  // namespace k720::link
