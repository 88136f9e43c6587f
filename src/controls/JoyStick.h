#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

// The floating stick's knob: follows the steering finger inside its base and turns the
// finger's offset from where it touched down into the two shared axis values.
class JoyStick : public Behaviour {
 public:
  // Shared steering axes in -1..1: screen right and screen up; 0 at rest.
  static float xmag;
  static float zmag;

  Handle<SceneObject> Base;  // the ring the knob moves in; the knob is its child
  bool _dragging = false;
  std::int32_t id = 0;  // finger that began the current drag

  // Jumps the base under the finger at `pos` (screen pixels) and starts following `touchid`.
  void BeginDrag(glm::vec2 pos, std::int32_t touchid);
  void Drag();
  void EndDrag();

  float radius() const { return _radius; }

 protected:
  void start() override;
  void update() override;

 private:
  // Where the steering finger is now; none with no finger, or with more than two down.
  bool steeringFingerPosition(glm::vec2& position) const;

  float _mag = 0.0f;
  glm::vec2 _original{0.0f};
  float _radiusBase = 0.0f;
  float _radiusStick = 0.0f;
  float _radius = 0.0f;
};
