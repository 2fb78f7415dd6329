/*
 * Turns fault texts from the user into a list of kinds, values and command codes, and picks the
 * ones that apply to a command. One table holds the names, defaults and limits; ParseOne() checks
 * each text against it, and Parse() hands over the set only when every text is good. Nothing here
 * carries out a fault: callers get them from For() and act on them.
 */
#include "sim/fault_set.h"

#include <charconv>

namespace k720::sim {

namespace {

// What a fault name means and which values it accepts. A max_value of 0 marks a fault that takes
// no value at all.
struct KindInfo {
  const char* name;
  FaultSet::Kind kind;
  int default_value;  // -1: a value is required
  int min_value;
  int max_value;
};

// Names are compared whole, so "split" and "split-write" do not clash and the order of rows does
// not matter. The defaults and the presence of a value are also described in Help(), which has to
// be changed along with this table.
const KindInfo kKinds[] = {
    {"lead-zero", FaultSet::Kind::kLeadZero, 0, 0, 0},
    {"syn", FaultSet::Kind::kSyn, 2, 1, 100},
    {"more", FaultSet::Kind::kMore, 8, 1, 240},
    {"nak", FaultSet::Kind::kNak, -1, 1, 255},
    {"eot", FaultSet::Kind::kEot, -1, 1, 255},
    {"silent", FaultSet::Kind::kSilent, 0, 0, 0},
    {"bad-type", FaultSet::Kind::kBadType, 0x55, 0, 255},
    {"split-write", FaultSet::Kind::kSplitWrite, 50, 0, 10000},
    // 40 ms stays below the PC's read time-out at every rate (60 ms at 921 600 baud).
    {"split", FaultSet::Kind::kSplit, 40, 1, 10000},
    {"drop", FaultSet::Kind::kDrop, -1, 0, 1 << 24},
    {"insert", FaultSet::Kind::kInsert, -1, 0, 1 << 24},
    {"corrupt", FaultSet::Kind::kCorrupt, -1, 0, 1 << 24},
    {"stall", FaultSet::Kind::kStall, -1, 0, 60000},
    {"nak-at", FaultSet::Kind::kNakAt, -1, 0, 1 << 16},
    {"eot-at", FaultSet::Kind::kEotAt, -1, 0, 1 << 16},
};

// The type bytes that "bad-type" must not use, since the packet would then not have an unknown
// type.
bool IsPacketType(int b) {
  return b == 0x00 || b == 0x04 || b == 0x06 || b == 0x15 || b == 0x16 || b == 0x1D;
}

// Splits the text at "@" first and at "=" second: "nak=22@91" gives the code "91", then the name
// "nak" and the value "22". On failure `error` is set and `fault` may be partly filled, so the
// caller must discard it.
bool ParseOne(const std::string& text, FaultSet::Fault* fault, std::string* error) {
  std::string_view s = text;
  std::string code;
  if (size_t at = s.find('@'); at != std::string_view::npos) {
    code = std::string(s.substr(at + 1));
    s = s.substr(0, at);
    // An "@" with nothing after it is refused here too, so an empty code can only mean that no "@"
    // was given.
    if (code.size() != 2) {
      *error = "fault \"" + text + "\": the command code after @ has two characters";
      return false;
    }
  }
  std::string_view name = s;
  std::string_view value;
  // Kept apart from `value` so that "syn=" counts as a value that is present but bad, and does not
  // fall back to the default.
  bool has_value = false;
  if (size_t eq = s.find('='); eq != std::string_view::npos) {
    name = s.substr(0, eq);
    value = s.substr(eq + 1);
    has_value = true;
  }
  for (const KindInfo& k : kKinds) {
    if (name != k.name) continue;
    fault->kind = k.kind;
    fault->code = code;
    fault->value = k.default_value;
    if (has_value) {
      if (k.max_value == 0) {
        *error = "fault \"" + text + "\" takes no value";
        return false;
      }
      int v = 0;
      // The end pointer must reach the end of the text, otherwise "3x" would pass as 3. An empty
      // value or one too large for an int comes back as an error in `ec`.
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (ec != std::errc() || p != value.data() + value.size() || v < k.min_value ||
          v > k.max_value) {
        *error = "fault \"" + text + "\": the value must be a number from " +
                 std::to_string(k.min_value) + " to " + std::to_string(k.max_value);
        return false;
      }
      fault->value = v;
    } else if (k.default_value < 0) {
      *error = "fault \"" + text + "\" needs a value, e.g. " + k.name + "=22";
      return false;
    }
    // Checked after the value is settled, so it covers the default as well; 0x55 is not among the
    // known types.
    if (k.kind == FaultSet::Kind::kBadType && IsPacketType(fault->value)) {
      *error = "fault \"" + text + "\": that type byte is a known one";
      return false;
    }
    return true;
  }
  *error = "unknown fault \"" + text + "\" (see --help)";
  return false;
}

}  // namespace

// Collects into a local set, so `out` keeps its old contents when any name fails. `error` may be
// null; the message then goes to `local`.
bool FaultSet::Parse(const std::vector<std::string>& names, FaultSet* out, std::string* error) {
  FaultSet set;
  std::string local;
  for (const std::string& n : names) {
    Fault f{Kind::kSilent, 0, {}};
    if (!ParseOne(n, &f, error ? error : &local)) return false;
    set.faults_.push_back(std::move(f));
  }
  *out = std::move(set);
  return true;
}

// The same kind may appear more than once in the result, because repeated faults are neither
// merged nor replaced.
std::vector<FaultSet::Fault> FaultSet::For(std::string_view code) const {
  std::vector<Fault> r;
  for (const Fault& f : faults_)
    if (f.code.empty() || f.code == code) r.push_back(f);
  return r;
}

// Looks at every fault whatever command it is limited to. A new kind that uses random numbers has
// to be added here.
bool FaultSet::HasRandom() const {
  for (const Fault& f : faults_)
    if (f.kind == Kind::kSplit) return true;
  return false;
}

// A string literal, so the pointer stays valid for the whole run and must not be freed.
const char* FaultSet::Help() {
  return "Faults (--fault NAME[=VALUE][@CODE], repeatable; @CODE limits one to a command,\n"
         "e.g. nak=22@91 refuses only the clock read):\n"
         "  lead-zero        a stray zero byte before every packet\n"
         "  syn[=N]          N SYN packets (default 2) before the answer\n"
         "  more[=N]         the answer in \"more\" packets of N payload bytes (default 8)\n"
         "  nak=CODE         a NAK with the register code CODE instead of the answer\n"
         "  eot=CODE         an EOT with the register code CODE instead of the answer\n"
         "  silent           no answer at all\n"
         "  bad-type[=BYTE]  the first packet of the answer gets an unknown type byte\n"
         "                   (decimal, default 85 = 0x55)\n"
         "  split-write[=MS] every packet written in two halves, MS ms apart (default 50)\n"
         "  split[=MS]       every packet cut at one to three random points, with random\n"
         "                   pauses below MS ms (default 40) at the cuts; --seed N makes\n"
         "                   them reproducible\n"
         "  drop=K           byte K of the answer (from 0, SYN packets included) is not sent\n"
         "  insert=K         a byte 0x55 is sent before byte K of the answer\n"
         "  corrupt=K        byte K of the answer is sent with its bits inverted\n"
         "  stall=MS         the answer starts MS ms late\n"
         "  nak-at=K         after K \"more\" packets a NAK (code 8) ends the answer\n"
         "  eot-at=K         after K \"more\" packets an EOT (code 8) ends the answer\n";
}

}  // namespace k720::sim
