/*
 * Runs a game world frame by frame and carries its objects from creation to deletion. New objects
 * are registered and kept in creation order; wake gives their components awake and enable calls
 * and queues behaviours for start, which runs before the first update or fixed step that reaches
 * them. Destroying only marks and queues: the work happens in destroyPending at the end of the
 * frame, or at once when a scene is replaced or the world ends. The frame loops walk one shared
 * behaviour list by index, so removals leave null entries until that list is compacted. Calls into
 * components go mostly through a wrapper that logs exceptions, so one failing component does not
 * stop the frame.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>
#include <fmt/format.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Prefetch.h"
#include "platform/core/TweenManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/AdvertisingClient.h"
#include "platform/services/Log.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenLayout.h"
#include "platform/widgets/Text.h"

namespace {
// The newest live world, or null when there is none; the constructor and destructor keep it as a
// chain through previous_.
World* currentWorld = nullptr;
// Slack for rounding when times are summed: a step or a delayed destroy that falls short by less
// than this still counts as due.
constexpr double kStepTolerance = 1e-9;
}  // namespace

// Looks in whichever world is current at the time of the call, not in the one the object was made
// in. With no world alive the result is null.
EngineObject* resolveInCurrentWorld(std::uint32_t slot, std::uint64_t serial) {
  return currentWorld ? currentWorld->registry().resolve(slot, serial) : nullptr;
}

Time& Time::Current() { return World::current().time(); }

// The members are built before the body runs, so previous_ records the world that was current
// until now, and during their construction World::current() still gives that one.
World::World()
    : previous_(currentWorld),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<Input>()),
      pointers_(std::make_unique<PointerDispatcher>(*this)),
      audio_(std::make_unique<AudioSystem>()),
      ads_(std::make_unique<AdvertisingClient>(*this)) {
  currentWorld = this;
  seed(1);
  // Start from the present screen and language, so that the follow functions act only on a later
  // change.
  followedScreen_ = input_->screenShape();
  followedLanguage_ = preferences_.values().language;
  preferences_.onChange([this](const Preferences::Values& values) {
    vibration_.setEnabled(values.vibration);
    followLanguage(values.language);
  });
  // A key held as a scene is asked for steers or fires nothing in it until pressed again: a
  // run always begins with no key held, which its replay can then begin from too.
  scenes_.onLoadRequested([this](int) { input_->forgetKeys(); });
}

World::~World() {
  // Tear down as a scene unload would: every object gets its disable and destroy calls, seeing
  // this world as the current one even if a newer world is running.
  World* const running = currentWorld;
  // The disable and destroy calls below may use World::current(), which must lead to this world
  // and its services.
  currentWorld = this;
  for (SceneObject* root : rootObjects()) destroyNow(*root);
  objects_.clear();
  // If this world was the current one, the world before it takes over again; if a newer one was,
  // that one stays current.
  currentWorld = running == this ? previous_ : running;
}

World& World::current() {
  assert(currentWorld && "no world is running");
  return *currentWorld;
}

bool World::hasCurrent() { return currentWorld != nullptr; }

void World::seed(std::uint64_t seed) {
  seed_ = seed;
  gameRandom_.setSeed(seed);
  // The non-zero constant gives the two streams different seeds, and as separate generators
  // neither is moved on by draws from the other.
  visualRandom_.setSeed(seed ^ 0x5EEDF00Dull);
}

// ---------------------------------------------------------------- frame loop

void World::runFrame(float realSeconds) {
  // Done before anything else in the frame can draw a number; the exchange clears the request, so
  // it acts once.
  if (std::exchange(seedAfresh_, false)) seed(gameRandom_.nextBits());
  if (realSeconds < 0.0f) realSeconds = 0.0f;
  Time& t = time_;
  ++t.frameCount_;
  t.unscaledDeltaTime_ = realSeconds;
  // At time scale 0.5, a frame of 0.02 s adds 0.01 s to game time and 0.02 s to real time.
  t.deltaTime_ = realSeconds * t.timeScale_;
  t.realTime_ += realSeconds;
  t.gameTime_ += t.deltaTime_;

  input_->beginFrame();
  scenes_.advance();
  followScreen();
  pointers_->dispatch();

  // Game time is paid out in whole fixed steps and the rest carried over: a balance of 2.4 steps
  // runs two and keeps 0.4. With the default limit of five, a balance of 7.3 runs five, and the
  // 2.3 still owed is dropped below.
  t.accumulator_ += t.deltaTime_;
  int steps = 0;
  while (t.accumulator_ + kStepTolerance >= Time::kFixedDeltaTime && steps < maxStepsPerFrame_) {
    t.accumulator_ -= Time::kFixedDeltaTime;
    runFixedStep();
    ++steps;
  }
  if (t.accumulator_ + kStepTolerance >= Time::kFixedDeltaTime) {
    t.accumulator_ = 0.0;  // a stall: drop the backlog rather than run a burst of steps
  }
  // The tolerance can let a step run on a balance just under a full one, which leaves a tiny
  // negative rest.
  if (t.accumulator_ < 0.0) t.accumulator_ = 0.0;

  // Needed besides the call in the fixed step, because a frame may run no fixed step at all.
  runStarts();
  runUpdates();
  routines_.resumeDue(t.frameCount_, t.gameTime_);
  tweens_->update(t.deltaTime_);
  // Ads and audio take real seconds, so they keep going at time scale 0.
  ads_->advance(realSeconds);
  if (render_) render_(*this);
  audio_->advance(realSeconds);
  destroyPending();
}

void World::followScreen() {
  const ScreenShape screen = input_->screenShape();
  if (screen == followedScreen_) return;
  followedScreen_ = screen;
  // By index and with the size read anew each time, since a layout call may create objects and so
  // grow the list.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& object = *objects_[i];
    if (isGone(object)) continue;
    for (ScreenLayout* layout : object.getComponents<ScreenLayout>())
      call(*layout, "layout", [&] { layout->follow(screen); });
  }
}

void World::followLanguage(Language language) {
  // Any change of a preference leads here, so an unchanged language must return before the walk
  // over all objects.
  if (language == followedLanguage_) return;
  followedLanguage_ = language;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& object = *objects_[i];
    if (isGone(object)) continue;
    for (Text* text : object.getComponents<Text>()) text->refresh();
  }
}

void World::runFixedStep() {
  Time& t = time_;
  t.fixedTime_ += Time::kFixedDeltaTime;
  t.inFixedStep_ = true;
  // Starts come first, so that no behaviour gets a fixedUpdate before its start.
  runStarts();
  // Behaviours listed during this loop wait for the next step.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Asks for the memory of a behaviour some places ahead, so that it is likely in the cache when
    // its turn comes.
    if (i + kPrefetchAhead < count && behaviours_[i + kPrefetchAhead].takesFixedUpdate) {
      prefetchBytes(behaviours_[i + kPrefetchAhead].behaviour, sizeof(Behaviour));
    }
    // The flag sits in the list entry, so a behaviour that takes no fixedUpdate is skipped without
    // touching its memory.
    if (!behaviours_[i].takesFixedUpdate) continue;
    Behaviour* b = behaviours_[i].behaviour;
    if (b && b->live_ && b->started_) call(*b, "fixedUpdate", [b] { b->fixedUpdate(); });
  }
  physics_->step(Time::kFixedDeltaTime);
  t.inFixedStep_ = false;
}

void World::runStarts() {
  // start may create objects whose own start then runs in this same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Behaviour* b = pendingStarts_[i].get();
    if (!b) continue;
    // Cleared even if start is not run now: a behaviour disabled while it waited is queued again
    // by refreshLiveness when it next comes live.
    b->startPending_ = false;
    if (!b->live_ || b->started_) continue;
    // Set before the call, so start runs at most once, and a behaviour whose start throws still
    // gets its updates.
    b->started_ = true;
    call(*b, "start", [b] { b->start(); });
  }
  pendingStarts_.clear();
}

void World::runUpdates() {
  const std::size_t count = behaviours_.size();  // what is created during updates waits a frame
  for (std::size_t i = 0; i < count; ++i) {
    if (!behaviours_[i].takesUpdate) continue;
    Behaviour* b = behaviours_[i].behaviour;
    if (b && b->live_ && b->started_) call(*b, "update", [b] { b->update(); });
  }
}

template <class F>
void World::call(Component& target, const char* what, F&& f) {
  // State set before the call stays set when it throws: a component whose awake failed counts as
  // awoken and is not tried again.
  try {
    f();
  } catch (const std::exception& e) {
    Log::error(fmt::format("{} on '{}' failed: {}", what, target.name(), e.what()));
  } catch (...) {
    Log::error(fmt::format("{} on '{}' failed", what, target.name()));
  }
}

// ---------------------------------------------------------------- creation and lifecycle

SceneObject& World::createObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& object = *owned;
  registry_.add(object);
  objects_.push_back(std::move(owned));
  if (parent) object.transform().setParent(parent, false);
  // Inside a build the object is noted, to be woken when the build ends.
  if (!batches_.empty()) batches_.back().touched.emplace_back(object);
  return object;
}

void World::componentAdded(Component& component) {
  registry_.add(component);
  SceneObject& owner = component.sceneObject();
  // Outside a build the owner is woken on the spot, so awake has already run when the call
  // returns, provided the owner is active. Components woken earlier are not given a second awake.
  if (!batches_.empty()) {
    batches_.back().touched.emplace_back(owner);
    return;
  }
  if (owner.activeInHierarchy()) wake(owner);
}

void World::build(const std::function<void()>& makeObjects) {
  // Builds may nest: each has its own batch, and an inner one wakes its objects as it ends, before
  // the outer one is finished.
  batches_.emplace_back();
  try {
    makeObjects();
  } catch (...) {
    batches_.pop_back();
    throw;
  }
  // The batch leaves the stack before anything is woken, so what awake creates does not join the
  // list being walked.
  Batch batch = std::move(batches_.back());
  batches_.pop_back();
  // An object is noted once for its creation and again for each component, so it may appear
  // several times; repeated wakes do no harm. Handles to objects gone meanwhile give null.
  for (const auto& h : batch.touched) {
    if (SceneObject* o = h.get(); o && o->activeInHierarchy()) wake(*o);
  }
}

SceneObject& World::instantiate(const Template& source, Transform* parent) {
  SceneObject* made = nullptr;
  build([&] {
    made = &createObject(source.name(), parent);
    source.build(*made);
  });
  return *made;
}

SceneObject& World::instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
  SceneObject* made = nullptr;
  build([&] {
    made = &createObject(source.name(), parent);
    source.build(*made);
    // Placed inside the build, so that awake already sees the final position and rotation.
    made->transform().setPosition(position);
    made->transform().setRotation(rotation);
  });
  return *made;
}

SceneObject& World::instantiate(const Template& source, const glm::vec3& position, Transform* parent) {
  SceneObject* made = nullptr;
  build([&] {
    made = &createObject(source.name(), parent);
    source.build(*made);
    made->transform().setPosition(position);
  });
  return *made;
}

// Gives each component of an active object its awake (once) and brings it live if enabled.
void World::wake(SceneObject& object) {
  // awake may add components: index, not iterators.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      // Set before the call: an awake that adds a component leads back into wake for the same
      // object, which must not call it again.
      c.awoken_ = true;
      if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Numbers only grow and entries are appended, so the list stays sorted by number, as the
        // bisection in listed requires.
        b->behaviourNumber_ = ++behavioursListed_;
        behaviours_.push_back({b, b->behaviourNumber_});
      }
      call(c, "awake", [&c] { c.awake(); });
      // The remaining components get their awake when the object is next woken while active.
      if (!object.activeInHierarchy()) return;  // awake deactivated its own object
    }
    refreshLiveness(c);
  }
}

void World::wakeTree(SceneObject& root) {
  if (!root.activeInHierarchy()) return;
  wake(root);
  // By index, without a copy (pooled objects come and go every frame): a child that awake
  // re-parents away is governed by its new parent, and waking one twice does nothing.
  const auto& children = root.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) wakeTree(children[i]->sceneObject());
}

void World::sleepTree(SceneObject& root) {
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    Component& c = *root.components_[i];
    refreshLiveness(c);
    // Going inactive ends routines here; refreshLiveness alone does not stop them.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.stopAllOf(*b);
  }
  const auto& children = root.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) sleepTree(children[i]->sceneObject());
}

void World::refreshLiveness(Component& c) {
  const bool shouldLive = c.awoken_ && c.enabled_ && !c.destroyed_ && c.sceneObject().activeInHierarchy();
  // Returning when nothing changed makes onEnable and onDisable strictly alternate, however often
  // this is called.
  if (shouldLive == c.live_) return;
  c.live_ = shouldLive;
  if (shouldLive) {
    call(c, "onEnable", [&c] { c.onEnable(); });
    // live_ is asked again because onEnable may have disabled the component; startPending_ keeps
    // it from being queued twice.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_ && !b->startPending_ && b->live_) {
      b->startPending_ = true;
      pendingStarts_.emplace_back(*b);
    }
  } else {
    call(c, "onDisable", [&c] { c.onDisable(); });
  }
}

void World::refreshHierarchy(SceneObject& changed) {
  if (!batches_.empty()) {
    batches_.back().touched.emplace_back(changed);
  }
  // Within a build, waking waits for the end of the batch, but going inactive takes effect at
  // once.
  if (changed.activeInHierarchy()) {
    if (batches_.empty()) wakeTree(changed);
    return;
  }
  sleepTree(changed);  // everything below stops being live and its routines end
}

void World::sendTrigger(bool enter, Collider& self, Collider& other) {
  SceneObject& object = self.sceneObject();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    // Being awoken is enough: live_ is not asked, so a disabled behaviour gets trigger calls too.
    if (!b || !b->awoken_ || b->destroyed_) continue;
    if (enter) {
      call(*b, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
    } else {
      call(*b, "onTriggerExit", [&] { b->onTriggerExit(other); });
    }
  }
}

// ---------------------------------------------------------------- look-ups

SceneObject* World::findWithTag(const std::string& tag) const {
  for (const auto& o : objects_) {
    if (o->tag_ == tag && !isGone(*o) && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> found;
  for (const auto& o : objects_) {
    if (o->tag_ == tag && !isGone(*o) && o->activeInHierarchy()) found.push_back(o.get());
  }
  return found;
}

std::vector<SceneObject*> World::rootObjects() const {
  // A separate list, so the caller may destroy the roots while walking it.
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_) {
    if (!o->transform().parent() && !isGone(*o)) roots.push_back(o.get());
  }
  return roots;
}

SceneObject* World::find(const std::string& path) const {
  // For "Hud/Panel/Label" the root name is "Hud" and "Panel/Label" is looked up below it. If one
  // root of that name lacks the rest, the next root of the same name is tried. Inactive objects
  // are found too.
  const std::size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->transform().parent() || o->name_ != rootName || isGone(*o)) continue;
    if (slash == std::string::npos) return o.get();
    if (SceneObject* found = o->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------- destruction

void World::destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    // The wait is in game time and the object is not marked yet: asked for at 10 s with a delay of
    // 2 s, it goes at the end of the first frame that reaches 12 s.
    delayedDestroys_.push_back({Handle<SceneObject>(object), time_.gameTime() + delaySeconds});
    return;
  }
  // A second request in the same frame is ignored, so an object is queued once.
  if (object.destroyed_) return;
  object.destroyed_ = true;
  destroyQueue_.emplace_back(object);
}

void World::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void World::keepAcrossLoads(SceneObject& object) {
  // replaceScene looks at the survival mark of roots only, so the object has to be one.
  object.transform().setParent(nullptr, true);
  object.survivesLoads_ = true;
}

void World::destroyPending() {
  const double now = time_.gameTime();
  for (auto& d : delayedDestroys_) {
    if (d.at <= now + kStepTolerance) {
      // Without a delay, destroy only appends to destroyQueue_, so the list being walked does not
      // change.
      if (SceneObject* o = d.object.get()) destroy(*o);
      d.object.reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

  // onDestroy may destroy more; keep going until nothing is left, as one end of frame.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Taken out of the member first, so that requests made by onDestroy collect there for the next
    // round instead of changing the list in use.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : components) {
      if (Component* c = h.get()) destroyComponentNow(*c);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : objects) {
      // Null when the object already went with its parent earlier in this round.
      if (SceneObject* o = h.get()) destroyNow(*o);
    }
  }
  // Gone objects are erased once they are an eighth of the list: a frame that destroys a few
  // must not walk the whole crowd (70 000 objects with 8000 bullets) to find them.
  if (goneObjects_ > objects_.size() / 8) eraseGoneObjects();
  // No frame loop is walking the list at this point, so entries may shift; erasing keeps their
  // order.
  if (behavioursHaveHoles_) {
    std::erase_if(behaviours_, [](const Listed& l) { return !l.behaviour; });
    behavioursHaveHoles_ = false;
  }
}

void World::forgetBehaviour(Behaviour& b) {
  routines_.stopAllOf(b);
  if (Listed* l = listed(b)) {
    // The entry is blanked, not erased: indices held by a loop stay valid, and its number still
    // serves the bisection.
    l->behaviour = nullptr;
    behavioursHaveHoles_ = true;
  }
}

// By bisection on the creation numbers: compaction then moves the list, not the behaviours.
World::Listed* World::listed(const Behaviour& b) {
  // Only behaviours that were given their awake have a number and an entry.
  if (!b.awoken_) return nullptr;
  const auto it = std::lower_bound(behaviours_.begin(), behaviours_.end(), b.behaviourNumber_,
                                   [](const Listed& l, std::uint64_t number) { return l.number < number; });
  return it != behaviours_.end() && it->behaviour == &b ? &*it : nullptr;
}

void World::stopCalling(Behaviour& b, FrameCall frameCall) {
  Listed* l = listed(b);
  if (!l) return;
  (frameCall == FrameCall::update ? l->takesUpdate : l->takesFixedUpdate) = false;
}

void World::destroyComponentNow(Component& c) {
  // Marked first, so that refreshLiveness sees it as no longer live and calls onDisable ahead of
  // onDestroy.
  c.destroyed_ = true;
  refreshLiveness(c);
  if (c.awoken_) call(c, "onDestroy", [&c] { c.onDestroy(); });
  if (auto* b = dynamic_cast<Behaviour*>(&c)) forgetBehaviour(*b);
  registry_.remove(c);
  auto& list = c.sceneObject().components_;
  // This deletes the component, so nothing may use c afterwards.
  std::erase_if(list, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::destroyNow(SceneObject& root) {
  // Depth first, children before parents, so that no child outlives its parent.
  std::vector<SceneObject*> order;
  // Parents enter the order before their children. For a root with children A and B, where A has
  // child C, it becomes root, B, A, C; walked backwards that is C, A, B, root.
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (Transform* child : o->transform().children()) stack.push_back(&child->sceneObject());
  }
  // The whole tree is marked before any callback runs, so a destroy request for one of its members
  // from a callback returns at once.
  for (SceneObject* o : order) {
    o->destroyed_ = true;
    for (auto& c : o->components_) c->destroyed_ = true;
  }
  // Every onDisable in the tree comes before the first onDestroy, while all components are still
  // registered.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    for (auto& c : (*it)->components_) {
      refreshLiveness(*c);
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.stopAllOf(*b);
    }
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    for (auto& c : (*it)->components_) {
      if (c->awoken_) call(*c, "onDestroy", [&c] { c->onDestroy(); });
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) forgetBehaviour(*b);
      registry_.remove(*c);
    }
  }
  // Takes the root out of a parent that lives on, so that its list of children no longer leads
  // here.
  root.transform().setParent(nullptr, true);
  for (SceneObject* o : order) registry_.remove(*o);
  // The objects stay allocated in objects_ and are only counted as gone until eraseGoneObjects
  // frees them.
  goneObjects_ += order.size();
}

// Frees the gone objects in one walk. With 80 objects in the list, destroyPending leaves 10 gone
// ones waiting and calls this at 11; with fewer than 8, a single one is enough.
void World::eraseGoneObjects() {
  if (goneObjects_ == 0) return;
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return isGone(*o); });
  goneObjects_ = 0;
}

void World::replaceScene(const std::function<void()>& makeScene) {
  for (SceneObject* root : rootObjects()) {
    if (!root->survivesLoads_) destroyNow(*root);
  }
  // Done whatever the share of gone objects, so the old scene is freed before the new one is
  // built. Its onDestroy calls have run by then, ahead of the new scene's first awake.
  eraseGoneObjects();
  build(makeScene);
}
