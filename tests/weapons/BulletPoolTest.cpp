/*
 * Exercises the pool's queue directly with UseObject and recycle, without launching anything.
 * UseObject takes the bullet at the front and activates it, recycle deactivates it and puts it at
 * the back, and the queue length and object count show whether a bullet was reused or newly made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ArmedScene.h"

namespace {

using BulletPool = ArmedScene;

TEST_F(BulletPool, MakesEveryBulletUpFrontInactiveAndRegistersItself) {
  build(5);
  EXPECT_EQ(BulletObjectPool::instance.get(), pool);
  EXPECT_EQ(pool->objects_p.size(), 5u);
  EXPECT_TRUE(flying().empty());
  // Counted after the pool is full, so an unchanged count below proves that five requests created
  // no objects.
  const std::size_t objects = world.objectCount();
  for (int i = 0; i < 5; ++i) pool->UseObject();
  EXPECT_EQ(flying().size(), 5u);
  EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(BulletPool, ReusesFirstInFirstOut) {
  build(3);
  SceneObject& a = pool->UseObject();
  SceneObject& b = pool->UseObject();
  pool->recycle(b);
  pool->recycle(a);
  // The queue now holds the unused bullet, then b, then a.
  SceneObject& c = pool->UseObject();  // the one never used comes first
  EXPECT_NE(&c, &a);
  EXPECT_NE(&c, &b);
  EXPECT_EQ(&pool->UseObject(), &b);
  EXPECT_EQ(&pool->UseObject(), &a);
  EXPECT_TRUE(a.activeSelf());
}

TEST_F(BulletPool, EmptyQueueMakesOneMoreBulletThatJoinsTheQueueWhenReturned) {
  build(1);
  SceneObject& only = pool->UseObject();
  const std::size_t objects = world.objectCount();
  SceneObject& extra = pool->UseObject();
  EXPECT_NE(&extra, &only);
  EXPECT_TRUE(extra.activeSelf());
  EXPECT_GT(world.objectCount(), objects);
  EXPECT_EQ(pool->objects_p.size(), 0u);
  EXPECT_EQ(pool->bulletsMade(), 2u);
  pool->recycle(only);
  pool->recycle(extra);
  EXPECT_EQ(pool->objects_p.size(), 2u);
  EXPECT_FALSE(extra.activeSelf());
}

TEST_F(BulletPool, BulletReturnedTwiceIsQueuedOnceSoItIsNeverHandedOutTwice) {
  build(2);
  SceneObject& a = pool->UseObject();
  pool->recycle(a);
  pool->recycle(a);
  // Taking a leaves one in the queue and the first return makes it two; a second entry for the
  // same bullet would make three.
  EXPECT_EQ(pool->objects_p.size(), 2u);
  SceneObject& first = pool->UseObject();
  SceneObject& second = pool->UseObject();
  EXPECT_NE(&first, &second);
}

TEST_F(BulletPool, QueueGrowsPastItsFirstSizeAndKeepsItsOrder) {
  build(2);
  std::vector<SceneObject*> taken;
  for (int i = 0; i < 40; ++i) taken.push_back(&pool->UseObject());  // 38 made on demand
  // Returned in the order they were taken, so the next 40 requests must give the same sequence.
  for (SceneObject* bullet : taken) pool->recycle(*bullet);
  ASSERT_EQ(pool->objects_p.size(), 40u);
  for (SceneObject* bullet : taken) EXPECT_EQ(&pool->UseObject(), bullet);
}

TEST_F(BulletPool, LaterPoolTakesOver) {
  build(1);
  BulletObjectPool* second = nullptr;
  world.build([&] {
    second = &world.createObject("Pool 2").addComponent<BulletObjectPool>();
    second->prefab = bulletTemplate();
    second->initailSize = 1;
  });
  // The first pool still exists at this point; the shared instance simply points to the newer one.
  EXPECT_EQ(BulletObjectPool::instance.get(), second);
}

}  // namespace
