// Settings tables and fiscal-memory tables.
#include "link/interpreter.h"

namespace k720 {

void RegisterTableCommands(Interpreter&) {}

}  // namespace k720
