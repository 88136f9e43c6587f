/*
 * Runs a carousel around selectID: the arrows change it through AddToSelectID, which refreshes the
 * arrows, labels and start button at once, while update notices the new value and slides the
 * object. The slide is measured from the resting place that start records. Entry n loads build
 * scene n + 1, so the entries must keep the build order.
 */
#include "shop/LevelSelectCanvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "flow/SceneController.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/services/TextTable.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "shared/SceneBuild.h"

namespace {
void showArrow(const Handle<Button>& arrow, bool shown, const char* what) {
  arrow.required(what).sceneObject().setActive(shown);
}
}  // namespace

void LevelSelectCanvas::start() {
  // A step of zero leaves the selection where it is and only brings the display up to date; lock
  // uses it the same way.
  AddToSelectID(0);
  leftArrow.required("the carousel's left arrow").onClick.addListener(*this, [this] { AddToSelectID(-1); });
  rightArrow.required("the carousel's right arrow").onClick.addListener(*this, [this] { AddToSelectID(1); });
  LevelStartButton.required("the stage start button").onClick.addListener(*this, [this] { StartLevel(); });
  // Local, not world: the slide below moves the local position, and on a scaled canvas the two differ.
  thisTransform = transform().localPosition();
}

void LevelSelectCanvas::AddToSelectID(int num) {
  selectID = std::clamp(selectID + num, 0, levelAmount);
  const bool both = !(selectID == 0 && levelAmount == 1);
  showArrow(leftArrow, both, "the carousel's left arrow");
  showArrow(rightArrow, both, "the carousel's right arrow");
  // With a levelAmount of 8 the right arrow goes at entry 6, whose number is 7 of 7.
  if (selectID == levelAmount - 2) showArrow(rightArrow, false, "the carousel's right arrow");
  if (selectID == 0) showArrow(leftArrow, false, "the carousel's left arrow");
  // By the scene the entry loads: the endless mode sits first in the build order.
  stageNumber.required("the stage number text")
      .follow(selectID + 1 == SceneBuild::kEndlessMode
                  ? TextTable::source(TextId::EndlessMode)
                  : TextTable::formatted(TextId::StageOf, selectID + 1, levelAmount - 1));
  if (selectID < 0 || static_cast<std::size_t>(selectID) >= stageName.size()) {
    throw std::out_of_range(fmt::format("no stage name for entry {} ({} names)", selectID, stageName.size()));
  }
  stageText.required("the stage name text")
      .follow(TextTable::translated(stageName[static_cast<std::size_t>(selectID)]));
  const auto entry = static_cast<std::size_t>(selectID);
  // Entries beyond the end of locked_ count as open, so only those that were ever locked need a
  // place in it.
  LevelStartButton.required("the stage start button").setInteractable(entry >= locked_.size() || !locked_[entry]);
}

void LevelSelectCanvas::lock(std::int32_t entry, bool locked) {
  const auto at = static_cast<std::size_t>(entry);
  // Growing fills the entries in between with false, which leaves them open.
  if (at >= locked_.size()) locked_.resize(at + 1, false);
  locked_[at] = locked;
  AddToSelectID(0);
}

void LevelSelectCanvas::update() {
  if (selectID == movingToID) return;
  movingToID = selectID;
  // The earlier slide is cancelled first; otherwise two tweens would move the same object towards
  // different places.
  world().tweens().cancel(activatedLeanMoveID);
  activatedLeanMoveID =
      world().tweens().moveLocal(sceneObject(), placeShowing(selectID), kSlideSeconds).setEase(Ease::OutExpo).id();
}

void LevelSelectCanvas::respace(std::int32_t interval) {
  xInterval = interval;
  if (movingToID != selectID) return;  // update slides there, at the new spacing
  // A slide still running aims at a place worked out with the old spacing, so it is dropped and
  // the object put directly at the new one.
  world().tweens().cancel(activatedLeanMoveID);
  transform().setLocalPosition(placeShowing(selectID));
}

// The object moves left to bring later entries into view: resting at x 100 with a spacing of 800,
// entry 2 gives 100 - 1600 = -1500.
glm::vec3 LevelSelectCanvas::placeShowing(std::int32_t entry) const {
  return {thisTransform.x - static_cast<float>(xInterval * entry), thisTransform.y, thisTransform.z};
}

void LevelSelectCanvas::StartLevel() {
  SceneController::_instance.required("the scene controller").SceneChange(selectID + 1);
}
