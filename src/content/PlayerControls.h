#pragma once

class SceneObject;
class WidgetFactory;

// The on-screen controls inside the persistent controls root, which steer whichever plane the
// play scene holds: the floating joystick (hidden until a finger goes down) and the three
// skill buttons in the bottom-right corner, which the joystick leaves to them. Paths under
// the root: JoyStickBase, JoyStickBase/JoyStickKnob, SkillButton1, SkillButton2, SkillButton3.
class PlayerControls {
 public:
  static void build(WidgetFactory& make, SceneObject& controls);
};
