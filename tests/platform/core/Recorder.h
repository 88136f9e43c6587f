/*
 * Turns engine callbacks into strings such as "o.update", so that tests can compare the order of
 * calls across behaviours sharing one list. The list belongs to the caller and must outlive the
 * recorder, since onDestroy still writes to it when the world is torn down.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

// A behaviour that writes every engine call it receives into a shared list, as "name.call".
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string>& calls, std::string label = "")
      : calls_(calls), label_(std::move(label)) {}

 protected:
  void awake() override { record("awake"); }
  void onEnable() override { record("onEnable"); }
  void onDisable() override { record("onDisable"); }
  void onDestroy() override { record("onDestroy"); }
  void start() override { record("start"); }
  void update() override { record("update"); }
  void fixedUpdate() override { record("fixedUpdate"); }
  void onTriggerEnter(Collider&) override { record("triggerEnter"); }
  void onTriggerExit(Collider&) override { record("triggerExit"); }

 private:
  // Without a label the object's name is read at each call, so a later renaming would show in the
  // list.
  void record(const char* call) { calls_.push_back((label_.empty() ? name() : label_) + "." + call); }
  std::vector<std::string>& calls_;
  std::string label_;
};
