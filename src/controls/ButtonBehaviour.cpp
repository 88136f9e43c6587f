/*
 * Scales the target widget up on press and back on release, using the resting scale that start()
 * must have recorded before the first press.
 */
#include "controls/ButtonBehaviour.h"

#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/widgets/Selectable.h"

void ButtonBehaviour::awake() {
  auto* button = sceneObject().getComponent<Selectable>();
  if (!button) return;  // pressed from code only
  button->onPress.addListener(*this, [this] { OnPointerDown(); });
  button->onRelease.addListener(*this, [this] { OnPointerUp(); });
}

void ButtonBehaviour::start() { backToScale = transform().localScale(); }

void ButtonBehaviour::OnPointerDown() {
  SceneObject& target = targetButton.required("the button to scale");
  // Ends tweens still running on the target, so that an earlier release can't pull the scale back
  // against the new press.
  world().tweens().cancelAll(target);
  transform().setLocalScale(backToScale);
  world().tweens().scale(target, backToScale * kPressedScale, kTweenSeconds).setEase(Ease::OutElastic);
}

void ButtonBehaviour::OnPointerUp() {
  world()
      .tweens()
      .scale(targetButton.required("the button to scale"), backToScale, kTweenSeconds)
      .setEase(Ease::OutQuint);
}
