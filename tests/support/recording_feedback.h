/*
 * Collects calls that may come from several threads into plain vectors, in order of arrival, under
 * one mutex. A test queues its replies in `answers` or sets `confirm`, runs the code, then
 * compares the vectors. The four status and error calls with empty bodies leave no trace, so a
 * test can't tell from here whether they were made.
 */
#pragma once
// A Feedback that records everything asked of it; questions get the answers
// queued by the test (default: yes for OK boxes, `confirm` for confirmations).
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/feedback.h"

namespace k720::test {

class RecordingFeedback : public base::Feedback {
 public:
  void msg_put(const std::string& line) override { Add(log, line); }
  void ShowerrWind(const std::string& text) override {
    // Errors go into both lists, so `log` shows where an error fell among the ordinary messages.
    // Add() takes the mutex itself, and std::mutex is not recursive, so don't hold m_ around these
    // calls.
    Add(errors, text);
    Add(log, text);
  }
  bool DlgVM(int kind, const std::string& text) override {
    std::lock_guard<std::mutex> l(m_);
    dialogs.emplace_back(kind, text);
    // Other kinds return before the queue is looked at, so an OK box never uses up an answer meant
    // for a confirmation.
    if (kind != kConfirmation) return true;
    if (!answers.empty()) {
      bool a = answers.front();
      answers.pop_front();
      return a;
    }
    return confirm;
  }
  void putSts(int panel, const std::string& text) override {
    std::lock_guard<std::mutex> l(m_);
    status.emplace_back(panel, text);
  }
  void ClrSts(int) override {}
  void ClrStsAll() override {}
  void NoError() override {}
  void SetCheck(const std::string& name, bool on) override {
    std::lock_guard<std::mutex> l(m_);
    checks.emplace_back(name, on);
  }
  void Beep(int f, int ms) override {
    std::lock_guard<std::mutex> l(m_);
    beeps.emplace_back(f, ms);
  }
  void RequestDisconnect() override {
    std::lock_guard<std::mutex> l(m_);
    ++disconnects;
  }

  // Texts of status panel 1, in order.
  std::vector<std::string> Panel1() const {
    // Copies under the lock, so it can be called while another thread still reports.
    std::lock_guard<std::mutex> l(m_);
    std::vector<std::string> out;
    for (auto& [p, t] : status)
      if (p == 1) out.push_back(t);
    return out;
  }

  std::vector<std::string> log;
  std::vector<std::string> errors;
  std::vector<std::pair<int, std::string>> dialogs;
  std::vector<std::pair<int, std::string>> status;
  std::vector<std::pair<std::string, bool>> checks;
  std::vector<std::pair<int, int>> beeps;
  std::deque<bool> answers;
  bool confirm = false;
  int disconnects = 0;

 private:
  void Add(std::vector<std::string>& v, const std::string& s) {
    std::lock_guard<std::mutex> l(m_);
    v.push_back(s);
  }
  mutable std::mutex m_;
};

}  // namespace k720::test
