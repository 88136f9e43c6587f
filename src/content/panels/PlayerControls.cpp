#include "content/panels/PlayerControls.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "content/panels/WidgetFactory.h"
#include "controls/ButtonBehaviour.h"
#include "controls/JoyStick.h"
#include "controls/JoyStickInit.h"
#include "controls/KeyboardStick.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "player/Player.h"
#include "player/PlayerSkill.h"

namespace {
// The knob travels the difference of the two widths.
constexpr float kBaseWidth = 320.0f;
constexpr float kKnobWidth = 140.0f;
// A ring the knob moves in, faintly filled so that its middle reads over any ground.
const glm::vec4 kRingColour{1.0f, 1.0f, 1.0f, 0.6f};
const glm::vec4 kRingFill{1.0f, 1.0f, 1.0f, 0.12f};
const glm::vec4 kKnobColour{1.0f, 1.0f, 1.0f, 0.7f};

// Stacked in the bottom-right corner (right of 83.5 % of the width, below 27 % of the height),
// as fractions of the screen.
constexpr float kSkillColumn = 0.92f;
constexpr std::array<float, 3> kSkillRows{0.045f, 0.13f, 0.215f};
// Button side: a share of the width, small enough on a wide screen for three to fit one above another.
constexpr float kSkillSideOfWidth = 0.13f;
constexpr float kSkillSideOfHeight = 0.08f;
// Each with its key beneath, for a keyboard player.
constexpr std::array<TextId, 3> kSkillLabels{TextId::SkillShield, TextId::SkillSpeed, TextId::SkillWave};
constexpr std::array<const char*, 3> kSkillButtons{"SkillButton1", "SkillButton2", "SkillButton3"};
constexpr float kSkillLabelShare = 0.25f;  // of the button's side: the longest label fits across with room

SceneObject& round(WidgetFactory& make, SceneObject& parent, const char* name, float width, glm::vec4 colour,
                   Image::Shape shape) {
  SceneObject& widget = make.panel(parent, name, {0.0f, 0.0f}, {width, width}, colour);
  Image& image = *widget.getComponent<Image>();
  image.setShape(shape);
  image.setRaycastTarget(false);  // a look only: touches go to the stick
  return widget;
}
}  // namespace

void PlayerControls::build(WidgetFactory& make, SceneObject& controls) {
  SceneObject& base = round(make, controls, "JoyStickBase", kBaseWidth, kRingColour, Image::Shape::Ring);
  round(make, base, "Fill", kBaseWidth, kRingFill, Image::Shape::Disc);
  SceneObject& knob = round(make, base, "JoyStickKnob", kKnobWidth, kKnobColour, Image::Shape::Disc);
  JoyStick& stick = knob.addComponent<JoyStick>();
  stick.Base = base;
  JoyStickInit& router = controls.addComponent<JoyStickInit>();
  router.controlstickbase = base;
  router.js = stick;
  controls.addComponent<KeyboardStick>().js = stick;

  const Anchored side = [](glm::vec2 screen) {
    return glm::vec2(std::min(screen.x * kSkillSideOfWidth, screen.y * kSkillSideOfHeight));
  };
  for (std::size_t i = 0; i < kSkillLabels.size(); ++i) {
    Button& button = make.button(controls, kSkillButtons[i], kSkillLabels[i], make.at(kSkillColumn, kSkillRows[i]),
                                 side, kSkillLabelShare);
    button.sceneObject().addComponent<ButtonBehaviour>().targetButton = button.sceneObject();
  }
}

void PlayerControls::bindSkills(SceneObject& controls, Player& plane) {
  PlayerSkill& skills = plane.skill.required("the plane's skills");
  const std::array<void (Player::*)(), 3> operations{&Player::Skill1, &Player::Skill2, &Player::Skill3};
  for (std::size_t i = 0; i < kSkillButtons.size(); ++i) {
    SceneObject* object = controls.find(kSkillButtons[i]);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    if (!button) throw std::logic_error(std::string("the controls have no ") + kSkillButtons[i]);
    object->setActive(true);
    const auto operation = operations[i];
    button->onClick.addListener(plane, [&plane, operation] { (plane.*operation)(); });  // dropped with the plane
    skills.skills[i] = button;
  }
}
