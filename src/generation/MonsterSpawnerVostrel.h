#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "generation/MonsterPattern.h"
#include "generation/RandomSetting.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

// Creates monsters from a time table of patterns, authored or made at random: each pattern's
// monster comes once, when the spawner's timer (the sum of its frame times) reaches the
// pattern's time, at the pattern's X and the spawner's height and depth, with the pattern's
// health, ramming damage and score. The monsters run as their template is authored.
// At first activation it writes the table, one JSON record a line, to kRecordFile in the data
// folder, for whoever tunes the patterns; not in a run that credits nothing (a replay, the demo).
class MonsterSpawnerVostrel : public Behaviour {
 public:
  static constexpr const char* kRecordFile = "Assets/test.txt";

  std::vector<TemplateRef> prefabsForRandom;
  RandomSetting randomsSetting;
  std::vector<MonsterPattern> monsterPatterns;

  // Replaces the table with randomsSetting.amount random patterns.
  void GenerateRandomPatterns();
  // The pattern for index i; with no template to pick from, its template is left empty and the
  // pattern fails, logged, when it comes due.
  MonsterPattern MonsterPatternRandomizer(int i);

  // The table as written to the record file: one single-line JSON object per pattern.
  static std::string PatternLines(const std::vector<MonsterPattern>& patterns);

  // Seconds on the spawner's timer: a table made later must be timed past it.
  float elapsed() const { return timer; }
  // Every pattern of the table has been used.
  bool allUsed() const;
  // Monsters it made that have not been destroyed yet.
  std::size_t monstersInPlay() const;

 protected:
  void start() override;
  void update() override;

 private:
  void create(const MonsterPattern& pattern);

  float timer = 0.0f;
  std::vector<Handle<SceneObject>> made_;
};
