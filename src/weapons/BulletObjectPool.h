#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "weapons/BulletQueue.h"

// The level's bullets, all made up front from one template so that firing only activates and
// deactivates existing objects. Reuse is first in, first out; an empty queue makes one more
// bullet, and the pool never shrinks. One per play scene; a later pool replaces an earlier one.
class BulletObjectPool : public Behaviour {
 public:
  static constexpr std::int32_t kDefaultSize = 1000;

  TemplateRef prefab;
  std::int32_t initailSize = kDefaultSize;
  static Handle<BulletObjectPool> instance;
  BulletQueue objects_p;  // free bullets, all inactive

  // An active bullet, taken from the head of the queue or newly made when it is empty.
  SceneObject& UseObject();
  // Every bullet this pool has made, free or out: the pool never destroys one.
  std::size_t bulletsMade() const { return made_; }
  // Takes a bullet back at the tail and deactivates it. A bullet that is already back
  // (inactive) is left alone, so that it can never be handed out twice at once.
  void recycle(SceneObject& recovery);

 protected:
  void awake() override;

 private:
  SceneObject& makeBullet();

  std::size_t made_ = 0;
};
