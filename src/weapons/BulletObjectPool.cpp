/*
 * Keeps inactive bullets in a queue that awake fills, UseObject takes from and recycle returns to;
 * awake must run before weapons fire, since it sets the instance they reach the pool through.
 */
#include "weapons/BulletObjectPool.h"

#include <stdexcept>

#include "platform/core/World.h"

Handle<BulletObjectPool> BulletObjectPool::instance;

void BulletObjectPool::awake() {
  instance = this;
  // A negative size would turn into a huge unsigned capacity, so only a positive one reserves.
  if (initailSize > 0) objects_p.reserve(static_cast<std::size_t>(initailSize));
  for (std::int32_t i = 0; i < initailSize; ++i) {
    SceneObject& bullet = makeBullet();
    objects_p.push(bullet);
    bullet.setActive(false);
  }
}

SceneObject& BulletObjectPool::UseObject() {
  SceneObject* bullet = objects_p.pop();
  if (!bullet) return makeBullet();  // joins the queue when it comes back
  bullet->setActive(true);
  return *bullet;
}

void BulletObjectPool::recycle(SceneObject& recovery) {
  if (!recovery.activeSelf()) return;
  objects_p.push(recovery);
  recovery.setActive(false);
}

SceneObject& BulletObjectPool::makeBullet() {
  if (!prefab) throw std::logic_error("the bullet pool's template is missing");
  SceneObject& bullet = world().instantiate(*prefab);
  ++made_;
  return bullet;
}
