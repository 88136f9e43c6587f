/*
 * Checks the source tree's includes against a text that lists, for each folder, the folders it may
 * build on. parse() turns the text into a map, violations() compares that map with the folders and
 * include lines on disk, and cycle() searches the map alone for a loop. Both checks report by
 * return value, and an empty result means nothing was found.
 */
#include "IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// The path of a quoted include line (`#include "a/b.h"`, spaces allowed around the '#'), or empty.
std::string quotedInclude(const std::string& line) {
  // Each line is judged by itself. An include in angle brackets, or one whose closing quote is
  // missing, gives an empty string just like an ordinary line.
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return "";
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || line[at] != '"') return "";
  const std::size_t end = line.find('"', at + 1);
  return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
}
}  // namespace

IncludeGraph IncludeGraph::parse(const std::string& layersText) {
  IncludeGraph graph;
  std::istringstream lines(layersText);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // Taking the entry creates it even when nothing follows the colon, so a lowest folder is known
    // but may include from no other. Repeated lines for one folder add up. The name is taken as
    // written, with any spaces before the colon.
    std::set<std::string>& lower = graph.buildsOn_[line.substr(0, colon)];
    std::istringstream names(line.substr(colon + 1));
    for (std::string name; names >> name;) lower.insert(name);
  }
  return graph;
}

std::vector<std::string> IncludeGraph::violations(const fs::path& sourceRoot) const {
  std::vector<std::string> found;
  std::set<std::string> folders;
  // All folder names are gathered before any file is read, because the check below needs the full
  // set to tell a project folder from an outside path.
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceRoot)) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    folders.insert(folder);
    if (!buildsOn_.contains(folder)) found.push_back("folder " + folder + " is not in the layers");
  }
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceRoot)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory order is not specified, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, sourceRoot);
    // The first part of the path is the folder. For a file directly in the root it is the file's
    // own name.
    const std::string from = relative.begin()->string();
    const auto allowed = buildsOn_.find(from);
    std::ifstream in(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      const std::string included = quotedInclude(text);
      const std::size_t slash = included.find('/');
      if (slash == std::string::npos) continue;  // beside the including file
      const std::string to = included.substr(0, slash);
      // A first part that is no folder here, such as gtest in "gtest/gtest.h", belongs to an
      // outside library and is passed over.
      if (to == from || !folders.contains(to)) continue;
      // Only folders listed directly count: if a builds on b and b on c, an include from a to c
      // still needs c in a's own line. A folder without a line is allowed none.
      if (allowed != buildsOn_.end() && allowed->second.contains(to)) continue;
      found.push_back(relative.generic_string() + ":" + std::to_string(number) + ": " + from + " -> " + to + " (\"" +
                      included + "\") is not an allowed arrow");
    }
  }
  return found;
}

std::string IncludeGraph::cycle() const {
  // OnPath marks folders the search is still inside, so meeting one again closes a loop. Done
  // folders led to no loop and are not searched twice.
  enum class Mark { Unseen, OnPath, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::string result;
  const std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
    Mark& mark = marks[folder];
    if (mark == Mark::Done) return false;
    if (mark == Mark::OnPath) {
      // Folders that only lead to the loop are left out: with the path a, b, c and an arrow from c
      // to b, the result is "b -> c -> b".
      for (auto at = std::find(path.begin(), path.end(), folder); at != path.end(); ++at) result += *at + " -> ";
      result += folder;
      return true;
    }
    mark = Mark::OnPath;
    path.push_back(folder);
    // A folder named only on the right of a colon has no entry and counts as having nothing below
    // it.
    if (const auto lower = buildsOn_.find(folder); lower != buildsOn_.end()) {
      for (const std::string& next : lower->second) {
        if (visit(next)) return true;
      }
    }
    path.pop_back();
    marks[folder] = Mark::Done;
    return false;
  };
  // Starting from every folder finds loops in parts that are not connected. The map is sorted, so
  // the same text gives the same loop.
  for (const auto& [folder, lower] : buildsOn_) {
    if (visit(folder)) return result;
  }
  return result;
}
