#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The allowed include graph between the folders of src/ ("folder: lower lower ..." a line, as
// the build writes it), and the check of a source tree against it.
class IncludeGraph {
 public:
  static IncludeGraph parse(const std::string& layersText);

  // One line per arrow that is not allowed, naming the file, its line and the arrow; one per
  // folder of the tree that the graph does not know. An include whose first part names no
  // folder of the tree (a system or generated header) is not checked.
  std::vector<std::string> violations(const std::filesystem::path& sourceRoot) const;
  // The folders of one cycle ("a -> b -> a"), or empty when the graph has none.
  std::string cycle() const;

 private:
  std::map<std::string, std::set<std::string>> buildsOn_;
};
