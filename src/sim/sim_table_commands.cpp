/*
 * Answers four command codes from the settings tables and the fiscal memory held in the shared
 * RegisterState. Each branch checks its arguments or the register's state before it touches
 * anything, and a nonzero code from a check or a write goes back as a Nak. A code it doesn't know
 * returns false and leaves *answer as it was.
 */
#include "sim/sim_table_commands.h"

#include "sim/le_bytes.h"
#include "sim/register_codes.h"

namespace k720::sim {

bool TableCommands::Execute(std::string_view code, std::string_view args, SimAnswer* answer) {
  // Bytes 0 to 3 hold the table and 4 to 7 the index. They are decoded only on call, after the
  // branch has checked the size.
  auto table = [&] { return static_cast<int32_t>(GetLeSigned(args, 0, 4)); };
  auto index = [&] { return static_cast<int32_t>(GetLeSigned(args, 4, 4)); };
  if (code == "01") {
    if (int rc = ArgsSizeCode(args, 8)) {
      *answer = SimAnswer::Nak(rc);
    } else {
      *answer = state_.tables().Read(table(), index());
    }
    return true;
  }
  if (code == "00") {
    // substr(8) throws on shorter arguments, so this comes first; exactly 8 bytes give Write an
    // empty value.
    if (args.size() < 8) {
      *answer = SimAnswer::Nak(kRcNotEnoughData);
    } else if (state_.receipt().open()) {
      *answer = SimAnswer::Nak(kRcForbidden);
    } else if (int rc = state_.tables().Write(table(), index(), args.substr(8))) {
      *answer = SimAnswer::Nak(rc);
    } else {
      state_.MarkDirty(RegisterState::kTables);
      *answer = SimAnswer::Ack();
    }
    return true;
  }
  if (code == "04") {
    if (int rc = ArgsSizeCode(args, 8)) {
      *answer = SimAnswer::Nak(rc);
    } else {
      *answer = state_.fiscal().Read(table(), index());
    }
    return true;
  }
  if (code == "10") {
    // New rates go into the fiscal memory only between shifts.
    if (state_.receipt().open()) {
      *answer = SimAnswer::Nak(kRcForbidden);
    } else if (state_.shift().shift_open) {
      *answer = SimAnswer::Nak(kRcNeedZ1);
    } else if (int rc = state_.fiscal().SetTaxes(args, state_.clock().Now())) {
      *answer = SimAnswer::Nak(rc);
    } else {
      state_.MarkDirty(RegisterState::kFiscal);
      *answer = SimAnswer::Ack();
    }
    return true;
  }
  return false;
}

}  // namespace k720::sim
