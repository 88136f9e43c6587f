/*
 * Collects input fed between frames and turns it into one consistent state per frame. Finger and
 * key calls show the event to the observer, then queue it. beginFrame plays the queue against the
 * held fingers and keys, holds back what cannot show yet, and rebuilds the touch list. Key state
 * is kept twice: fedDown_ follows the feeding, while keys_ changes with the frames. Typed text and
 * key presses also go to a separate keyboard list that is handed over whole, and the screen size
 * skips the queue.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/core/World.h"

Input& Input::Current() { return World::current().input(); }

// The index is checked while still signed, so a negative one throws instead of turning into a huge
// size_t. The reference points into touches_, which beginFrame rebuilds, so don't keep it past the
// frame.
const Touch& Input::touch(int index) const {
  if (index < 0 || index >= touchCount()) {
    throw std::out_of_range(fmt::format("touch index {} out of range (touch count {})", index, touchCount()));
  }
  return touches_[static_cast<std::size_t>(index)];
}

void Input::fingerDown(int fingerId, float x, float y) {
  observe(InputEvent::Kind::FingerDown, fingerId, {x, y});
  queue_.push_back({EventKind::FingerDown, fingerId, {x, y}});
}

void Input::fingerMove(int fingerId, float x, float y) {
  observe(InputEvent::Kind::FingerMove, fingerId, {x, y});
  queue_.push_back({EventKind::FingerMove, fingerId, {x, y}});
}

void Input::fingerUp(int fingerId, float x, float y) {
  observe(InputEvent::Kind::FingerUp, fingerId, {x, y});
  queue_.push_back({EventKind::FingerUp, fingerId, {x, y}});
}

void Input::fingerCancel(int fingerId) {
  observe(InputEvent::Kind::FingerCancel, fingerId);
  const Finger* f = finger(fingerId);
  queue_.push_back({EventKind::FingerCancel, fingerId, f ? f->position : glm::vec2(0.0f)});
}

// fedDown_ tells a press from a repeat at feeding time, because keys_ lags behind until
// beginFrame. Two downs in a row give a Press and a Repeat for text fields but queue a single
// KeyDown.
void Input::keyDown(Key key) {
  observe(InputEvent::Kind::KeyDown, 0, {}, key);
  const bool repeat = std::exchange(fedDown_[index(key)], true);
  pendingKeyboard_.push_back({repeat ? KeyboardEvent::Kind::Repeat : KeyboardEvent::Kind::Press, key, {}});
  if (!repeat) queue_.push_back({EventKind::KeyDown, 0, {}, key});
}

// Queued even if the key was not down; applyKeyEvent then drops it.
void Input::keyUp(Key key) {
  observe(InputEvent::Kind::KeyUp, 0, {}, key);
  fedDown_[index(key)] = false;
  queue_.push_back({EventKind::KeyUp, 0, {}, key});
}

// The observer is shown empty text too, but it makes no keyboard event. Key::A merely fills the
// slot before the text.
void Input::typeText(const std::string& text) {
  observe(InputEvent::Kind::Text, 0, {}, Key::A, text);
  if (!text.empty()) pendingKeyboard_.push_back({KeyboardEvent::Kind::Text, Key::A, text});
}

void Input::releaseKeys() {
  for (std::size_t i = 0; i < fedDown_.size(); ++i) {
    // Going through keyUp lets the observer see the release and clears fedDown_, so a second call
    // finds nothing to release.
    if (fedDown_[i]) keyUp(static_cast<Key>(i));
  }
}

void Input::forgetKeys() {
  keys_.fill({});
  // With fedDown_ cleared, the next repeat of a key still held is taken as a fresh press. Queued
  // key events must go too, or they would show in the next frame; queued finger events stay.
  fedDown_.fill(false);
  std::erase_if(queue_, [](const Event& e) { return e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp; });
}

void Input::setScreenSize(int width, int height) {
  // Clamped before it is observed, so a recording holds the size really used: 0 × 500 is recorded
  // as 1 × 500.
  screenSize_ = {std::max(width, 1), std::max(height, 1)};
  observe(InputEvent::Kind::ScreenSize, 0, glm::vec2(screenSize_));
}

void Input::hover(std::optional<glm::vec2> position) { pendingHover_ = position; }

void Input::noteClick(const std::string& path) {
  observe(InputEvent::Kind::Click, 0, {}, Key::A, path);
  noteOtherInput();
}

void Input::observe(InputEvent::Kind kind, int fingerId, glm::vec2 position, Key key, std::string text) {
  if (!observer_) return;
  InputEvent event;
  event.kind = kind;
  event.fingerId = fingerId;
  event.position = position;
  event.key = key;
  event.text = std::move(text);
  observer_->fed(event);
}

// Goes through the same calls a front end uses, so an observer set at this time sees the event
// again.
void Input::feed(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::FingerDown: fingerDown(e.fingerId, e.position.x, e.position.y); break;
    case InputEvent::Kind::FingerMove: fingerMove(e.fingerId, e.position.x, e.position.y); break;
    case InputEvent::Kind::FingerUp: fingerUp(e.fingerId, e.position.x, e.position.y); break;
    case InputEvent::Kind::FingerCancel: fingerCancel(e.fingerId); break;
    case InputEvent::Kind::KeyDown: keyDown(e.key); break;
    case InputEvent::Kind::KeyUp: keyUp(e.key); break;
    case InputEvent::Kind::Text: typeText(e.text); break;
    case InputEvent::Kind::ScreenSize:
      setScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
      break;
    case InputEvent::Kind::Click: break;  // the pointer dispatcher's: see PointerDispatcher::clickPath
  }
}

Input::Finger* Input::finger(int id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

void Input::beginFrame() {
  // Must come before the queue is played: a finger still marked as ended would make
  // applyFingerEvent put off a new down with the same id.
  std::erase_if(fingers_,
                [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
  for (Finger& f : fingers_) {
    f.lastFramePosition = f.position;
    f.phase = TouchPhase::Stationary;  // until this frame's events say otherwise
  }
  for (KeyState& k : keys_) k.wentDown = k.wentUp = false;
  keyboardEvents_ = std::move(pendingKeyboard_);
  pendingKeyboard_.clear();
  otherInput_ = std::exchange(pendingOtherInput_, false);
  // Copied rather than taken, so a resting mouse keeps its hover over many frames, while
  // otherInput_ lasts for one.
  hover_ = pendingHover_;

  // An event that cannot show in this frame (lifting a finger that only just went down)
  // waits for the next one, and so does everything queued after it for the same finger or key.
  std::vector<Event> later;
  std::vector<int> deferredFingers;
  std::array<bool, static_cast<std::size_t>(Key::Count)> deferredKeys{};
  // Down, up, down of one finger fed together take three frames: Began, then Ended, then Began
  // again. Once one event is put off, later ones for that finger or key are not even tried, which
  // keeps their order.
  for (const Event& e : queue_) {
    const bool isKey = e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp;
    const bool deferred =
        isKey ? deferredKeys[index(e.key)]
              : std::find(deferredFingers.begin(), deferredFingers.end(), e.fingerId) != deferredFingers.end();
    if (!deferred && (isKey ? applyKeyEvent(e) : applyFingerEvent(e))) continue;
    later.push_back(e);
    if (isKey) {
      deferredKeys[index(e.key)] = true;
    } else if (!deferred) {
      deferredFingers.push_back(e.fingerId);
    }
  }
  queue_ = std::move(later);

  touches_.clear();
  for (Finger& f : fingers_) {
    // Compares the net motion, so a finger that moved away and back within the frame stays
    // Stationary. A new finger reports no delta: down at x 10 and moved to 14 is Began at 14, and
    // the next frame measures from 14.
    if (f.phase == TouchPhase::Stationary && f.position != f.lastFramePosition) f.phase = TouchPhase::Moved;
    const glm::vec2 delta = f.phase == TouchPhase::Began ? glm::vec2(0.0f) : f.position - f.lastFramePosition;
    touches_.push_back({f.id, f.phase, f.position, delta});
  }
}

bool Input::applyFingerEvent(const Event& e) {
  Finger* f = finger(e.fingerId);
  const bool ending = f && (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled);
  switch (e.kind) {
    case EventKind::FingerDown:
      if (ending) return false;  // the same finger again: a new touch next frame
      if (f) {
        f->position = e.position;  // a repeated down of a held finger is a move
      } else {
        fingers_.push_back({e.fingerId, e.position, e.position, TouchPhase::Began});
      }
      return true;
    case EventKind::FingerMove:
      if (ending) return false;
      if (f) f->position = e.position;
      return true;
    case EventKind::FingerUp:
    case EventKind::FingerCancel:
      if (!f) return true;  // a finger we never saw go down
      // Waiting here gives a quick tap its Began frame; the next beginFrame makes the finger
      // Stationary, and the up then applies.
      if (ending || f->phase == TouchPhase::Began) return false;
      f->position = e.position;
      f->phase = e.kind == EventKind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    default: return true;
  }
}

// Returns false to put the event off. Press, release, press fed together show as down, released
// and down in three frames, because wentDown blocks the release and wentUp blocks the second press
// until beginFrame clears them.
bool Input::applyKeyEvent(const Event& e) {
  KeyState& k = keys_[index(e.key)];
  if (e.kind == EventKind::KeyDown) {
    if (k.wentUp) return false;  // pressed again after a release this frame: next frame
    k.held = k.wentDown = true;
    return true;
  }
  if (!k.held) return true;
  if (k.wentDown) return false;  // a press this frame is held for the whole frame
  k.held = false;
  k.wentUp = true;
  return true;
}
