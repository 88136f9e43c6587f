#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/input/ScreenShape.h"
#include "platform/services/DataFolder.h"
#include "platform/services/NumberFormat.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/services/Vibration.h"

class AdvertisingClient;
class AudioSystem;
class Behaviour;
class Collider;
class Component;
class Input;
class PhysicsWorld;
class PointerDispatcher;
class TweenManager;

// Owns every scene object and runs the frame:
//   input refresh → scene loads → layout (after a change of the screen's size, see ScreenLayout)
//   → widget pointer dispatch → physics steps (fixedUpdate, integration, trigger calls) →
//   update → routines → tweens → ads → rendering → audio → end-of-frame destruction.
// The most recently constructed live world is the current one; game code reaches it through
// World::current() and the static helpers built on it. Worlds nest: a world made while another
// runs is current until it is destroyed, and then the other is current again.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static bool hasCurrent();

  // One frame of `realSeconds` of wall-clock time.
  void runFrame(float realSeconds);

  // --- objects ---
  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  SceneObject& instantiate(const Template& source, Transform* parent = nullptr);
  SceneObject& instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                           Transform* parent = nullptr);
  // At a world position, keeping the rotation the template gives its root.
  SceneObject& instantiate(const Template& source, const glm::vec3& position, Transform* parent = nullptr);
  // Removed at the end of the frame (or of the first frame `delaySeconds` of game time later).
  void destroy(SceneObject& object, float delaySeconds = 0.0f);
  void destroy(Component& component);
  void keepAcrossLoads(SceneObject& object);  // moves to the root; survives scene loads

  SceneObject* findWithTag(const std::string& tag) const;  // active objects only
  std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
  SceneObject* find(const std::string& path) const;  // root name, then child names by '/'
  std::vector<SceneObject*> rootObjects() const;
  template <class T>
  T* findObjectOfType() const;  // first live component of type T

  // Groups creations so that lifecycle calls wait until the whole group exists (scene builds).
  void build(const std::function<void()>& makeObjects);

  // --- services ---
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& gameRandom() { return gameRandom_; }
  Random& visualRandom() { return visualRandom_; }
  void seed(std::uint64_t seed);  // both streams; a world no one seeds plays seed 1
  // As the next frame begins, both streams are seeded again with a seed drawn from the game
  // stream, so that what is drawn from then on depends on that seed alone and not on what was
  // drawn before.
  void seedAfreshAtNextFrame() { seedAfresh_ = true; }
  std::uint64_t seedInUse() const { return seed_; }  // the streams' last seed
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return scenes_; }
  PhysicsWorld& physics() { return *physics_; }
  TweenManager& tweens() { return *tweens_; }
  Input& input() { return *input_; }
  PointerDispatcher& pointers() { return *pointers_; }
  AudioSystem& audio() { return *audio_; }
  DataFolder& dataFolder() { return dataFolder_; }
  Vibration& vibration() { return vibration_; }
  Preferences& preferences() { return preferences_; }
  AdvertisingClient& ads() { return *ads_; }
  // The device's way of writing numbers; the user's locale unless set.
  NumberFormat& numberFormat() { return numberFormat_; }
  const ObjectRegistry& registry() const { return registry_; }

  void setRenderer(std::function<void(World&)> render) { render_ = std::move(render); }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Most physics steps one frame may run; a longer backlog is dropped, not caught up.
  void setMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 1 ? 1 : steps; }

  std::size_t objectCount() const { return objects_.size() - goneObjects_; }

  // --- called by the engine's own pieces ---
  enum class FrameCall { update, fixedUpdate };
  void stopCalling(Behaviour& behaviour, FrameCall call);
  void refreshLiveness(Component& component);
  void refreshHierarchy(SceneObject& changed);
  void componentAdded(Component& component);
  void sendTrigger(bool enter, Collider& self, Collider& other);

 private:
  struct Batch {
    std::vector<Handle<SceneObject>> touched;
  };
  // A behaviour in the update list, with what the frame loops need to know without visiting it.
  struct Listed {
    Behaviour* behaviour;  // null once removed, until compaction
    std::uint64_t number;
    bool takesUpdate = true;
    bool takesFixedUpdate = true;
  };
  struct DelayedDestroy {
    Handle<SceneObject> object;
    double at;
  };

  void wake(SceneObject& object);
  void wakeTree(SceneObject& root);
  void sleepTree(SceneObject& root);
  void followScreen();
  // Every text that follows a source says it again in the new language (see Text).
  void followLanguage(Language language);
  void runFixedStep();
  void runStarts();
  void runUpdates();
  void destroyPending();
  void destroyNow(SceneObject& root);
  void eraseGoneObjects();
  // Destroyed and unregistered, waiting for eraseGoneObjects.
  static bool isGone(const SceneObject& object) { return object.destroyed_ && object.serial() == 0; }
  void destroyComponentNow(Component& component);
  void forgetBehaviour(Behaviour& behaviour);
  Listed* listed(const Behaviour& behaviour);
  template <class F>
  void call(Component& target, const char* what, F&& f);
  void replaceScene(const std::function<void()>& makeScene);

  friend class SceneManager;

  ObjectRegistry registry_;
  World* previous_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; gone ones among them
  std::size_t goneObjects_ = 0;
  std::vector<Listed> behaviours_;  // creation order
  std::uint64_t behavioursListed_ = 0;
  bool behavioursHaveHoles_ = false;
  std::vector<Handle<Behaviour>> pendingStarts_;
  std::vector<Batch> batches_;
  std::vector<Handle<SceneObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  Time time_;
  Random gameRandom_;
  Random visualRandom_;
  std::uint64_t seed_ = 0;
  bool seedAfresh_ = false;
  RoutineScheduler routines_;
  SceneManager scenes_{*this};
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PointerDispatcher> pointers_;
  std::unique_ptr<AudioSystem> audio_;
  DataFolder dataFolder_;
  Vibration vibration_;
  Preferences preferences_;
  std::unique_ptr<AdvertisingClient> ads_;
  NumberFormat numberFormat_ = NumberFormat::ofLocale("");
  std::function<void(World&)> render_;
  int maxStepsPerFrame_ = 5;
  bool quitRequested_ = false;
  ScreenShape followedScreen_;  // the screen as the last frame's layout saw it
  Language followedLanguage_;  // the language the texts are in
};

template <class T>
T* World::findObjectOfType() const {
  for (const auto& o : objects_) {
    if (isGone(*o) || !o->activeInHierarchy()) continue;
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}
