/*
 * Lays out the replay window's label, buttons and seek bar as a flat list of boxes, and finds the
 * button under a point. Lengths are written for a 540-pixel shorter side and multiplied by unit(),
 * with y growing upwards. Drawing and pressing both take their rectangles from buttons(), so a
 * button is pressed exactly where it is shown. Nothing is kept between calls but the screen size:
 * what changes comes in through State.
 */
#include "app/ReplayOverlay.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "app/ReplayCaption.h"
#include "app/ReplayControls.h"
#include "platform/services/TextTable.h"

namespace {

constexpr float kReferenceSide = 540.0f;
constexpr float kMargin = 16.0f;
constexpr float kGap = 8.0f;
constexpr float kButtonHeight = 60.0f;
constexpr float kSeekWidth = 104.0f;
constexpr float kPauseWidth = 112.0f;
constexpr float kSpeedWidth = 78.0f;
constexpr float kButtonFont = 24.0f;
// The label sits between the score and the pause button where the screen is wide enough, else
// below the score and the health bar.
constexpr float kHudSide = 220.0f;
constexpr float kLabelTop = 112.0f;  // from the screen's top, below them
constexpr float kLabelWidth = 500.0f;
constexpr float kTitleFont = 30.0f;
constexpr float kLineFont = 19.0f;
constexpr float kSeekBarWidth = 360.0f;

constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.12f, 0.6f};
constexpr glm::vec4 kButton{0.22f, 0.25f, 0.32f, 0.9f};
constexpr glm::vec4 kButtonHover{0.34f, 0.38f, 0.47f, 0.95f};
constexpr glm::vec4 kChosen{0.16f, 0.42f, 0.82f, 0.95f};
constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSoftText{0.85f, 0.88f, 0.95f, 1.0f};
constexpr glm::vec4 kBarFill{0.35f, 0.75f, 1.0f, 1.0f};

// Whole seconds, rounded down: 75.9 gives "1:15". Minutes run on past an hour, so 3661 gives
// "61:01", and a negative time counts as zero.
std::string clock(double seconds) {
  const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// Relies on ×0.5 being the one speed below 1 in kSpeeds; another fraction added there would get
// the same label.
std::string speedLabel(float speed) { return speed < 1.0f ? "×0.5" : fmt::format("×{}", static_cast<int>(speed)); }

OverlayBox filled(glm::vec2 min, glm::vec2 max, const glm::vec4& colour) {
  OverlayBox box;
  box.min = min;
  box.max = max;
  box.fill = colour;
  return box;
}

// The upper edges are excluded, so two rectangles that share an edge never both hold a point.
bool inside(glm::vec2 point, glm::vec2 min, glm::vec2 max) {
  return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
}

}  // namespace

// The floor of 1 keeps the unit above zero for a window with an empty side. A 1280 × 720 screen
// gives 720 / 540 = 1.33.
float ReplayOverlay::unit() const {
  return static_cast<float>(std::max(1, std::min(screen_.x, screen_.y))) / kReferenceSide;
}

// At a unit of 1 the upper row starts at y = 84 and covers x 16 to 120, 128 to 240 and 248 to 352.
// The four speeds cover 16 to 94, 102 to 180, 188 to 266 and 274 to 352, so both rows end at the
// same x. Changing one width breaks that alignment.
std::vector<ReplayOverlay::Button> ReplayOverlay::buttons() const {
  const float u = unit();
  using Kind = Command::Kind;
  std::vector<Button> placed;
  // Upper row: back, pause, forward; lower row: the speeds.
  const float upper = (kMargin + kButtonHeight + kGap) * u;
  float x = kMargin * u;
  for (const auto& [kind, width] : {std::pair{Kind::Back, kSeekWidth}, std::pair{Kind::TogglePause, kPauseWidth},
                                    std::pair{Kind::Forward, kSeekWidth}}) {
    placed.push_back({{kind}, {x, upper}, {x + width * u, upper + kButtonHeight * u}});
    x += (width + kGap) * u;
  }
  x = kMargin * u;
  for (std::size_t i = 0; i < ReplayControls::kSpeeds.size(); ++i) {
    // The index stored here is what setSpeed later receives, so the buttons follow the order of
    // kSpeeds.
    placed.push_back({{Kind::Speed, i}, {x, kMargin * u}, {x + kSpeedWidth * u, (kMargin + kButtonHeight) * u}});
    x += (kSpeedWidth + kGap) * u;
  }
  return placed;
}

std::optional<ReplayOverlay::Command> ReplayOverlay::commandAt(glm::vec2 point) const {
  for (const Button& button : buttons()) {
    if (inside(point, button.min, button.max)) return button.command;
  }
  return std::nullopt;
}

