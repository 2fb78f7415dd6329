#pragma once
// A BlockView that keeps what the blocks show: texts and check marks by control
// name, and every blocked-state display applied.
#include <map>
#include <string>
#include <vector>

#include "settings/block_view.h"

namespace k720::test {

class RecordingView : public settings::BlockView {
 public:
  std::map<std::string, std::string> texts;
  std::map<std::string, bool> checks;
  std::vector<settings::BlockedDisplay> blocked;

  void SetText(const std::string& c, const std::string& t) override { texts[c] = t; }
  std::string Text(const std::string& c) const override {
    auto it = texts.find(c);
    return it == texts.end() ? std::string() : it->second;
  }
  void SetChecked(const std::string& c, bool on) override { checks[c] = on; }
  bool Checked(const std::string& c) const override {
    auto it = checks.find(c);
    return it != checks.end() && it->second;
  }
  void ShowBlocked(const settings::BlockedDisplay& d) override { blocked.push_back(d); }
};

}  // namespace k720::test
