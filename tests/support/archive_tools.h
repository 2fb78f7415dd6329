#pragma once
// Outside readers and writers of ZIP archives for the tests: Python's zipfile
// and unzip, and a snapshot of a folder tree to see that nothing was written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/file_util.h"
#include "support/bytes.h"

namespace k720::test {

// A shell word in single quotes.
inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a shell command; its standard output in `out`, the exit status returned.
inline int Shell(const std::string& command, std::string* out = nullptr) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  int status = pclose(p);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The entries of an archive as Python's zipfile reads them: name and bytes,
// in the archive's order.
inline std::vector<std::pair<std::string, std::string>> PythonEntries(const std::string& zip) {
  std::string out;
  const int rc = Shell("python3 -c " +
                           Quote("import sys, zipfile\n"
                                 "z = zipfile.ZipFile(sys.argv[1])\n"
                                 "assert z.testzip() is None\n"
                                 "for i in z.infolist():\n"
                                 "    assert i.compress_type == zipfile.ZIP_DEFLATED, i.filename\n"
                                 "    print(i.filename.encode().hex(), z.read(i).hex())\n") +
                           " " + Quote(zip),
                       &out);
  EXPECT_EQ(rc, 0) << "python3 zipfile could not read " << zip;
  std::vector<std::pair<std::string, std::string>> entries;
  size_t pos = 0;
  while (pos < out.size()) {
    size_t end = out.find('\n', pos);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(pos, end - pos);
    const size_t blank = line.find(' ');
    if (blank != std::string::npos)
      entries.emplace_back(Bytes(line.substr(0, blank)), Bytes(line.substr(blank + 1)));
    pos = end + 1;
  }
  return entries;
}

inline bool UnzipTests(const std::string& zip) {
  return Shell("unzip -tqq " + Quote(zip) + " >/dev/null 2>&1") == 0;
}

// One entry of an archive that Python writes: a plain file, or a symbolic
// link (Unix mode 0120777), or a folder.
struct PyEntry {
  std::string name;
  std::string data;
  enum Kind { kFile, kLink, kFolder } kind = kFile;
  // The name that an Info-ZIP Unicode path field gives the entry instead.
  std::string unicode_path = {};
};

// Writes an archive with Python's zipfile, which stores names as given.
inline void PythonZip(const std::string& zip, const std::vector<PyEntry>& entries) {
  std::string script =
      "import struct, sys, zipfile, zlib\n"
      "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
      "def add(name, data, mode, upath):\n"
      "    i = zipfile.ZipInfo(bytes.fromhex(name).decode())\n"
      "    if upath:\n"
      "        f = struct.pack('<BI', 1, zlib.crc32(bytes.fromhex(name))) + bytes.fromhex(upath)\n"
      "        i.extra = struct.pack('<HH', 0x7075, len(f)) + f\n"
      "    i.compress_type = zipfile.ZIP_DEFLATED\n"
      "    i.create_system = 3\n"
      "    i.external_attr = mode << 16\n"
      "    if mode & 0o040000: i.external_attr |= 0x10\n"
      "    z.writestr(i, bytes.fromhex(data))\n";
  for (const PyEntry& e : entries) {
    const char* mode = e.kind == PyEntry::kLink     ? "0o120777"
                       : e.kind == PyEntry::kFolder ? "0o040755"
                                                    : "0o100644";
    script += "add('" + Hex(e.name) + "', '" + Hex(e.data) + "', " + mode + ", '" +
              Hex(e.unicode_path) + "')\n";
  }
  script += "z.close()\n";
  ASSERT_EQ(Shell("python3 -c " + Quote(script) + " " + Quote(zip)), 0) << zip;
}

// Every file, folder and link below `root` with its content or target.
inline std::map<std::string, std::string> Snapshot(const std::string& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path p = it->path();
    const std::string key = p.lexically_relative(root).string();
    if (fs::is_symlink(it->symlink_status())) {
      tree[key] = "link:" + fs::read_symlink(p).string();
    } else if (it->is_directory()) {
      tree[key] = "folder";
    } else {
      std::string data;
      base::ReadFile(p.string(), data);
      tree[key] = "file:" + data;
    }
  }
  return tree;
}

}  // namespace k720::test