std::vector<OverlayBox> ReplayOverlay::boxes(const State& state) const {
  const float u = unit();
  const glm::vec2 screen(screen_);
  std::vector<OverlayBox> out;

  // On a narrow screen the label gives way and keeps a margin on either side.
  const float labelWidth = std::min(kLabelWidth * u, screen.x - 2.0f * kMargin * u);
  // The label is centred, so it needs kHudSide free on both sides. At 1280 × 720 it takes 667 +
  // 587 = 1254 pixels and fits at the top; at 540 × 960 it would need 940, so it moves down by
  // kLabelTop.
  const bool besideHud = screen.x >= labelWidth + 2.0f * kHudSide * u;
  const float top = screen.y - (besideHud ? kMargin : kLabelTop) * u;
  const float left = (screen.x - labelWidth) * 0.5f;
  const float titleHeight = kTitleFont * 1.5f * u;
  const float lineHeight = kLineFont * 1.45f * u;
  const Language language = state.caption.language();
  const std::string title = state.finished
                                ? std::string(TextTable::in(language, TextId::ReplayEnd))
                                : TextTable::formatIn(language, TextId::ReplayAt, clock(state.secondsPlayed));
  const std::string* lines[] = {&state.caption.run(), &state.caption.seed(), &state.caption.result()};
  // The panel's height follows the number of lines, so a line added to the array needs no other
  // change here.
  const float bottom = top - titleHeight - static_cast<float>(std::size(lines)) * lineHeight;
  // The panel precedes its texts in the list, as the backgrounds below precede what lies on them.
  out.push_back(filled({left, bottom - kGap * u}, {left + labelWidth, top}, kPanel));
  out.push_back({{left, top - titleHeight}, {left + labelWidth, top}, {}, title, kTitleFont * u, kText});
  float lineTop = top - titleHeight;
  for (const std::string* line : lines) {
    out.push_back({{left, lineTop - lineHeight}, {left + labelWidth, lineTop}, {}, *line, kLineFont * u, kSoftText});
    lineTop -= lineHeight;
  }

  const std::vector<Button> placed = buttons();
  // The panel reaches from 8 units off the corner to one gap beyond the outermost button edges, so
  // it grows with whatever buttons() places.
  glm::vec2 panelMax{0.0f};
  for (const Button& b : placed) panelMax = glm::max(panelMax, b.max);
  out.push_back(filled(glm::vec2(kMargin - kGap) * u, panelMax + kGap * u, kPanel));
  for (const Button& b : placed) {
    using Kind = Command::Kind;
    std::string text;
    glm::vec4 fill = state.pointer && inside(*state.pointer, b.min, b.max) ? kButtonHover : kButton;
    switch (b.command.kind) {
      case Kind::Back: text = TextTable::in(language, TextId::ReplayBack); break;
      case Kind::Forward: text = TextTable::in(language, TextId::ReplayForward); break;
      case Kind::TogglePause:
        // At the end the button offers to play even when not paused, because ReplayScreen::apply
        // then starts the run again.
        text = TextTable::in(language,
                             state.controls.paused() || state.finished ? TextId::ReplayPlay : TextId::ReplayPause);
        break;
      case Kind::Speed:
        text = speedLabel(ReplayControls::kSpeeds[b.command.speed]);
        // Set after the hover colour, so the chosen speed stays lit under the pointer too.
        if (b.command.speed == state.controls.speedIndex()) fill = kChosen;
        break;
    }
    out.push_back({b.min, b.max, fill, text, kButtonFont * u, kText});
  }

  if (state.seekProgress) {
    const float width = std::min(kSeekBarWidth * u, screen.x - 2.0f * kMargin * u);
    // The panel spans one button height either side of the screen's middle: the words take the
    // upper half, the bar the lower.
    const glm::vec2 min{(screen.x - width) * 0.5f, screen.y * 0.5f - kButtonHeight * u};
    const glm::vec2 max{min.x + width, screen.y * 0.5f + kButtonHeight * u};
    out.push_back(filled(min, max, kPanel));
    out.push_back({{min.x, screen.y * 0.5f},
                   {max.x, max.y},
                   {},
                   std::string(TextTable::in(language, TextId::ReplaySeeking)),
                   kButtonFont * u,
                   kText});
    const float barLeft = min.x + kMargin * u;
    const float barWidth = width - 2.0f * kMargin * u;
    const float barTop = screen.y * 0.5f - kGap * u;
    const float barBottom = barTop - kGap * 2.0f * u;
    out.push_back(filled({barLeft, barBottom}, {barLeft + barWidth, barTop}, kButton));
    // Clamped so that the fill cannot run outside its track.
    const auto share = static_cast<float>(std::clamp(*state.seekProgress, 0.0, 1.0));
    out.push_back(filled({barLeft, barBottom}, {barLeft + barWidth * share, barTop}, kBarFill));
  }
  return out;
}
