#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/Letterbox.h"

struct Mesh;
class MeshLibrary;

// How a draw is shaded and blended.
enum class GlRendererLook : std::uint8_t { Opaque, Flash, Shadow, Image, Translucent, Ring, Particle, Overlay };
class Camera;
class SceneObject;
class World;

// Draws the world's 3D scene from its main camera: every live mesh renderer as its named
// procedural mesh in its first material's colour, lit by one directional light, and the
// particles of live particle systems as soft camera-facing discs. Everything that shares a
// mesh goes to the GPU in one instanced draw (a thousand bullets are a handful of calls).
// A mesh that comes with its image from above (bullets) is drawn as that image on a square;
// a soft spot as a soft shadow. A renderer flashing white for a hit is drawn in plain white, still lit.
// Opaque shapes first (the flashing ones after the rest), then those images mesh by mesh from the deepest with the
// shadows among them (over the ground's, under the bullets'), then the translucent shapes (alpha below 1: shields,
// clouds) sorted far to near, then the shock rings of big blasts, then particles, all blended without
// writing depth, and last a flash of the whole view if the camera has one showing.
//
// Needs a current OpenGL 3.3 core (or ES 3.0) context from construction to destruction.
class GlRenderer {
 public:
  static constexpr float kParticleSize = 0.3f;  // world units across, times the system's scale

  struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t instances = 0;
  };

  // Throws std::runtime_error with the driver's message when the shaders do not build.
  GlRenderer(const MeshLibrary& meshes, bool openGlEs);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Collects what the world shows now from its main camera into `drawable` pixels; true when
  // that differs from what submit() last drew (a still menu need not be drawn again).
  bool prepare(World& world, glm::ivec2 drawable);
  // Clears to the camera's colour and draws what prepare() collected into the current framebuffer.
  void submit();
  // Draws into this part of the framebuffer, black around it, instead of all of it: a picture of
  // the `drawable` size that prepare() was given, shown whole. Kept until changed.
  void setViewport(std::optional<Letterbox> box) { viewport_ = box; }
  void draw(World& world, glm::ivec2 drawable) {
    prepare(world, drawable);
    submit();
  }
  // Colliders as translucent volumes over the scene, for looking at the physics.
  void setShowColliders(bool show) { showColliders_ = show; }
  bool showColliders() const { return showColliders_; }
  const FrameStats& lastFrame() const { return stats_; }

  // From world space to the clip space of `drawable` pixels, as seen from `camera` (or, without
  // one, from the origin along -Z).
  static glm::mat4 viewProjection(const Camera* camera, glm::ivec2 drawable);
  // The pixels drawn so far into the current framebuffer, RGBA rows from the bottom.
  static std::vector<std::uint8_t> readPixels(glm::ivec2 drawable);

 private:
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
  };
  using Look = GlRendererLook;
  // One instanced draw: `count` instances of `mesh` from `first` in the frame's instance list.
  struct Draw {
    const Mesh* mesh;
    std::size_t first;
    std::size_t count;
    Look look;
    bool operator==(const Draw&) const = default;
  };
  // Everything a frame's drawing depends on, in the order it is drawn.
  struct Frame {
    glm::ivec2 drawable{0};
    glm::vec4 clear{0.0f};
    glm::mat4 viewProjection{1.0f};
    std::vector<Instance> instances;
    std::vector<Draw> draws;
    void clearLists();
    bool sameAs(const Frame& other) const;
  };
  struct Batch {
    const Mesh* mesh = nullptr;
    std::vector<Instance> instances;
  };
  // The batches of one pass, found by mesh; kept from frame to frame so their storage is reused.
  struct Pass {
    std::vector<Batch> batches;
    std::unordered_map<const Mesh*, std::size_t> byMesh;
    std::vector<std::size_t> drawOrder;  // batch indices, first drawn first
    std::vector<float> farthest;         // by batch, after batchesFarToNear: its deepest instance in view
    void add(const Mesh& mesh, const glm::mat4& model, const glm::vec4& color);
    void clear();
    void inMeshOrder();
    // The batches by their deepest instance along the view (`forward` from `eye`), deepest first;
    // the instances keep their order. Depth, not distance: from above, a shot far off at the
    // screen's edge is still over the ground below the eye.
    void batchesFarToNear(const glm::vec3& eye, const glm::vec3& forward);
    // Blending needs the far first: each batch's instances by distance from `eye`, farthest
    // first, and the batches by their farthest instance.
    void sortFarToNear(const glm::vec3& eye);
  };
  struct GpuMesh {
    std::uint32_t vertexArray = 0;
    std::uint32_t vertexBuffer = 0;
    std::uint32_t indexBuffer = 0;
    std::int32_t indexCount = 0;
  };

  // `parentToWorld`: the parent's world matrix, so that each object costs one product.
  void collect(SceneObject& object, const glm::mat4& parentToWorld, const glm::quat& cameraRotation);
  void addStandIn(SceneObject& object, const glm::mat4& toWorld, const glm::vec4& color, Pass& pass);
  void addPass(const Pass& pass, Look look);
  void addBatch(const Batch& batch, Look look);
  void addImagesAndShadows();
  void addScreenFlash(const Camera* camera);
  const GpuMesh& gpuMesh(const Mesh& mesh);
  std::uint32_t imageTexture(const Mesh& mesh);

  const MeshLibrary& meshes_;
  const Mesh& cube_;
  const Mesh& sphere_;
  const Mesh& particle_;
  const Mesh& imageSquare_;  // what a mesh drawn as its image from above is drawn on
  Pass opaque_;
  Pass flashes_;
  Pass shadows_;
  Pass images_;
  Pass translucent_;
  Pass rings_;
  Pass particles_;
  Pass overlay_;
  std::unordered_map<const Mesh*, GpuMesh> gpuMeshes_;
  std::unordered_map<const Mesh*, std::uint32_t> imageTextures_;
  Frame prepared_;
  Frame submitted_;
  bool anySubmitted_ = false;
  std::optional<Letterbox> viewport_;
  std::uint32_t program_ = 0;
  std::uint32_t instanceBuffer_ = 0;
  int viewProjectionUniform_ = -1;
  int lightUniform_ = -1;
  int litUniform_ = -1;
  int lookUniform_ = -1;
  int whiteUniform_ = -1;
  bool showColliders_ = false;
  FrameStats stats_;
};
