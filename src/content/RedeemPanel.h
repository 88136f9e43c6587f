#pragma once

class RedeemCode;
class SceneObject;
class WidgetFactory;

// The start menu's redeem panel "Redeem" over the whole menu, opened by its "RedeemButton": the code field "Code",
// "SubmitButton", the result lines "ErrorText" and "SuccessText", and "CloseButton".
class RedeemPanel {
 public:
  static RedeemCode& build(WidgetFactory& make, SceneObject& menu);
};
