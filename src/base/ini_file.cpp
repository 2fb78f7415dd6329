#include "base/ini_file.h"

#include <string_view>
#include <vector>

#include "base/file_util.h"
#include "base/text.h"

namespace k720::base {
namespace {

// One line of the file: its text without the line break, and where the next
// line starts.
struct Line {
  size_t begin;
  size_t end;   // end of the text
  size_t next;  // past the line break
};

std::vector<Line> CutLines(const std::string& data) {
  std::vector<Line> lines;
  size_t i = 0;
  while (i < data.size()) {
    size_t lf = data.find('\n', i);
    size_t next = lf == std::string::npos ? data.size() : lf + 1;
    size_t end = lf == std::string::npos ? data.size() : lf;
    if (end > i && data[end - 1] == '\r') --end;
    lines.push_back({i, end, next});
    i = next;
  }
  return lines;
}

std::string_view TextOf(const std::string& data, const Line& line) {
  std::string_view t(data.data() + line.begin, line.end - line.begin);
  // A byte-order mark written by an editor must not hide the first section.
  if (line.begin == 0 && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  return t;
}

bool SectionName(std::string_view text, std::string& name) {
  std::string t = Trim(text);
  if (t.empty() || t.front() != '[') return false;
  size_t close = t.find(']');
  name = Trim(
      std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

bool KeyLine(std::string_view text, std::string& key, std::string& value) {
  std::string t = TrimLeft(text);
  if (t.empty() || t.front() == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(std::string_view(t).substr(0, eq));
  value = Trim(std::string_view(t).substr(eq + 1));
  return true;
}

// Where a key stands in the file. Sections and keys that occur twice count
// by their first occurrence.
struct Place {
  bool section = false;
  bool key = false;
  size_t key_line = 0;
  size_t last_line = 0;  // last non-blank line of the section (its header at least)
  std::string key_name;  // the key as the file spells it
  std::string value;
};

Place Locate(const std::string& data, const std::vector<Line>& lines, const std::string& section,
             const std::string& key) {
  Place place;
  bool inside = false;
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view text = TextOf(data, lines[n]);
    std::string name;
    if (SectionName(text, name)) {
      if (inside) break;
      if (EqualsNoCase(name, section)) {
        inside = true;
        place.section = true;
        place.last_line = n;
      }
      continue;
    }
    if (!inside) continue;
    if (!Trim(text).empty()) place.last_line = n;
    std::string k, v;
    if (!place.key && KeyLine(text, k, v) && EqualsNoCase(k, key)) {
      place.key = true;
      place.key_line = n;
      place.key_name = k;
      place.value = v;
    }
  }
  return place;
}

bool HasBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string IniFile::Read(const std::string& section, const std::string& key) const {
  std::string data;
  if (!ReadFile(path_, data)) return kMissing;
  Place place = Locate(data, CutLines(data), Trim(section), Trim(key));
  return place.key ? place.value : std::string(kMissing);
}

std::vector<std::pair<std::string, std::string>> IniFile::ReadSection(
    const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> keys;
  std::string data;
  if (!ReadFile(path_, data)) return keys;
  const std::vector<Line> lines = CutLines(data);
  const std::string wanted = Trim(section);
  bool inside = false, seen = false;
  for (const Line& line : lines) {
    std::string_view text = TextOf(data, line);
    std::string name;
    if (SectionName(text, name)) {
      if (inside) break;  // the first section of that name counts
      inside = !seen && EqualsNoCase(name, wanted);
      seen |= inside;
      continue;
    }
    std::string k, v;
    if (!inside || !KeyLine(text, k, v)) continue;
    bool known = false;
    for (const auto& kv : keys) known |= EqualsNoCase(kv.first, k);
    if (!known) keys.emplace_back(k, v);
  }
  return keys;
}

bool IniFile::Has(const std::string& section, const std::string& key) const {
  std::string data;
  if (!ReadFile(path_, data)) return false;
  return Locate(data, CutLines(data), Trim(section), Trim(key)).key;
}

namespace {

// One key set in the file's text; false (the text unchanged) when the names or
// the value would spoil the file.
bool SetKey(std::string& data, const std::string& section, const std::string& key,
            const std::string& value) {
  const std::string sect = Trim(section);
  const std::string name = Trim(key);
  // A line break or a bracket in the wrong place would turn into keys or
  // sections of its own and spoil the file; such a write is refused.
  if (sect.empty() || name.empty() || HasBreak(sect) || HasBreak(name) || HasBreak(value) ||
      sect.find(']') != std::string::npos || name.find('=') != std::string::npos ||
      name.front() == '[' || name.front() == ';') {
    return false;
  }
  const std::vector<Line> lines = CutLines(data);
  size_t lf = data.find('\n');
  const std::string eol = lf != std::string::npos && lf > 0 && data[lf - 1] == '\r' ? "\r\n" : "\n";

  Place place = Locate(data, lines, sect, name);
  std::string out;
  if (place.key) {
    if (place.value == value) return true;
    const Line& line = lines[place.key_line];
    out = data.substr(0, line.begin) + place.key_name + "=" + value + data.substr(line.end);
  } else if (place.section) {
    const Line& line = lines[place.last_line];
    std::string entry = name + "=" + value + eol;
    if (data[line.next - 1] != '\n') entry = eol + entry;  // the last line had no break
    out = data.substr(0, line.next) + entry + data.substr(line.next);
  } else {
    out = data;
    if (!out.empty() && out.back() != '\n') out += eol;
    out += "[" + sect + "]" + eol + name + "=" + value + eol;
  }
  data = std::move(out);
  return true;
}

}  // namespace

bool IniFile::Write(const std::string& section, const std::string& key,
                    const std::string& value) const {
  return WriteMany({{section, key, value}});
}

bool IniFile::WriteMany(const std::vector<Entry>& entries) const {
  std::string data;
  if (FileExists(path_)) {
    // An existing file that cannot be read is left alone rather than replaced.
    if (!ReadFile(path_, data)) return false;
  }
  const std::string before = data;
  for (const Entry& e : entries) {
    if (!SetKey(data, e.section, e.key, e.value)) return false;
  }
  if (data == before && FileExists(path_)) return true;
  return WriteFileAtomic(path_, data);
}

}  // namespace k720::base
