#pragma once

class Player;
class SceneObject;
class WidgetFactory;

// The on-screen controls inside the persistent controls root, which steer whichever plane the
// play scene holds: the floating joystick (hidden until a finger goes down), the arrow keys as
// a stick, and the three skill buttons in the bottom-right corner, which the joystick leaves
// to them. Paths under
// the root: JoyStickBase, JoyStickBase/JoyStickKnob, SkillButton1, SkillButton2, SkillButton3.
class PlayerControls {
 public:
  static void build(WidgetFactory& make, SceneObject& controls);
  // Gives the scene's plane the three skill buttons, shown again for its run (a button hides
  // once used): each calls the plane's Skill1, Skill2 or Skill3 while the plane lives, and the
  // plane's skills set them interactable. Call while the scene is built, after the plane's skills.
  static void bindSkills(SceneObject& controls, Player& plane);
};
