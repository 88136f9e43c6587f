#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/ScreenShape.h"
#include "platform/input/Touch.h"

// Touches, keys, typed text and screen size as the current frame sees them.
//
// Front ends feed events at any time between frames (fingerDown, keyDown, typeText, ...);
// beginFrame, which the world calls first thing in every frame, turns the queued events
// into this frame's state. A finger is Began in the frame it goes down, Moved or
// Stationary while held, Ended (or Canceled) in the frame it is lifted and gone the frame
// after. Nothing quick is lost: a finger put down and lifted between two frames is Began in
// one frame and Ended in the next, and a key pressed and released between two frames is
// down in one frame and released in the next. A key fed down again while down is a repeat (a
// window's key repeat): it changes no key state but shows among the frame's keyboard events.
// The mouse is finger kMouseFingerId.
class Input {
 public:
  static constexpr int kMouseFingerId = 0;
  static constexpr glm::ivec2 kDefaultScreenSize{1080, 1920};  // a portrait phone

  // The current world's input, as game code reaches it.
  static Input& Current();

  // --- this frame's state ---
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const;  // throws std::out_of_range outside 0..touchCount()-1
  const std::vector<Touch>& touches() const { return touches_; }

  bool getKey(Key key) const { return keys_[index(key)].held; }          // held now
  bool getKeyDown(Key key) const { return keys_[index(key)].wentDown; }  // went down this frame
  bool getKeyUp(Key key) const { return keys_[index(key)].wentUp; }      // released this frame
  // Keys pressed and repeated and text typed, in the order they were fed since the last frame.
  const std::vector<KeyboardEvent>& keyboardEvents() const { return keyboardEvents_; }
  // Someone used the game this frame in a way no touch, key or text shows: a widget clicked by
  // its path, a gamepad's stick or buttons.
  bool otherInput() const { return otherInput_; }

  glm::ivec2 screenSize() const { return screenSize_; }
  // Where a mouse rests over the screen with no button down, if one does: for looks only (a
  // button under it lights up). It is no touch, reaches no game rule and no replay keeps it.
  std::optional<glm::vec2> hoverPosition() const { return hover_; }
  ScreenShape screenShape() const { return {screenSize_, safeInsets_}; }

  // --- feeding, from front ends (positions in pixels, y up from the bottom) ---
  void fingerDown(int fingerId, float x, float y);
  void fingerMove(int fingerId, float x, float y);
  void fingerUp(int fingerId, float x, float y);
  void fingerCancel(int fingerId);  // the system took the finger away (focus loss, call)
  void keyDown(Key key);            // again while down: a repeat
  void keyUp(Key key);
  void typeText(const std::string& text);
  // Releases every key fed down (the window lost the keyboard and will not say what is let go).
  void releaseKeys();
  // Forgets every key held, without releases, as a scene is asked for: nothing pressed before
  // steers or fires in what comes next. A key still down counts again once pressed again, or
  // when it repeats.
  void forgetKeys();
  void setScreenSize(int width, int height);  // takes effect at once; at least 1×1
  // The mouse moved to this pixel with no button down; or, with nothing, it left the screen or
  // a button went down. Shows from the next frame on.
  void hover(std::optional<glm::vec2> position);
  // A phone's notch and home indicator; none unless a front end says so. Takes effect at once.
  void setSafeInsets(ScreenShape::Insets insets) { safeInsets_ = insets; }

  // Turns the events queued since the last call into this frame's state.
  void beginFrame();

  // Feeds a recorded event as its front end fed it.
  void feed(const InputEvent& event);
  // Every event fed from now on is also shown to `observer` (null: none); it must outlive the feeding.
  void setObserver(InputObserver* observer) { observer_ = observer; }
  // A widget clicked by its path, for the observer and as other input: the click itself is the
  // pointer dispatcher's.
  void noteClick(const std::string& path);
  void noteOtherInput() { pendingOtherInput_ = true; }

 private:
  enum class EventKind { FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown, KeyUp };
  struct Event {
    EventKind kind;
    int fingerId = 0;
    glm::vec2 position{0.0f};
    Key key = Key::A;
  };
  struct Finger {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 lastFramePosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
  };
  struct KeyState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
  };

  void observe(InputEvent::Kind kind, int fingerId = 0, glm::vec2 position = {}, Key key = Key::A,
               std::string text = {});
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  Finger* finger(int id);
  bool applyFingerEvent(const Event& event);  // false: belongs to a later frame
  bool applyKeyEvent(const Event& event);

  std::vector<Event> queue_;
  std::vector<Finger> fingers_;  // in the order they went down
  std::vector<Touch> touches_;
  std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> fedDown_{};  // as fed, ahead of the frames
  std::vector<KeyboardEvent> pendingKeyboard_;
  std::vector<KeyboardEvent> keyboardEvents_;
  bool pendingOtherInput_ = false;
  bool otherInput_ = false;
  std::optional<glm::vec2> pendingHover_;
  std::optional<glm::vec2> hover_;
  glm::ivec2 screenSize_ = kDefaultScreenSize;
  ScreenShape::Insets safeInsets_;
  InputObserver* observer_ = nullptr;
};
