#pragma once

#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// Writes each trigger call it gets into a shared list as "self enter other" or
// "self leave other"; `onEnter` runs after an enter is written.
class ContactLog : public Behaviour {
 public:
  explicit ContactLog(std::vector<std::string>& calls) : calls_(calls) {}

  std::function<void(Collider& other)> onEnter;

 protected:
  void onTriggerEnter(Collider& other) override {
    calls_.push_back(name() + " enter " + other.name());
    if (onEnter) onEnter(other);
  }
  void onTriggerExit(Collider& other) override { calls_.push_back(name() + " leave " + other.name()); }

 private:
  std::vector<std::string>& calls_;
};

// Pushes its body along its own forward axis at every physics step, as accelerating bullets do.
class Thruster : public Behaviour {
 public:
  explicit Thruster(float force) : force_(force) {}

 protected:
  void fixedUpdate() override { getComponent<Rigidbody>()->addRelativeForce({0, 0, force_}); }

 private:
  float force_;
};

// Trigger objects that log their calls, and one physics step per frame.
struct TriggerScene {
  std::vector<std::string> calls;
  World world;

  SceneObject& sphere(const std::string& name, const glm::vec3& at, float radius) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<SphereCollider>().setRadius(radius);
    o.addComponent<ContactLog>(calls);
    return o;
  }
  SceneObject& box(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().setSize(size);
    o.addComponent<ContactLog>(calls);
    return o;
  }
  static ContactLog& log(SceneObject& o) { return *o.getComponent<ContactLog>(); }

  std::vector<std::string> step() {
    calls.clear();
    world.runFrame(Time::kFixedDeltaTime);
    return calls;
  }
  // Runs `steps` steps; each call prefixed by the number of its step.
  std::vector<std::string> run(int steps) {
    std::vector<std::string> numbered;
    for (int s = 1; s <= steps; ++s) {
      for (const std::string& c : step()) numbered.push_back(fmt::format("{}: {}", s, c));
    }
    return numbered;
  }
};
