#pragma once
// The CLI's window: log lines and errors on stderr, questions answered by --yes.
#include <mutex>

#include "base/feedback.h"

namespace k720::cli {

class CliFeedback : public base::WindowlessFeedback {
 public:
  explicit CliFeedback(bool yes) : yes_(yes) {}
  void msg_put(const std::string& line) override;
  void ShowerrWind(const std::string& text) override;
  bool DlgVM(int kind, const std::string& text) override;
  void RequestDisconnect() override;

 private:
  void Line(const std::string& cp1251);
  bool yes_;
  std::mutex mutex_;
};

}  // namespace k720::cli
