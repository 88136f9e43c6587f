#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"

class Camera;
class SceneObject;
class World;

// Something on the field as the pilot sees it from the camera: x across the screen and y up
// it (world X and Z around the camera's centre), velocity relative to the scrolling play area
// (the camera's drift across, following the plane, is not taken off: it is not the field's).
struct FieldBody {
  glm::vec2 at{0.0f};
  glm::vec2 velocity{0.0f};
  glm::vec2 acceleration{0.0f};  // bullets under thrust
  float radius = 0.0f;
  std::int32_t damage = 0;  // what touching it costs the plane (threats only)
  bool shot = false;        // a bullet: small, quick, and spent on what it hits
  bool homing = false;      // drifts across toward the plane as it flies (a guided bullet's look)
};

// What the autopilot knows of the world, read afresh each frame from public state only, as
// a player reads it off the screen: the plane, the monsters and their bullets, the pickups.
// Velocities come from how far things moved over the physics steps since the last reading,
// so that whatever moves them (their own body, a scrolling parent) counts.
class FieldReading {
 public:
  // False (and nothing read) when there is no plane in play.
  bool read(World& world);

  double time() const { return lastStepTime_; }  // physics clock of this reading
  float viewX() const { return eye_.x; }         // world X of the view's centre
  const FieldBody& plane() const { return plane_; }
  float planeHalfLength() const { return planeHalfLength_; }  // of the capsule's core, along y
  float planeSpeed() const { return planeSpeed_; }            // world units a second at full stick
  glm::vec2 reach() const { return reach_; }                  // the plane's centre stays within ±reach
  std::int32_t planeHealth() const { return planeHealth_; }
  bool planeInvincible() const { return planeInvincible_; }

  const std::vector<FieldBody>& threats() const { return threats_; }  // bullets aimed at the plane, enemies
  const std::vector<FieldBody>& targets() const { return targets_; }  // enemies the plane's bullets can hurt
  const std::vector<FieldBody>& pickups() const { return pickups_; }

 private:
  struct Track {
    glm::vec3 at{0.0f};
    glm::vec3 velocity{0.0f};  // world units a second
    glm::vec3 acceleration{0.0f};
  };

  // The object's track now, from how it moved since its last one.
  Track follow(const SceneObject& object, const glm::vec3& position) const;
  // A bullet's track: the velocity its own body has (it has no moving parent) and how that changes.
  Track followBullet(const SceneObject& bullet) const;
  FieldBody seen(const Track& track, float radius) const;  // in view coordinates
  FieldBody sight(const SceneObject& object, float radius);
  void readEnemies(World& world);
  void readLoose(World& world);  // bullets and pickups: objects at the root of the scene

  FieldBody plane_;
  float planeHalfLength_ = 0.0f;
  float planeSpeed_ = 0.0f;
  glm::vec2 reach_{0.0f};
  std::int32_t planeHealth_ = 0;
  bool planeInvincible_ = false;
  std::vector<FieldBody> threats_;
  std::vector<FieldBody> targets_;
  std::vector<FieldBody> pickups_;

  Handle<Camera> camera_;
  glm::vec3 eye_{0.0f};
  glm::vec2 viewVelocity_{0.0f};
  // Physics seconds since the last reading: 0 when no step ran in between (nothing moved).
  float interval_ = 0.0f;
  double lastStepTime_ = -1.0;                         // negative before the first reading
  std::unordered_map<std::uint64_t, Track> lastSeen_;  // by object serial
  std::unordered_map<std::uint64_t, Track> seenNow_;
};
