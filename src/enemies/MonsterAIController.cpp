/*
 * Plays a list of flight commands by copying each one's direction and speeds into the movement
 * fields and waiting out its duration. start() and ManuelActivate() both launch PlayCommands(),
 * which takes one step at a time from playNext() until that returns nothing. The endless-mode
 * methods overwrite health, ramming damage and score with random draws.
 */
#include "enemies/MonsterAIController.h"

#include <algorithm>
#include <limits>

#include "platform/core/World.h"
#include "shared/EndlessModeRandomMonsterSpawnSetting.h"

namespace {
constexpr std::int64_t kBossShare = 3;

// Three times a draw, stopping at the 32-bit range.
std::int32_t bossShare(std::int32_t drawn) {
  constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  // The product is 64-bit, so a draw of 1,000,000,000 becomes 3,000,000,000 and is cut to
  // 2,147,483,647 instead of overflowing.
  return static_cast<std::int32_t>(std::clamp(kBossShare * drawn, kLeast, kMost));
}
}  // namespace

void MonsterAIController::start() {
  MonsterController::start();
  if (!commands.empty()) startRoutine(PlayCommands());
}

void MonsterAIController::ManuelActivate() {
  if (!commands.empty()) startRoutine(PlayCommands());
}

Routine MonsterAIController::PlayCommands() {
  std::size_t next = 0;
  while (const std::optional<float> wait = playNext(next)) co_await WaitForSeconds{*wait};
}

std::optional<float> MonsterAIController::playNext(std::size_t& next) {
  // With two commands, the third call finds `next` at 2: it wraps to 0 when looping and otherwise
  // ends playback.
  if (next >= commands.size()) {
    if (!loop || commands.empty()) return std::nullopt;
    next = 0;
  }
  const MonsterAICommand command = commands[next++];  // a copy: the list may change during the wait
  applyCommand(command);
  return command.duration;
}

void MonsterAIController::applyCommand(const MonsterAICommand& command) {
  direction = command.direction;
  movementSpeed = command.movementSpeed;
  horizontalSpeed = command.horizontalSpeed;
  rotateSpeed = command.rotationSpeed;
}

void MonsterAIController::EndlessMonsterInitStats(const EndlessModeRandomMonsterSpawnSetting& randomsSetting) {
  Random& random = world().gameRandom();
  // Health, damage and score are drawn in this order; changing it changes what the same random
  // sequence yields.
  max_hp = randomsSetting.hp.drawWhole(random);
  hp = max_hp;
  _collisionDamage = randomsSetting.collideDamage.drawWhole(random);
  score = randomsSetting.score.drawWhole(random);
}

void MonsterAIController::EndlessBossInitStats(const EndlessModeRandomMonsterSpawnSetting& randomsSetting) {
  Random& random = world().gameRandom();
  max_hp = bossShare(randomsSetting.hp.drawWhole(random));
  hp = max_hp;
  _collisionDamage = randomsSetting.collideDamage.drawWhole(random);
  score = bossShare(randomsSetting.score.drawWhole(random));
}
