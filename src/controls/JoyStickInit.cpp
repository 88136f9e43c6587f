/*
 * While a level is played, a touch that begins off the widgets opens the on-screen stick, and the
 * lift of that same finger closes it. leftID links the two ends: a later such touch takes the
 * stick over, and the earlier finger's lift is then ignored.
 */
#include "controls/JoyStickInit.h"

#include "controls/JoyStick.h"
#include "flow/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/PointerDispatcher.h"
#include "shared/SingletonRegistration.h"

Handle<JoyStickInit> JoyStickInit::_instance;

void JoyStickInit::awake() { RegisterSingleton(_instance, *this); }  // a refused newcomer stays, unregistered

void JoyStickInit::start() { controlstickbase.required("the joystick base").setActive(false); }

void JoyStickInit::update() {
  const Input& input = Input::Current();
  if (input.touchCount() == 0) return;
  if (!GameManager::_instance || GameManager::_instance->gameState != GameState::InGame) return;
  for (const Touch& touch : input.touches()) touchCheck(touch);
}

void JoyStickInit::touchCheck(const Touch& touch) {
  if (touch.phase == TouchPhase::Began) {
    // A touch that presses a button is the button's, not a steering touch under it.
    if (world().pointers().widgetAt(touch.position)) return;
    controlstickbase.required("the joystick base").setActive(true);
    leftID = touch.fingerId;
    js.required("the joystick").BeginDrag(touch.position, touch.fingerId);
  } else if (touch.phase == TouchPhase::Ended && touch.fingerId == leftID) {
    endDrag();
  }
}

void JoyStickInit::endDrag() {
  js.required("the joystick").EndDrag();
  // Tested, not required: letting go still works once the base is gone.
  if (controlstickbase) controlstickbase->setActive(false);
  leftID = kNoFinger;
}

// The drag flag keeps a stick at rest from being ended again, and the handle is tested because
// endDrag requires it.
void JoyStickInit::onDisable() {
  if (js && js->_dragging) endDrag();
}
