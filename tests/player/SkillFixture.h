#pragma once

#include <array>
#include <string>

#include "platform/physics/SphereCollider.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/widgets/Button.h"
#include "player/Character.h"
#include "player/PlayerSkill.h"
#include "player/WaveAOE.h"
#include "PlayerFixture.h"

// A flying plane (speed 5) in a challenge run with its skills as the rig authors them: under
// "Skills" the shield visual, the shield's particles on child 1, the speed-up visual and the
// shock wave's sphere (damage 4) with its visual; three skill buttons. Started, holding no snack.
class SkillFixture : public PlayerFixture {
 protected:
  static constexpr int kWaveDamage = 4;

  void SetUp() override {
    PlayerFixture::SetUp();
    plane = &makePlane();
    SceneObject& holder = world.createObject("Skills", &plane->transform());
    skill = &holder.addComponent<PlayerSkill>();
    skill->shield = hidden(holder, "Shield");
    world.createObject("ShieldParticles", &holder.transform()).addComponent<ParticleSystem>().emissionRate = 0.0f;
    skill->speedShield = hidden(holder, "SpeedShield");
    SceneObject& wave = world.createObject("Wave", &holder.transform());
    skill->aoe = wave.addComponent<SphereCollider>();
    skill->aoe->setRadius(0.0f);
    wave.addComponent<WaveAOE>()._damage = kWaveDamage;
    skill->aoeShield = hidden(wave, "AoeShield");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      buttons[i] = &world.createObject("SkillButton" + std::to_string(i + 1)).addComponent<Button>();
      skill->skills[i] = *buttons[i];
    }
    plane->skill = *skill;
    world.runFrame(kFrame);
    Log::clearCapture();
  }

  SceneObject& hidden(SceneObject& parent, const char* name) {
    SceneObject& look = world.createObject(name, &parent.transform());
    look.setActive(false);
    return look;
  }

  // A plain character of the enemies' side, with no monster behaviour.
  Character& enemy(const std::string& name, const glm::vec3& at, int health = 10, const char* tag = "Enemy") {
    SceneObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<SphereCollider>().setRadius(0.5f);
    Character& character = o.addComponent<Character>();
    character.max_hp = health;
    character.hp = health;
    return character;
  }

  void collectSnacks(int count) {
    for (int i = 0; i < count; ++i) skill->Snack(skill->Snack() + 1);
  }
  bool interactable(std::size_t i) const { return buttons[i]->interactable(); }
  bool shown(std::size_t i) const { return buttons[i]->sceneObject().activeSelf(); }
  float shieldEmission() const { return skill->shieldEm->emissionRate; }

  Player* plane = nullptr;
  PlayerSkill* skill = nullptr;
  std::array<Button*, 3> buttons{};
};
