#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/meshes/MeshBuilder.h"

// Every mesh the game draws, made by code: each fits in the unit cube around its origin,
// nose along +Z and top along +Y, and is sized in the scene by its object's scale. A mesh
// renderer names one of them; white parts take the material colour as it is, coloured
// parts are tinted by it.
class MeshLibrary {
 public:
  // Mesh names as content sets them on a mesh renderer.
  static constexpr const char* kCube = "Cube";
  static constexpr const char* kSphere = "Sphere";
  static constexpr const char* kParticle = "Particle";  // a square facing the camera
  static constexpr const char* kShield = "Shield";
  static constexpr const char* kGround = "Ground";  // a flat square on the X-Z plane
  static constexpr const char* kShadow = "Shadow";  // a soft dark spot
  static constexpr const char* kCloud = "Cloud";
  static constexpr const char* kSoftCloud = "Cloud.Soft";  // a flat puff, shaded white to grey from above
  static constexpr const char* kHouse = "House";
  static constexpr const char* kIsland = "Island";
  static constexpr const char* kTree = "Tree";
  static constexpr const char* kRock = "Rock";
  static constexpr const char* kBossBody = "Boss.Body";
  static constexpr const char* kBossHand = "Boss.Hand";
  // In the order of the bullet styles: Small, Missile, Heart, Nova, Rocket.
  static constexpr std::array<const char*, 5> kBulletMeshes{"Bullet.Small", "Bullet.Missile", "Bullet.Heart",
                                                            "Bullet.Nova", "Bullet.Rocket"};
  static constexpr const char* kPlaneShot = "Bullet.PlaneShot";  // the plane's own shots, whatever their style
  // In the order of the pickup item types: snack, money, bullet.
  static constexpr std::array<const char*, 3> kPickupMeshes{"Pickup.snack", "Pickup.money", "Pickup.bullet"};
  static constexpr std::array<const char*, 4> kPlaneMeshes{"Plane.Swift", "Plane.Delta", "Plane.Twin", "Plane.Heavy"};
  static constexpr std::array<const char*, 4> kMonsterMeshes{"Monster.Drone", "Monster.Fighter", "Monster.Bomber",
                                                             "Monster.Saucer"};

  // Built on first use, then shared by every renderer.
  static const MeshLibrary& shared();

  // The mesh of that name; null when there is none.
  const Mesh* find(std::string_view name) const;
  const Mesh& get(std::string_view name) const;  // throws std::out_of_range naming it
  std::vector<std::string> names() const;

  // The look of catalogue plane `index`: the designs repeat when the catalogue is longer.
  static const char* planeMesh(std::size_t index) { return kPlaneMeshes[index % kPlaneMeshes.size()]; }
  static const char* monsterMesh(std::size_t index) { return kMonsterMeshes[index % kMonsterMeshes.size()]; }

 private:
  MeshLibrary();
  void add(const char* name, Mesh mesh);

  std::map<std::string, Mesh, std::less<>> meshes_;
};
