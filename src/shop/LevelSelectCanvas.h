#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

class Button;
class Text;

// The start menu's stage carousel: its object holds one card per entry, xInterval apart along
// X, and slides so that the chosen entry's card stands where the first one stood. Entry s
// starts the scene with build index s + 1 through the scene controller.
class LevelSelectCanvas : public Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.8f;

  Handle<Button> LevelStartButton;
  Handle<Button> leftArrow;
  Handle<Button> rightArrow;
  std::int32_t xInterval = 75;
  std::int32_t levelAmount = 1;  // entries 0 .. levelAmount - 2 are reachable
  std::int32_t selectID = 0;
  std::int32_t movingToID = 0;
  std::int32_t activatedLeanMoveID = 0;
  glm::vec3 thisTransform{0.0f};  // the carousel's local position at first activation
  Handle<Text> stageNumber;
  Handle<Text> stageText;
  std::vector<std::string> stageName;  // one per reachable entry, in English (see TextTable::translated)

  void AddToSelectID(int num);
  // A locked entry shows, but its Start button cannot be pressed.
  void lock(std::int32_t entry, bool locked);
  void StartLevel();
  // The cards now stand `interval` apart (the screen changed size): the chosen one is put in
  // view at once, or slid to at the new spacing if its slide is still to begin.
  void respace(std::int32_t interval);

 protected:
  void start() override;
  void update() override;

 private:
  glm::vec3 placeShowing(std::int32_t entry) const;  // the carousel's local position with `entry` in view
  std::vector<bool> locked_;                         // by entry; entries past its end are open
};
