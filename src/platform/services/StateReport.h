#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class World;

// The final state of a run as JSON, made of named sections that the front end and the
// game's content each contribute (engine state, game state, run counters, save record...),
// and summary lines printed at the end of a headless run. Sections are read at the moment
// of reporting, so they look up what they describe then and keep no references.
class StateReport {
 public:
  using Section = std::function<nlohmann::json(World&)>;
  using SummaryLine = std::function<std::string(World&)>;

  // A section under `name`; a later section with the same name replaces it.
  void addSection(const std::string& name, Section section);
  void addSummaryLine(SummaryLine line);  // an empty line says nothing and is left out
  // The section "engine": frames run, clocks, the scene, objects, quit asked, log lines.
  void addEngineSection();

  // One object with a member per section. A section that throws reports
  // {"error": what it said} instead.
  nlohmann::json build(World& world) const;
  std::vector<std::string> summaryLines(World& world) const;

 private:
  struct NamedSection {
    std::string name;
    Section section;
  };
  std::vector<NamedSection> sections_;
  std::vector<SummaryLine> summaryLines_;
};
