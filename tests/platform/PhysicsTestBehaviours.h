#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Collider.h"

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
