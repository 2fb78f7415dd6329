#pragma once
// A recording Feedback for the settings blocks' tests.
#include "support/recording_feedback.h"

namespace k720::test {

// What the blocks tell the window, with the success text and the clearing of the
// status panels in the same list as the panel texts.
class BlockFeedback : public RecordingFeedback {
 public:
  static constexpr const char* kNoError = "<NoError>";
  static constexpr const char* kCleared = "<cleared>";
  void NoError() override { status.emplace_back(1, kNoError); }
  void ClrSts(int panel) override { status.emplace_back(panel, kCleared); }
  void ClrStsAll() override {
    status.emplace_back(0, kCleared);
    status.emplace_back(1, kCleared);
  }
  int NoErrors() const {
    int n = 0;
    for (auto& [p, t] : status) n += t == kNoError;
    return n;
  }
};

}  // namespace k720::test
