/*
 * Turns one random draw into at most one pickup at the given position. ItemsDrop picks the kind,
 * and SpawnDrop copies its template and stamps the matching item type on the copy.
 */
#include "player/DropManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "player/Item.h"
#include "shared/SingletonRegistration.h"

Handle<DropManager> DropManager::_instance;

namespace {
// Indexed by the same drop numbers as dropItems, so both must keep one order.
constexpr std::array<itemType, 3> kTypeOfDrop{itemType::money, itemType::snack, itemType::bullet};
}  // namespace

void DropManager::awake() { RegisterSingleton(_instance, *this); }

void DropManager::ItemsDrop(glm::vec3 monsterPros) {
  const int draw = world().gameRandom().range(0, chanceOfDropping);
  // The first match wins where ranges overlap. With the defaults, a draw of 4 misses 0..0 and 1..1
  // and lands in 2..5, so money drops.
  if (snackDraws.holds(draw)) {
    SpawnDrop(kSnackDrop, monsterPros);
  } else if (bulletDraws.holds(draw)) {
    SpawnDrop(kBulletDrop, monsterPros);
  } else if (moneyDraws.holds(draw)) {
    SpawnDrop(kMoneyDrop, monsterPros);
  }
}

void DropManager::SpawnDrop(int idx, glm::vec3 monsterPros) {
  const TemplateRef& pickup = dropItems.at(static_cast<std::size_t>(idx));
  if (!pickup) throw std::logic_error(fmt::format("drop template {} is missing", idx));
  SceneObject& made = world().instantiate(*pickup, monsterPros, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  Item* item = made.getComponent<Item>();
  if (!item) throw std::logic_error(fmt::format("the pickup '{}' has no Item behaviour", made.name()));
  item->itemtype = kTypeOfDrop[static_cast<std::size_t>(idx)];
}
