/*
 * Compares the player's money with each offer's current cost and recolours its widgets to match,
 * keeping no state between frames.
 */
#include "content/panels/ShopOffers.h"

#include "flow/GameManager.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "shop/ShopManager.h"

void ShopOffers::update() {
  const ShopManager& offering = shop.required("the shop");
  const std::int32_t money = GameManager::_instance.required("the game manager").playerSaveData.money;
  for (const Offer& offer : offers) {
    const std::optional<std::int32_t> cost = (offering.*offer.cost)();
    // No cost counts as payable, and so does an exact match: 500 against a price of 500 stays
    // undimmed, 499 does not.
    const bool beyondMoney = cost && money < *cost;
    offer.button.required("an offer's button").setDimmed(beyondMoney);
    offer.price.required("an offer's price").setColour(beyondMoney ? unpayable : payable);
  }
}
