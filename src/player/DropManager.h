#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"

// The level's drop table: a dying monster may leave a snack, a bullet pickup or money.
// One per level scene.
class DropManager : public Behaviour {
 public:
  static constexpr int kMoneyDrop = 0;
  static constexpr int kSnackDrop = 1;
  static constexpr int kBulletDrop = 2;
  static constexpr std::int32_t kDefaultChance = 100;

  // The draws, first to last and both included, that drop one kind of pickup.
  struct Draws {
    std::int32_t first;
    std::int32_t last;
    bool holds(std::int32_t draw) const { return draw >= first && draw <= last; }
    bool operator==(const Draws&) const = default;
  };

  std::array<TemplateRef, 3> dropItems;  // by drop index: money, snack, bullet
  static Handle<DropManager> _instance;
  // Size of the draw: by default 0 drops a snack, 1 a bullet pickup, 2 to 5 money, anything else
  // nothing (tried in that order).
  std::int32_t chanceOfDropping = kDefaultChance;
  Draws snackDraws{0, 0};
  Draws bulletDraws{1, 1};
  Draws moneyDraws{2, 5};

  void ItemsDrop(glm::vec3 monsterPros);

 protected:
  void awake() override;

 private:
  void SpawnDrop(int idx, glm::vec3 monsterPros);
};
