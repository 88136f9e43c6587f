/*
 * Polls Escape each frame and leaves it to PauseRequest whether anything happens.
 */
#include "flow/PauseKey.h"

#include "flow/PauseRequest.h"
#include "platform/input/Input.h"

void PauseKey::update() {
  if (Input::Current().getKeyDown(Key::Escape)) PauseRequest::toggle();
}
