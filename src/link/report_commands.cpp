// Reports, status and files.
#include "link/interpreter.h"

namespace k720 {

void RegisterReportCommands(Interpreter&) {}

}  // namespace k720
