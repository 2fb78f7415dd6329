#pragma once
// The configuration file: every access opens the file, reads or writes one
// key, and closes it again. Other lines of the file are kept as they are.
#include <string>
#include <utility>
#include <vector>

namespace k720::base {

class IniFile {
 public:
  static constexpr const char* kMissing = "Error (ini)";

  explicit IniFile(std::string path) : path_(std::move(path)) {}
  [[nodiscard]] const std::string& path() const { return path_; }

  // The key's value, or kMissing when the file, the section or the key is absent.
  // Section and key names are compared without regard to case.
  [[nodiscard]] std::string Read(const std::string& section, const std::string& key) const;
  [[nodiscard]] bool Has(const std::string& section, const std::string& key) const;
  // Every key of a section with its value, in file order, in one access; the
  // first of keys that occur twice counts.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> ReadSection(
      const std::string& section) const;
  // Creates the file, the section or the key when absent; false when the file
  // cannot be written.
  [[nodiscard]] bool Write(const std::string& section, const std::string& key,
                           const std::string& value) const;
  // Several keys in one access (one read, one write of the file), each as
  // Write sets it, in order; nothing is written when one of them is refused.
  struct Entry {
    std::string section, key, value;
  };
  [[nodiscard]] bool WriteMany(const std::vector<Entry>& entries) const;

 private:
  std::string path_;
};

}  // namespace k720::base
