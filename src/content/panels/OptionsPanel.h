#pragma once

class OptionsMenu;
class SceneObject;
class WidgetFactory;

// The options screen over the start menu (Managers/UI/Options/Panel): music and effects
// sliders, the fullscreen and vibration switches, "Reset progress" with its confirmation
// (Panel/Confirm/{ResetButton,KeepButton}) and Close.
class OptionsPanel {
 public:
  static OptionsMenu& build(WidgetFactory& make, SceneObject& canvas);
};
