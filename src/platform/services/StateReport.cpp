/*
 * Stores callbacks and runs them only when a report is asked for, against the world passed in and
 * in the order they were added. Exceptions derived from std::exception are caught per callback, so
 * one failing contributor does not cost the others their place.
 */
#include "platform/services/StateReport.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/services/Log.h"

void StateReport::addSection(const std::string& name, Section section) {
  auto it = std::find_if(sections_.begin(), sections_.end(), [&](const NamedSection& s) { return s.name == name; });
  if (it != sections_.end()) {
    // Replaced in place, so names stay unique and the new section keeps the old one's turn.
    it->section = std::move(section);
  } else {
    sections_.push_back({name, std::move(section)});
  }
}

void StateReport::addSummaryLine(SummaryLine line) { summaryLines_.push_back(std::move(line)); }

void StateReport::addEngineSection() {
  addSection("engine", [](World& w) -> nlohmann::json {
    // The JSON library reads a list of pairs that each start with a string as an object.
    return {{"framesRun", w.time().frameCount()},        {"clockSeconds", w.time().realTime()},
            {"gameTime", w.time().gameTime()},           {"sceneIndex", w.scenes().activeSceneIndex()},
            {"sceneName", w.scenes().activeSceneName()}, {"objectCount", w.objectCount()},
            {"quitRequested", w.quitRequested()},        {"logLines", Log::linesWritten()}};
  });
}

nlohmann::json StateReport::build(World& world) const {
  // Starts as an object so that a report without sections is {} and not null.
  nlohmann::json report = nlohmann::json::object();
  for (const NamedSection& s : sections_) {
    try {
      report[s.name] = s.section(world);
    } catch (const std::exception& e) {
      report[s.name] = {{"error", e.what()}};
    }
  }
  return report;
}

std::vector<std::string> StateReport::summaryLines(World& world) const {
  std::vector<std::string> lines;
  for (const SummaryLine& line : summaryLines_) {
    try {
      std::string text = line(world);
      if (!text.empty()) lines.push_back(std::move(text));
    } catch (const std::exception& e) {
      Log::error(fmt::format("report summary failed: {}", e.what()));
    }
  }
  return lines;
}
