/*
 * Turns a table of timed patterns into monsters and, at first activation, writes that table to the
 * data folder. The table is either set from outside or drawn from the random ranges; update scans
 * it against a running timer and hands due patterns to create. Handles to the created objects are
 * kept so that a caller can tell when a table is used up and its monsters are gone. Making a new
 * table resets neither the timer nor those handles.
 */
#include "generation/MonsterSpawnerVostrel.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "enemies/Monster.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "save/DataFile.h"

namespace {
// The shortest decimal that reads back as the float, so that 0.1 is written 0.1.
double asWritten(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }
}  // namespace

std::string MonsterSpawnerVostrel::PatternLines(const std::vector<MonsterPattern>& patterns) {
  std::string lines;
  for (const MonsterPattern& p : patterns) {
    // The ordered type keeps the fields as inserted; plain nlohmann::json would sort them by name.
    nlohmann::ordered_json record;
    record["prefab"] = p.prefab ? nlohmann::ordered_json(p.prefab->name()) : nlohmann::ordered_json(nullptr);
    record["xPosition"] = asWritten(p.xPosition);
    record["time"] = asWritten(p.time);
    record["hp"] = p.hp;
    record["collideDamage"] = p.collideDamage;
    record["score"] = p.score;
    record["created"] = p.created;
    lines += record.dump() + "\n";
  }
  return lines;
}

// The record goes into the game's own data folder, never beside the program or anywhere else.
// A replayed or demo run is no run of its own: it leaves the folder as it found it.
void MonsterSpawnerVostrel::start() {
  const GameManager* game = GameManager::_instance.get();
  if (game && !game->creditsRuns) return;
  // The record's name includes a folder, which may not exist yet, hence the creation of its
  // parent.
  const std::filesystem::path path = std::filesystem::path(world().dataFolder().path()) / kRecordFile;
  std::error_code ignored;  // a folder that cannot be made fails the write below, with the path
  std::filesystem::create_directories(path.parent_path(), ignored);
  const std::string lines = PatternLines(monsterPatterns);
  try {
    DataFile::write(path.string(), {reinterpret_cast<const std::uint8_t*>(lines.data()), lines.size()});
  } catch (const std::system_error& e) {
    throw std::runtime_error(fmt::format("cannot write the pattern record: {}", e.what()));
  }
}

void MonsterSpawnerVostrel::update() {
  timer += world().time().deltaTime();
  for (MonsterPattern& pattern : monsterPatterns) {
    // The whole table is scanned each frame, so it need not be in time order. A long frame, say
    // from 10.0 to 10.5 s, creates everything due in between at once.
    if (timer < pattern.time || pattern.created) continue;
    pattern.created = true;  // first: a pattern that fails is not tried again
    create(pattern);
  }
}

void MonsterSpawnerVostrel::create(const MonsterPattern& pattern) {
  if (!pattern.prefab) throw std::logic_error("a monster pattern's template is missing");
  const glm::vec3 here = transform().position();
  SceneObject& made = world().instantiate(*pattern.prefab, {pattern.xPosition, here.y, here.z});
  // Drops handles of destroyed monsters before adding one, so the list does not grow over a long
  // run.
  std::erase_if(made_, [](const Handle<SceneObject>& monster) { return !monster; });
  made_.emplace_back(made);
  // Every Monster under the created object gets the full values: three in one template at score
  // 100 carry 300 together.
  for (Monster* monster : made.getComponentsInChildren<Monster>()) {
    monster->max_hp = pattern.hp;
    monster->hp = pattern.hp;
    monster->_collisionDamage = pattern.collideDamage;
    monster->score = pattern.score;
  }
}

// True for an empty table too.
bool MonsterSpawnerVostrel::allUsed() const {
  return std::all_of(monsterPatterns.begin(), monsterPatterns.end(), [](const MonsterPattern& p) { return p.created; });
}

// Counts created objects, not Monster components: a template holding three counts as one until its
// object is destroyed.
std::size_t MonsterSpawnerVostrel::monstersInPlay() const {
  return static_cast<std::size_t>(
      std::count_if(made_.begin(), made_.end(), [](const Handle<SceneObject>& monster) { return bool(monster); }));
}

void MonsterSpawnerVostrel::GenerateRandomPatterns() {
  monsterPatterns.clear();
  // An amount of zero or less leaves the table empty.
  for (int i = 0; i < randomsSetting.amount; ++i) monsterPatterns.push_back(MonsterPatternRandomizer(i));
}

MonsterPattern MonsterSpawnerVostrel::MonsterPatternRandomizer(int i) {
  // All draws share the game's generator, so reordering, adding or removing one changes the values
  // that follow from the same seed.
  Random& random = world().gameRandom();
  MonsterPattern pattern;
  if (!prefabsForRandom.empty()) {
    const int index = random.range(0, static_cast<int>(prefabsForRandom.size()));
    pattern.prefab = prefabsForRandom[static_cast<std::size_t>(index)];
  }
  pattern.xPosition = randomsSetting.xPosition.draw(random);
  // The draw is a step, not a time: with a range of 1 to 2 s, index 3 falls between 3 and 6 s and
  // index 4 between 4 and 8 s, so a later index can come first. Index 0 is always at 0.
  pattern.time = randomsSetting.time.draw(random) * static_cast<float>(i);
  pattern.hp = randomsSetting.hp.drawWhole(random);
  pattern.collideDamage = randomsSetting.collideDamage.drawWhole(random);
  pattern.score = randomsSetting.score.drawWhole(random);
  return pattern;
}
