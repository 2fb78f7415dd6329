/*
 * Carries out the commands that add, delete, overwrite, restock and read goods, and logs some of
 * them. Execute passes a command to Run and, if it was handled, gives the finished answer to
 * Count, which logs commands 30, 32 and 33. Changes to an item go through the same steps: argument
 * size, then the Locked test that protects goods in a receipt, then the goods base, and MarkDirty
 * only after success.
 */
#include "sim/sim_goods_commands.h"

#include "sim/le_bytes.h"
#include "sim/register_codes.h"

namespace k720::sim {

bool GoodsCommands::Execute(std::string_view code, std::string_view args, SimAnswer* answer) {
  const bool handled = Run(code, args, answer);
  // Has to follow Run: Count needs the answer to tell a refusal, and looks up the item's position
  // as the command left it.
  if (handled) Count(code, args, *answer);
  return handled;
}

void GoodsCommands::Count(std::string_view code, std::string_view args, const SimAnswer& answer) {
  const bool refused = answer.kind == SimAnswer::Kind::kNak || answer.kind == SimAnswer::Kind::kEot;
  auto add = [&](std::string op, int32_t item) {
    // A refused command is logged too, with -1 as its position.
    int64_t at = refused ? -1 : state_.goods().PositionOf(item);
    state_.goods_packets().Add({std::move(op), item, at});
  };
  if (code == "30") {
    add("30", GoodsBase::Code(args));
  } else if (code == "33") {
    add("33", static_cast<int32_t>(GetLeSigned(args, 4, 4)));
  } else if (code == "32" && !args.empty()) {
    const unsigned mode = static_cast<unsigned char>(args[0]);
    if (mode == 2) {
      // Mode 2 moves the write position and names no item, so item 0 is logged with the requested
      // position.
      state_.goods_packets().Add({"32pos", 0, refused ? -1 : GetLeSigned(args, 1, 4)});
    } else {
      // The record follows the mode byte, in mode 1 after a 4-byte position as well, hence offset
      // 5 or 1. The length test below matters because substr throws when the start is past the
      // end.
      const size_t at = mode == 1 ? 5 : 1;
      add("32", GoodsBase::Code(args.size() > at ? args.substr(at) : std::string_view()));
    }
  }
}

bool GoodsCommands::Run(std::string_view code, std::string_view args, SimAnswer* answer) {
  GoodsBase& goods = state_.goods();
  if (code == "30") {
    if (int rc = ArgsSizeCode(args, GoodsBase::kRecordSize)) {
      *answer = SimAnswer::Nak(rc);
    } else if (Locked(GoodsBase::Code(args))) {
      *answer = SimAnswer::Nak(kRcGoodsInReceipt);
    } else if (int rc2 = goods.AddOrUpdate(args)) {
      *answer = SimAnswer::Nak(rc2);
    } else {
      state_.MarkDirty(RegisterState::kGoods);
      *answer = SimAnswer::Ack();
    }
    return true;
  }
  if (code == "31") {
    *answer = Delete(args);
    return true;
  }
  if (code == "32") {
    *answer = Overwrite(args);
    return true;
  }
  if (code == "33") {
    // Taken before the size check, but used only in the branches after it has passed.
    const int32_t item = static_cast<int32_t>(GetLeSigned(args, 4, 4));
    if (int rc = ArgsSizeCode(args, 8)) {
      *answer = SimAnswer::Nak(rc);
    } else if (!goods.FindCode(item)) {
      *answer = SimAnswer::Nak(kRcBadCode);
    } else if (Locked(item)) {
      *answer = SimAnswer::Nak(kRcGoodsInReceipt);
    } else {
      // The quantity travels as a change (delivery or write-off), not as the new stock.
      goods.AddQuantity(item, GetLeSigned(args, 0, 4));
      state_.MarkDirty(RegisterState::kGoods);
      *answer = SimAnswer::Ack();
    }
    return true;
  }
  if (code == "57") {
    *answer = ReadRange(args);
    return true;
  }
  return false;
}

SimAnswer GoodsCommands::Delete(std::string_view args) {
  GoodsBase& goods = state_.goods();
  if (args.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  const unsigned mode = static_cast<unsigned char>(args[0]);
  std::string_view rest = args.substr(1);
  switch (mode) {
    case 0: {
      if (int rc = ArgsSizeCode(rest, 4)) return SimAnswer::Nak(rc);
      int32_t item = static_cast<int32_t>(GetLeSigned(rest, 0, 4));
      if (!goods.FindCode(item)) return SimAnswer::Nak(kRcBadCode);
      if (Locked(item)) return SimAnswer::Nak(kRcGoodsInReceipt);
      goods.Remove(item);
      break;
    }
    case 1: {
      if (int rc = ArgsSizeCode(rest, 8)) return SimAnswer::Nak(rc);
      const std::string* rec = goods.FindBarcode(GetLeSigned(rest, 0, 8));
      if (!rec) return SimAnswer::Nak(kRcBadBarcode);
      // The code is copied out first, since rec points to the record that Remove takes away.
      int32_t item = GoodsBase::Code(*rec);
      if (Locked(item)) return SimAnswer::Nak(kRcGoodsInReceipt);
      goods.Remove(item);
      break;
    }
    case 2:
    case 130:
      if (int rc = ArgsSizeCode(rest, 0)) return SimAnswer::Nak(rc);
      // 130 and 131 are modes 2 and 3 plus 128 and differ only in asking for the short answer. The
      // result is returned at once because DeleteCodes marks the state itself.
      return DeleteCodes(goods.Codes(0, 999999), mode == 130);
    case 3:
    case 131: {
      if (int rc = ArgsSizeCode(rest, 8)) return SimAnswer::Nak(rc);
      int32_t first = static_cast<int32_t>(GetLeSigned(rest, 0, 4));
      int32_t last = static_cast<int32_t>(GetLeSigned(rest, 4, 4));
      if (first > last) return SimAnswer::Nak(kRcBadParam);
      return DeleteCodes(goods.Codes(first, last), mode == 131);
    }
    default:
      return SimAnswer::Nak(kRcBadParam);
  }
  state_.MarkDirty(RegisterState::kGoods);
  return SimAnswer::Ack();
}

// A locked item is kept and reported without stopping the rest. With three codes and one locked,
// the short answer holds 2 and 1, the full one three records of 5 bytes.
SimAnswer GoodsCommands::DeleteCodes(const std::vector<int32_t>& codes, bool short_answer) {
  std::string full;
  uint32_t deleted = 0, kept = 0;
  for (int32_t item : codes) {
    int result = 0;
    if (Locked(item)) {
      result = kRcGoodsInReceipt;
      ++kept;
    } else {
      state_.goods().Remove(item);
      ++deleted;
    }
    PutLe(full, static_cast<uint32_t>(item), 4);
    full.push_back(static_cast<char>(result));
  }
  // When nothing was removed, the goods are not marked as changed.
  if (deleted > 0) state_.MarkDirty(RegisterState::kGoods);
  if (short_answer) {
    std::string counts;
    PutLe(counts, deleted, 4);
    PutLe(counts, kept, 4);
    return SimAnswer::Ack(counts);
  }
  // 5 is the 4-byte code plus the result byte, so packets do not split a record.
  return SimAnswer::Records(std::move(full), 5);
}

SimAnswer GoodsCommands::Overwrite(std::string_view args) {
  GoodsBase& goods = state_.goods();
  if (args.empty()) return SimAnswer::Nak(kRcNotEnoughData);
  const unsigned mode = static_cast<unsigned char>(args[0]);
  std::string_view rest = args.substr(1);
  int rc = 0;
  switch (mode) {
    case 0:
      if ((rc = ArgsSizeCode(rest, GoodsBase::kRecordSize))) break;
      if (Locked(GoodsBase::Code(rest))) return SimAnswer::Nak(kRcGoodsInReceipt);
      rc = goods.WriteNext(rest);
      break;
    case 1:
      // The extra 4 bytes are the position in front of the record, which is why the record is
      // taken from offset 4 below.
      if ((rc = ArgsSizeCode(rest, 4 + GoodsBase::kRecordSize))) break;
      if (Locked(GoodsBase::Code(rest.substr(4)))) return SimAnswer::Nak(kRcGoodsInReceipt);
      rc = goods.WriteAt(static_cast<uint32_t>(GetLe(rest, 0, 4)), rest.substr(4));
      break;
    case 2:
      if ((rc = ArgsSizeCode(rest, 4))) break;
      goods.SetWritePosition(static_cast<uint32_t>(GetLe(rest, 0, 4)));
      // Returns before MarkDirty, since moving the position changes no record.
      return SimAnswer::Ack();
    default:
      rc = kRcBadParam;
  }
  // The size errors that broke out of the switch and the refusals of the goods base meet here.
  if (rc) return SimAnswer::Nak(rc);
  state_.MarkDirty(RegisterState::kGoods);
  return SimAnswer::Ack();
}

SimAnswer GoodsCommands::ReadRange(std::string_view args) const {
  if (int rc = ArgsSizeCode(args, 8)) return SimAnswer::Nak(rc);
  int32_t first = static_cast<int32_t>(GetLeSigned(args, 0, 4));
  int32_t last = static_cast<int32_t>(GetLeSigned(args, 4, 4));
  if (first > last) return SimAnswer::Nak(kRcBadParam);
  std::string records;
  // FindCode is not tested for null because the codes come from the same goods base. A range
  // without goods gives an ACK with an empty payload.
  for (int32_t item : state_.goods().Codes(first, last)) records += *state_.goods().FindCode(item);
  return SimAnswer::Records(std::move(records), static_cast<int>(GoodsBase::kRecordSize));
}

}  // namespace k720::sim
