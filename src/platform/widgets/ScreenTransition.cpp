/*
 * Registers overlays by number and plays one at a time as two chained opacity tweens: the first
 * closes over the screen, and its completion starts the second, which opens again and then
 * switches the overlay off. The current number is not cleared at the end, so whether a transition
 * still runs is read from the overlay's active flag.
 */
#include "platform/widgets/ScreenTransition.h"

#include <fmt/format.h>

#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"
#include "platform/widgets/Image.h"

namespace {
void setOpacity(const Handle<Image>& image, float alpha) {
  if (Image* target = image.get()) {
    glm::vec4 colour = target->colour();
    colour.a = alpha;
    target->setColour(colour);
  }
}
}  // namespace

void ScreenTransition::addTransition(int number, SceneObject& overlay, Timing timing) {
  const Image* image = overlay.getComponent<Image>();
  // The alpha is saved here because play overwrites it on the Image. The 1.0 for an overlay
  // without an Image is a filler, since play refuses such an entry.
  entries_.push_back({number, Handle<SceneObject>(overlay), timing, image ? image->colour().a : 1.0f});
  overlay.setActive(false);
  if (Image* catcher = overlay.getComponent<Image>()) catcher->setRaycastTarget(false);
}

// When a number was added twice, the first entry wins.
const ScreenTransition::Entry* ScreenTransition::find(int number) const {
  for (const Entry& entry : entries_) {
    if (entry.number == number) return &entry;
  }
  return nullptr;
}

int ScreenTransition::playing() const {
  const Entry* entry = find(current_);
  return entry && entry->overlay && entry->overlay->activeSelf() ? current_ : -1;
}

void ScreenTransition::hide(const Entry& entry) {
  if (SceneObject* overlay = entry.overlay.get()) {
    // Cancelled so that the fades of an interrupted run do not go on changing the opacity when the
    // same overlay is shown again.
    world().tweens().cancelAll(*overlay);
    overlay->setActive(false);
  }
}

void ScreenTransition::play(int number) {
  const Entry* entry = find(number);
  Image* image = entry && entry->overlay ? entry->overlay->getComponent<Image>() : nullptr;
  if (!image) {
    Log::warning(fmt::format("{}: no screen transition {} to play", sceneObject().path(), number));
    return;
  }
  if (const Entry* shown = find(current_)) hide(*shown);
  current_ = number;

  SceneObject& overlay = *entry->overlay;
  overlay.setActive(true);
  // The callbacks run on later frames, when the overlay may be gone, so they hold handles and
  // copied numbers instead of pointers into entries_, which can move as it grows.
  const Handle<Image> face(image);
  const Handle<SceneObject> owner(overlay);
  const float opacity = entry->opacity;
  const float openSeconds = entry->timing.openSeconds;
  setOpacity(face, 0.0f);
  TweenManager& tweens = world().tweens();
  // With an authored alpha of 0.8 and the default timing, opacity rises from 0 to 0.8 in 0.15
  // seconds, then falls back to 0 in 0.35.
  tweens.value(overlay, 0.0f, opacity, entry->timing.closeSeconds, [face](float a) { setOpacity(face, a); })
      .setEase(Ease::InOutSine)
      .setOnComplete([&tweens, face, owner, opacity, openSeconds] {
        SceneObject* shown = owner.get();
        if (!shown) return;
        tweens.value(*shown, opacity, 0.0f, openSeconds, [face](float a) { setOpacity(face, a); })
            .setEase(Ease::InOutSine)
            .setOnComplete([owner] {
              if (SceneObject* done = owner.get()) done->setActive(false);
            });
      });
}
