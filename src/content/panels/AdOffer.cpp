#include "content/panels/AdOffer.h"

#include "ads/AdManager.h"
#include "content/panels/WidgetFactory.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Button.h"

namespace {
constexpr float kRowY = 0.155f;  // between the menu bar and the row of shop and redeem buttons
const glm::vec2 kButtonSize{420.0f, 120.0f};
}  // namespace

AdManager& AdOffer::addTo(WidgetFactory& make, SceneObject& startMenu, const AdSettings& settings) {
  Button& button = make.button(startMenu, "AdButton", TextId::WatchAd, make.at(0.5f, kRowY), kButtonSize);
  AdManager& ads = button.sceneObject().addComponent<AdManager>(settings);
  button.onClick.addListener(ads, [&ads] { ads.RewardBasedVideoShow(); });  // dropped with the manager
  return ads;
}
