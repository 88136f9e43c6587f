/*
 * Polls the pause keys at each update; Escape is checked first and works even while a text field
 * has the focus, unlike Space and P.
 */
#include "flow/PauseKey.h"

#include "flow/PauseRequest.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/PointerDispatcher.h"

void PauseKey::update() {
  const Input& input = Input::Current();
  const bool typing = world().pointers().focusedField() != nullptr;
  if (input.getKeyDown(Key::Escape)) {
    if (!world().pointers().closeTopmostPanel()) PauseRequest::toggle();
  } else if (!typing && (input.getKeyDown(Key::Space) || input.getKeyDown(Key::P))) {
    PauseRequest::toggle();
  }
}
