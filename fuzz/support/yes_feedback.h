#pragma once
// Answers every question with Yes and forgets every message.
#include "base/feedback.h"

namespace k720::fuzz {

class YesFeedback : public base::NullFeedback {
 public:
  bool DlgVM(int, const std::string&) override { return true; }
};

}  // namespace k720::fuzz
