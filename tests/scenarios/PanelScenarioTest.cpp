#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "GameScenario.h"
#include "platform/core/World.h"
#include "platform/services/AdvertisingClient.h"
#include "platform/services/Log.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ScreenRect.h"

namespace {

constexpr const char* kAdButton = "Managers/UI/StartMenu/AdButton";
constexpr const char* kShopButton = "Managers/UI/StartMenu/ShopButton";
constexpr const char* kRedeemButton = "Managers/UI/StartMenu/RedeemButton";
constexpr const char* kOptions = "Managers/UI/Options/Panel";
constexpr std::uint64_t kAdLoaded = 130;  // frames: the first ad has loaded by then

class PanelScenario : public GameScenario {
 protected:
  bool shown(const std::string& path) {
    const SceneObject* object = world.find(path);
    return object && Canvas::isShown(*object);
  }
  // A finger's tap on the middle of the widget at `path`: down in `frame`, lifted in the next.
  std::string tapOn(std::uint64_t down, const std::string& path) {
    const glm::vec2 centre = world.find(path)->getComponent<ScreenRect>()->screenCentre();
    return fmt::format("f{} down 1 {} {}\nf{} up 1 {} {}\n", down, centre.x, centre.y, down + 1, centre.x, centre.y);
  }
  bool adShowing() { return world.ads().rewardedVideo().isShowing(); }
};

struct MenuCard {
  const char* name;
  const char* path;
  const char* button;       // on the menu bar, opens it
  const char* otherButton;  // on the menu bar, opens another card
};

class MenuCardScenario : public PanelScenario, public testing::WithParamInterface<MenuCard> {};

// With a card of the menu bar's open, the buttons it dims take no tap, the menu bar's included;
// once it is backed out of, they do again.
TEST_P(MenuCardScenario, TapsOnWhatTheCardDimsDoNothing) {
  const MenuCard& card = GetParam();
  script(fmt::format("f2 click {}\n", card.button) + tapOn(kAdLoaded, kAdButton) + tapOn(kAdLoaded + 3, kShopButton) +
         tapOn(kAdLoaded + 6, kRedeemButton) + tapOn(kAdLoaded + 9, "Managers/MenuBar/OptionsButton") +
         tapOn(kAdLoaded + 12, card.otherButton) + fmt::format("f{} key Escape\n", kAdLoaded + 20) +
         tapOn(kAdLoaded + 22, kShopButton));
  runTo(kAdLoaded + 19);
  EXPECT_TRUE(shown(card.path));
  EXPECT_FALSE(adShowing());
  EXPECT_EQ(Log::count("ad open"), 0u);
  EXPECT_FALSE(shown("Managers/UI/Shop"));
  EXPECT_FALSE(shown("Managers/UI/Redeem"));
  EXPECT_FALSE(shown(kOptions));
  EXPECT_FALSE(shown("Managers/UI/Credits") && shown("Managers/UI/Achievements"));
  EXPECT_TRUE(shown("Managers/UI/StartMenu"));

  runTo(kAdLoaded + 21);
  EXPECT_FALSE(shown(card.path));
  runTo(kAdLoaded + 24);
  EXPECT_TRUE(shown("Managers/UI/Shop"));
}

INSTANTIATE_TEST_SUITE_P(Cards, MenuCardScenario,
                         testing::Values(MenuCard{"Achievements", "Managers/UI/Achievements",
                                                  "Managers/MenuBar/AchievementsButton",
                                                  "Managers/MenuBar/CreditsButton"},
                                         MenuCard{"Credits", "Managers/UI/Credits", "Managers/MenuBar/CreditsButton",
                                                  "Managers/MenuBar/AchievementsButton"}),
                         [](const testing::TestParamInfo<MenuCard>& tested) { return std::string(tested.param.name); });

// Escape backs out of the panel on top, then the one below it: a card over the shop, the
// options screen's dialog, the redeem panel, the ad.
TEST_F(PanelScenario, EscapeClosesTheTopmostPanel) {
  script(
      fmt::format("f2 click {0}\nf3 click Managers/MenuBar/CreditsButton\nf4 key Escape\nf6 key Escape\n"
                  "f8 click Managers/MenuBar/OptionsButton\nf9 click {1}/ResetButton\nf10 key Escape\nf12 key Escape\n"
                  "f14 click {2}\nf15 key Escape\nf{3} click {4}\nf{5} key Escape\n",
                  kShopButton, kOptions, kRedeemButton, kAdLoaded, kAdButton, kAdLoaded + 2));
  runTo(3);
  EXPECT_TRUE(shown("Managers/UI/Credits"));
  EXPECT_TRUE(shown("Managers/UI/Shop"));
  runTo(4);
  EXPECT_FALSE(shown("Managers/UI/Credits"));
  EXPECT_TRUE(shown("Managers/UI/Shop"));
  runTo(6);
  EXPECT_FALSE(shown("Managers/UI/Shop"));
  EXPECT_TRUE(shown("Managers/UI/StartMenu"));

  runTo(9);
  EXPECT_TRUE(shown(std::string(kOptions) + "/Confirm"));
  runTo(10);
  EXPECT_FALSE(shown(std::string(kOptions) + "/Confirm"));
  EXPECT_TRUE(shown(kOptions));
  runTo(12);
  EXPECT_FALSE(shown(kOptions));

  runTo(14);
  EXPECT_TRUE(shown("Managers/UI/Redeem"));
  runTo(15);
  EXPECT_FALSE(shown("Managers/UI/Redeem"));

  runTo(kAdLoaded);
  EXPECT_TRUE(adShowing());
  runTo(kAdLoaded + 2);
  EXPECT_FALSE(adShowing());
  EXPECT_TRUE(Log::contains("HandleRewardBasedVideoClosed event received"));
  EXPECT_TRUE(shown("Managers/UI/StartMenu"));
}

}  // namespace
