#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class Button;
class ShopManager;
class Text;

// Shows each offer of the shop that the money cannot pay as such: its button dimmed and its
// price in the warning colour. A press on one still does what it always did: a plane the money
// cannot buy takes no press, and an upgrade it cannot pay changes nothing. On the shop's panel,
// it looks again at every frame while the shop is open, and so follows the money whatever
// changed it.
class ShopOffers : public Behaviour {
 public:
  struct Offer {
    Handle<Button> button;
    Handle<Text> price;
    std::optional<std::int32_t> (ShopManager::*cost)() const;  // nothing: not on offer
  };

  Handle<ShopManager> shop;
  std::vector<Offer> offers;
  glm::vec4 payable{1.0f};    // a price's colour when the money pays it
  glm::vec4 unpayable{1.0f};  // and when it does not

 protected:
  void update() override;
};
