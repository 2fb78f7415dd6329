#pragma once
// What a block's read sequence needs from its host: command lines run through
// ExecCmd, the link's last result, and the window's disconnect. The window
// runs the lines on its link thread; tests run them directly.
#include <string>
#include <vector>

#include "base/feedback.h"

namespace k720 {

class LineRunner {
 public:
  virtual ~LineRunner() = default;

  // Runs one command line (cp1251) and returns the reply text. When the line
  // leaves the port closed (lost on the way), the host has disconnected the
  // window by the time this returns.
  virtual std::string Exec(const std::string& line) = 0;
  virtual int LastError() const = 0;
  virtual void SetLastError(int code) = 0;
  virtual int ModelType() const = 0;
  // The window's disconnect, exactly as its "Відключити".
  virtual void Disconnect() = 0;
  // The window shows itself connected (a port lost on the way has been
  // followed by the disconnect already when this is false).
  virtual bool Connected() const = 0;
  // Puts the serial read time-outs back to the ones saved when the port opened.
  virtual void RestoreReadTimeouts() = 0;
  virtual Feedback& feedback() = 0;

  // Runs a line and splits the reply at ";": [0] is the result code.
  std::vector<std::string> Fields(const std::string& line, std::string* reply = nullptr);
  // After a failed line: a port error disconnects first (unless the host did
  // already), then the error window shows the code's text (and logs it).
  void ReportFailure();
  // The port-error half of ReportFailure alone.
  void DisconnectOnPortError();
};

// Element n of a split reply, empty when the reply is shorter.
const std::string& FieldAt(const std::vector<std::string>& fields, size_t n);

}  // namespace k720
