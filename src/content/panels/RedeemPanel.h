#pragma once

class RedeemCode;
class SceneObject;
class WidgetFactory;

// The redeem panel "Redeem", opened by the start menu's "RedeemButton": a popup (see
// WidgetFactory::makePopup) that dims the whole screen, with the code field "Code",
// "SubmitButton", the result lines "ErrorText" and "SuccessText", and "CloseButton", which
// backing out clicks.
class RedeemPanel {
 public:
  static RedeemCode& build(WidgetFactory& make, SceneObject& canvas);
};
