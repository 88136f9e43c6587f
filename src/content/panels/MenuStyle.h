#pragma once

#include <glm/glm.hpp>

#include "content/panels/WidgetFactory.h"

// Sizes, colours and canvas layers shared by the interface's panels, in layout pixels (see
// WidgetFactory).
struct MenuStyle {
  // Canvas layers, bottom to top: the interface, the start menu's bar over it, the popups
  // (menu cards and dialogs, dimming both), the scene transition.
  static constexpr int kInterfaceLayer = 0;
  static constexpr int kMenuBarLayer = 1;
  static constexpr int kPopupLayer = 2;
  static constexpr int kTransitionLayer = 100;

  static constexpr glm::vec2 kBigButton{640.0f, 160.0f};
  static constexpr glm::vec2 kSmallButton{420.0f, 120.0f};
  static constexpr glm::vec2 kArrowButton{140.0f, 140.0f};
  static constexpr glm::vec2 kLine{960.0f, 90.0f};
  static constexpr glm::vec2 kTitleLine{960.0f, 140.0f};  // a line at kTitleFont
  static constexpr glm::vec2 kTwoLines{960.0f, 160.0f};   // a line at kLineFont or smaller that may wrap once
  static constexpr float kTitleFont = 110.0f;
  static constexpr float kLineFont = 56.0f;
  static constexpr float kMargin = 40.0f;
  static constexpr float kMenuBarHeight = 180.0f;
  // The money display at the top right, on every panel that shows it, and the place of a
  // button of `size` across from it at the top left.
  static constexpr glm::vec2 kMoneySize{400.0f, 90.0f};
  static Anchored moneyPosition() { return WidgetFactory::at({1.0f, 1.0f}, -glm::vec2(kMargin) - kMoneySize * 0.5f); }
  static Anchored besideMoney(glm::vec2 size) {
    return WidgetFactory::at({0.0f, 1.0f}, {kMargin + size.x * 0.5f, -kMargin - kMoneySize.y * 0.5f});
  }

  // A point `share` of the way across a phone-wide column centred on the screen: rows of
  // buttons stay together on a landscape screen instead of spreading to its edges.
  static float acrossColumn(glm::vec2 screen, float share) {
    const float width = screen.x < kPhoneWidth ? screen.x : kPhoneWidth;
    return screen.x * 0.5f + (share - 0.5f) * width;
  }
  // The same point at `heightShare` of the screen's height.
  static Anchored inColumn(float share, float heightShare) {
    return [share, heightShare](glm::vec2 screen) {
      return glm::vec2{acrossColumn(screen, share), screen.y * heightShare};
    };
  }
  static constexpr float kPhoneWidth = 1080.0f;

  static constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
  static constexpr glm::vec4 kCard{0.12f, 0.14f, 0.22f, 1.0f};
  static constexpr glm::vec4 kGood{0.55f, 0.95f, 0.55f, 1.0f};
  static constexpr glm::vec4 kBad{1.0f, 0.5f, 0.45f, 1.0f};
  static constexpr glm::vec4 kHudOutline{0.04f, 0.05f, 0.09f, 0.9f};  // round texts over the play field
};
