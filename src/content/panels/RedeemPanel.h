#pragma once

class RedeemCode;
class SceneObject;
class WidgetFactory;

// The redeem panel "Redeem", opened by the start menu's "RedeemButton": a dimmed cover of the
// whole screen, so that no button below takes a touch while it is open, with the code field
// "Code", "SubmitButton", the result lines "ErrorText" and "SuccessText", and "CloseButton".
// Put it on the canvas after the start menu, so that it lies over every button added there.
class RedeemPanel {
 public:
  static RedeemCode& build(WidgetFactory& make, SceneObject& canvas);
};
