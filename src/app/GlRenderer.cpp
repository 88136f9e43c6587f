/*
 * Draws the scene in two steps. prepare() walks the object tree, sorts what it finds into passes
 * of instances grouped by mesh, and flattens these into one list of instances and one list of
 * draws; it makes no OpenGL calls and tells whether the result differs from the frame last
 * submitted. submit() uploads that list once and issues one instanced draw for each entry, then
 * swaps the two frames, so prepare() must run before each submit(). Vertex arrays and textures are
 * made at first use and cached by mesh address, so a mesh must keep its address and contents while
 * the renderer lives.
 */
#include "app/GlRenderer.h"

#include "app/OpenGl.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/ShaderProgram.h"
#include "content/meshes/MeshLibrary.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/ScreenFlash.h"
#include "platform/rendering/ShockRing.h"

namespace {

// Attribute locations shared by the shader and the vertex arrays.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kColor = 2;
constexpr GLuint kModel = 3;  // four columns: 3..6
constexpr GLuint kTint = 7;

constexpr float kNear = 0.1f;
// Its negative also serves as the starting depth of a batch without instances, which puts such a
// batch last when sorting from far to near.
constexpr float kFar = 1000.0f;
const glm::vec3 kTowardsLight = glm::normalize(glm::vec3(-0.35f, 1.0f, 0.45f));  // high, from the upper left
const glm::vec4 kColliderLook{0.9f, 1.0f, 0.9f, 0.3f};
// Must equal the 0.86 in the fragment shader, or rings are drawn at a different radius than the
// one asked for.
constexpr float kRingOnSquare = 0.86f;  // where the ring shading draws its band, as a share of the square's half

// Written once for both dialects: only what GLSL ES 3.00 also has.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_tint;
uniform mat4 u_viewProjection;
uniform vec3 u_towardsLight;
uniform float u_lit;
uniform float u_white;  // 1: the tint alone, without the mesh's own colours (a hit's flash)
out vec3 v_color;
out float v_alpha;
out vec3 v_local;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec3 normal = normalize(mat3(model) * a_normal);
  // Faces are lit on whichever side shows: meshes are drawn two-sided.
  float light = mix(1.0, 0.48 + 0.62 * abs(dot(normal, u_towardsLight)), u_lit);
  v_color = min(mix(a_color, vec3(1.0), u_white) * a_tint.rgb * light, vec3(1.0));
  v_alpha = a_tint.a;
  v_local = a_position;
  gl_Position = u_viewProjection * model * vec4(a_position, 1.0);
}
)";

// The look is compared halfway between its whole numbers, so the float needs no exact match.
// Particles are shaped in the mesh's xy plane, while images, shadows and rings use xz, the plane
// of the flat square.
constexpr const char* kFragmentShader = R"(
in vec3 v_color;
in float v_alpha;
in vec3 v_local;
// 0 the mesh, 1 a soft disc (particles), 2 the mesh's image from above, 3 a shadow, 4 a ring
uniform float u_look;
uniform sampler2D u_image;
out vec4 fragColor;
void main() {
  if (u_look > 2.5) {
    float r = length(v_local.xz) * 2.0;  // 0 at the centre, 1 at the square's inner rim
    if (u_look > 3.5) {
      float band = 1.0 - smoothstep(0.0, 0.12, abs(r - 0.86));  // soft on both sides
      fragColor = vec4(v_color, v_alpha * band);
    } else {
      float shade = v_alpha * (1.0 - smoothstep(0.25, 1.0, r));
      fragColor = vec4(v_color * shade, shade);  // premultiplied
    }
    return;
  }
  if (u_look > 1.5) {
    vec4 texel = texture(u_image, v_local.xz + 0.5);
    fragColor = vec4(v_color * texel.rgb, texel.a) * v_alpha;  // premultiplied, as the image is
    return;
  }
  float alpha = v_alpha;
  if (u_look > 0.5) alpha *= 1.0 - smoothstep(0.25, 0.5, length(v_local.xy));
  fragColor = vec4(v_color, alpha);
}
)";

// These numbers must agree with the thresholds in the fragment shader. Opaque, flash, translucent
// and overlay draws share 0 and differ through blending, depth and the other uniforms.
float shaderLook(GlRendererLook look) {
  switch (look) {
    case GlRendererLook::Particle: return 1.0f;
    case GlRendererLook::Image: return 2.0f;
    case GlRendererLook::Shadow: return 3.0f;
    case GlRendererLook::Ring: return 4.0f;
    default: return 0.0f;
  }
}

glm::vec4 clamped(const glm::vec4& c) { return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)); }

bool translucent(const glm::vec4& c) { return c.a < 0.999f; }

}  // namespace

glm::mat4 GlRenderer::viewProjection(const Camera* camera, glm::ivec2 drawable) {
  // A drawable of zero height, as a minimised window may have, must not divide by zero.
  const float aspect = static_cast<float>(drawable.x) / static_cast<float>(std::max(drawable.y, 1));
  if (!camera) return glm::perspective(glm::radians(60.0f), aspect, kNear, kFar);
  const Transform& t = camera->transform();
  // The camera looks along its +Z with +Y up; OpenGL's eye looks along -Z.
  const glm::mat4 eye = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Flipping z after the inverse puts a point 5 units ahead of the camera at z = -5, where the
  // projection expects it. The flip also reverses the winding of triangles, which does no harm
  // while face culling stays off.
  const glm::mat4 view = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(eye);
  glm::mat4 projection;
  if (camera->orthographic) {
    // The size is half the visible height: 5 on a 1600 by 800 drawable shows -10..10 across and
    // -5..5 up.
    const float h = camera->orthographicSize;
    projection = glm::ortho(-h * aspect, h * aspect, -h, h, kNear, kFar);
  } else {
    projection = glm::perspective(glm::radians(camera->fieldOfView), aspect, kNear, kFar);
  }
  return projection * view;
}

void GlRenderer::Pass::add(const Mesh& mesh, const glm::mat4& model, const glm::vec4& color) {
  // The map holds an index and not a pointer, because batches may move as the vector grows. A mesh
  // seen before keeps its index and the proposed one is dropped.
  const auto [it, added] = byMesh.try_emplace(&mesh, batches.size());
  if (added) batches.push_back({&mesh, {}});
  batches[it->second].instances.push_back({model, color});
}

void GlRenderer::Pass::clear() {
  // Batches stay, emptied, so that the indices in byMesh remain valid and the instance storage is
  // reused. Whoever reads a pass must therefore expect empty batches.
  for (Batch& batch : batches) batch.instances.clear();
}

void GlRenderer::Pass::inMeshOrder() {
  drawOrder.resize(batches.size());
  for (std::size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i] = i;
}

// Orders whole batches by depth along the view direction, taking each batch's farthest instance as
// its key. Looking straight down from height 20, a ground spot has depth 20 and a bullet at height
// 5 has depth 15, so the ground is drawn first.
void GlRenderer::Pass::batchesFarToNear(const glm::vec3& eye, const glm::vec3& forward) {
  farthest.assign(batches.size(), -kFar);
  for (std::size_t b = 0; b < batches.size(); ++b) {
    for (const Instance& i : batches[b].instances) {
      farthest[b] = std::max(farthest[b], glm::dot(glm::vec3(i.model[3]) - eye, forward));
    }
  }
  inMeshOrder();
  // Stable, so batches at equal depth keep their mesh order and do not trade places from frame to
  // frame.
  std::stable_sort(drawOrder.begin(), drawOrder.end(),
                   [&](std::size_t a, std::size_t b) { return farthest[a] > farthest[b]; });
}

// Sorts the instances inside each batch, then the batches by their farthest instance. A batch is
// drawn whole, so between two meshes whose instances interleave in depth the blending order is
// approximate.
void GlRenderer::Pass::sortFarToNear(const glm::vec3& eye) {
  const auto distance = [&](const Instance& i) { return glm::distance(glm::vec3(i.model[3]), eye); };
  for (Batch& batch : batches) {
    std::sort(batch.instances.begin(), batch.instances.end(),
              [&](const Instance& a, const Instance& b) { return distance(a) > distance(b); });
  }
  inMeshOrder();
  // Relies on the sort above, which put the farthest instance first. Empty batches count as
  // distance 0 and go last.
  const auto farthestOf = [&](std::size_t b) {
    return batches[b].instances.empty() ? 0.0f : distance(batches[b].instances.front());
  };
  std::stable_sort(drawOrder.begin(), drawOrder.end(),
                   [&](std::size_t a, std::size_t b) { return farthestOf(a) > farthestOf(b); });
}

GlRenderer::GlRenderer(const MeshLibrary& meshes, bool openGlEs)
    : meshes_(meshes),
      cube_(meshes.get(MeshLibrary::kCube)),
      sphere_(meshes.get(MeshLibrary::kSphere)),
      particle_(meshes.get(MeshLibrary::kParticle)),
      imageSquare_(meshes.get(MeshLibrary::kGround)) {
  // Must come before the other OpenGL calls here, and needs a current context.
  loadOpenGl();
  // Positions keep full precision on a phone's GPU; colours are fine at medium.
  program_ = ShaderProgram::build(openGlEs, std::string(openGlEs ? "precision highp float;\n" : "") + kVertexShader,
                                  std::string(openGlEs ? "precision mediump float;\n" : "") + kFragmentShader, "3D");
  viewProjectionUniform_ = glGetUniformLocation(program_, "u_viewProjection");
  lightUniform_ = glGetUniformLocation(program_, "u_towardsLight");
  litUniform_ = glGetUniformLocation(program_, "u_lit");
  lookUniform_ = glGetUniformLocation(program_, "u_look");
  whiteUniform_ = glGetUniformLocation(program_, "u_white");
  // glUniform1i writes to the program in use, so it is bound first. The sampler stays on texture
  // unit 0, the unit submit() activates.
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_image"), 0);
  glGenBuffers(1, &instanceBuffer_);
}

// The context that owns these objects must still be current here.
GlRenderer::~GlRenderer() {
  for (const auto& [mesh, gpu] : gpuMeshes_) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
  for (const auto& [mesh, texture] : imageTextures_) glDeleteTextures(1, &texture);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteProgram(program_);
}

void GlRenderer::Frame::clearLists() {
  instances.clear();
  draws.clear();
}

bool GlRenderer::Frame::sameAs(const Frame& other) const {
  // Instances are plain floats without padding: compared as bytes, quickly.
  static_assert(sizeof(Instance) == sizeof(glm::mat4) + sizeof(glm::vec4));
  // The empty case is checked apart so that memcmp is not handed the null data pointer an empty
  // vector may have. Values that are equal but differ in their bytes, such as 0.0 and -0.0, merely
  // count as a change and cost one more drawing.
  const bool sameInstances = instances.size() == other.instances.size() &&
                             (instances.empty() || std::memcmp(instances.data(), other.instances.data(),
                                                               instances.size() * sizeof(Instance)) == 0);
  return drawable == other.drawable && clear == other.clear && viewProjection == other.viewProjection &&
         draws == other.draws && sameInstances;
}

// Builds the next frame and returns true if it needs submitting: nothing was submitted yet, or
// something differs from the last one. Sorting has to follow collect(), since the depths come from
// the collected instances.
bool GlRenderer::prepare(World& world, glm::ivec2 drawable) {
  const Camera* camera = Camera::main(world);
  opaque_.clear();
  flashes_.clear();
  shadows_.clear();
  images_.clear();
  translucent_.clear();
  rings_.clear();
  particles_.clear();
  overlay_.clear();
  const glm::quat cameraRotation = camera ? camera->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  for (SceneObject* root : world.rootObjects()) collect(*root, glm::mat4(1.0f), cameraRotation);
  const glm::vec3 eye = camera ? camera->transform().position() : glm::vec3(0.0f);
  opaque_.inMeshOrder();
  flashes_.inMeshOrder();
  // Without a camera the eye is at the origin looking along -Z, matching the fallback in
  // viewProjection().
  const glm::vec3 forward = camera ? camera->transform().forward() : glm::vec3(0.0f, 0.0f, -1.0f);
  shadows_.batchesFarToNear(eye, forward);
  // The images of one mesh lie at one height (scenery on the ground, bullets in the air): drawn
  // mesh by mesh from the deepest, their overlaps do not show an order.
  images_.batchesFarToNear(eye, forward);
  translucent_.sortFarToNear(eye);
  rings_.inMeshOrder();
  particles_.sortFarToNear(eye);

  prepared_.clearLists();
  prepared_.drawable = drawable;
  prepared_.clear = clamped(camera ? camera->clearColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  // Set before addScreenFlash(), which inverts this matrix.
  prepared_.viewProjection = viewProjection(camera, drawable);
  // The order of passes is the order on screen: solid shapes fill the depth buffer first, blended
  // ones are tested against it, and the overlay comes last to cover them all.
  addPass(opaque_, Look::Opaque);
  addPass(flashes_, Look::Flash);
  addImagesAndShadows();
  addPass(translucent_, Look::Translucent);
  addPass(rings_, Look::Ring);
  addPass(particles_, Look::Particle);
  addScreenFlash(camera);
  addPass(overlay_, Look::Overlay);
  return !anySubmitted_ || !prepared_.sameAs(submitted_);
}

void GlRenderer::addPass(const Pass& pass, Look look) {
  for (const std::size_t b : pass.drawOrder) addBatch(pass.batches[b], look);
}

void GlRenderer::addBatch(const Batch& batch, Look look) {
  if (batch.instances.empty()) return;
  // A draw is a range in the shared instance list: batches of 3 and 2 instances become first 0,
  // count 3 and first 3, count 2. The start is read before the instances are appended.
  prepared_.draws.push_back({batch.mesh, prepared_.instances.size(), batch.instances.size(), look});
  prepared_.instances.insert(prepared_.instances.end(), batch.instances.begin(), batch.instances.end());
}

// Shadows fall on the scenery below them and under what flies above them: they go in among the
// images, before the first one nearer the eye than every shadow.
void GlRenderer::addImagesAndShadows() {
  // The depth of the farthest shadow. With shadows at 20 and images at 20.5 and 12, the order
  // becomes the image at 20.5, the shadows, then the image at 12. Without shadows it stays at
  // -kFar and no image compares below it.
  float shadowsFrom = -kFar;
  for (std::size_t b = 0; b < shadows_.batches.size(); ++b) {
    if (!shadows_.batches[b].instances.empty()) shadowsFrom = std::max(shadowsFrom, shadows_.farthest[b]);
  }
  bool shadowsAdded = false;
  for (const std::size_t b : images_.drawOrder) {
    if (!shadowsAdded && images_.farthest[b] < shadowsFrom) {
      addPass(shadows_, Look::Shadow);
      shadowsAdded = true;
    }
    addBatch(images_.batches[b], Look::Image);
  }
  // No image lay nearer than the shadows, or there were no images, so the shadows go on top.
  if (!shadowsAdded) addPass(shadows_, Look::Shadow);
}

void GlRenderer::submit() {
  stats_ = {};
  const Frame& frame = prepared_;
  // glClear leaves depth untouched while depth writes are off, so they are turned on before
  // clearing.
  glDepthMask(GL_TRUE);
  if (viewport_) {
    // glClear ignores the viewport but obeys the scissor. The first clear therefore blackens the
    // whole target, and the second, inside the scissor box, gives the frame's colour to the
    // picture area alone.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the bars
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(viewport_->origin.x, viewport_->origin.y, viewport_->size.x, viewport_->size.y);
    glScissor(viewport_->origin.x, viewport_->origin.y, viewport_->size.x, viewport_->size.y);
    glEnable(GL_SCISSOR_TEST);
  } else {
    glViewport(0, 0, frame.drawable.x, frame.drawable.y);
  }
  glClearColor(frame.clear.r, frame.clear.g, frame.clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glUniform3fv(lightUniform_, 1, glm::value_ptr(kTowardsLight));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes show both sides, and the flipped z in the view reverses their winding.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // One upload serves all draws of the frame; each draw reads its own part through the attribute
  // offsets set below.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instances.size() * sizeof(Instance)),
               frame.instances.data(), GL_STREAM_DRAW);
  // Empty at first, so the first draw sets all the state; later draws set it again when the look
  // changes.
  std::optional<Look> current;
  for (const Draw& draw : frame.draws) {
    if (draw.look != current) {
      // Opaque shapes write depth; everything else is blended over them without, and a flash of
      // the view covers everything.
      const bool opaque = draw.look == Look::Opaque || draw.look == Look::Flash;
      opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
      glDepthMask(opaque ? GL_TRUE : GL_FALSE);
      draw.look == Look::Overlay ? glDisable(GL_DEPTH_TEST) : glEnable(GL_DEPTH_TEST);
      const bool premultiplied = draw.look == Look::Image || draw.look == Look::Shadow;
      // Premultiplied colours already contain their alpha and are added as they are; multiplying
      // again would darken soft edges.
      glBlendFunc(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Images show their own shading.
      const bool lit = draw.look == Look::Opaque || draw.look == Look::Flash || draw.look == Look::Translucent;
      glUniform1f(litUniform_, lit ? 1.0f : 0.0f);
      // Flashes, rings and the view's flash are their tint alone.
      const bool white = draw.look == Look::Flash || draw.look == Look::Ring || draw.look == Look::Overlay;
      glUniform1f(whiteUniform_, white ? 1.0f : 0.0f);
      glUniform1f(lookUniform_, shaderLook(draw.look));
      current = draw.look;
    }
    if (draw.look == Look::Image) glBindTexture(GL_TEXTURE_2D, imageTexture(*draw.mesh));
    const GpuMesh& gpu = gpuMesh(draw.look == Look::Image ? imageSquare_ : *draw.mesh);  // spots are squares
    glBindVertexArray(gpu.vertexArray);
    // glVertexAttribPointer records the buffer bound at the time, and gpuMesh() leaves a vertex
    // buffer bound when it has just created a mesh.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint column = 0; column < 4; ++column) {
      // The draw call takes no first instance, so the attribute pointers are moved instead. An
      // instance is 80 bytes: for first 3 and column 2 the offset is 3 * 80 + 2 * 16 = 272, and
      // the tint of that instance starts at 304.
      const std::size_t offset = draw.first * sizeof(Instance) + column * sizeof(glm::vec4);
      glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    }
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(draw.first * sizeof(Instance) + offsetof(Instance, color)));
    // The null pointer means offset 0 in the index buffer that the vertex array remembers.
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(draw.count));
    ++stats_.drawCalls;
    stats_.instances += draw.count;
  }
  // Leaves blending and depth testing off and depth writes on, a known state for what draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  // Swapping keeps the drawn frame for comparison and hands its predecessor's storage to the next
  // prepare(). A second submit() without a prepare() between them would draw that older frame.
  std::swap(submitted_, prepared_);
  anySubmitted_ = true;
}

// Walks the tree depth first, passing down the accumulated transform; an inactive object hides its
// whole subtree.
void GlRenderer::collect(SceneObject& object, const glm::mat4& parentToWorld, const glm::quat& cameraRotation) {
  if (!object.activeSelf()) return;
  const glm::mat4 toWorld = parentToWorld * object.transform().localMatrix();
  if (const auto* renderer = object.getComponent<MeshRenderer>();
      renderer && renderer->isActiveAndEnabled() && !renderer->materials().empty()) {
    // A flash is opaque white, lit so that the shape still reads.
    const bool flashing = renderer->flashingWhite();
    const glm::vec4 color = flashing ? glm::vec4(1.0f) : clamped(renderer->material().color);
    // Flashing wins over the material's alpha, so a translucent shape turns solid while it
    // flashes.
    Pass& pass = flashing ? flashes_ : translucent(color) ? translucent_ : opaque_;
    if (const Mesh* mesh = renderer->mesh.empty() ? nullptr : meshes_.find(renderer->mesh)) {
      if (mesh->softSpot == SoftSpot::Shadow) {
        shadows_.add(*mesh, toWorld, color);
      } else {
        (mesh->fromAbove.size > 0 ? images_ : pass).add(*mesh, toWorld, color);
      }
    } else {
      addStandIn(object, toWorld, color, pass);
    }
  }
  if (const auto* system = object.getComponent<ParticleSystem>(); system && system->isActiveAndEnabled()) {
    const glm::vec3 scale = glm::abs(object.transform().lossyScale());
    // A particle stays square under uneven scale: the largest axis sets its size.
    const float size = kParticleSize * std::max({scale.x, scale.y, scale.z});
    const glm::mat4 facing = glm::mat4_cast(cameraRotation);
    for (const ParticleSystem::Particle& p : system->particles()) {
      glm::vec4 color = clamped(p.color);
      // A particle of lifetime 2 at age 0.5 keeps 0.75 of its alpha. The lower bound on the
      // lifetime avoids dividing by zero.
      color.a *= 1.0f - std::clamp(p.age / std::max(p.lifetime, 1e-6f), 0.0f, 1.0f);  // fades out as it ages
      // Positions are used as world coordinates, without toWorld, and the camera's rotation turns
      // each square to face the view.
      const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p.position) * facing, glm::vec3(size));
      particles_.add(particle_, model, color);
    }
  }
  if (const auto* ring = object.getComponent<ShockRing>(); ring && ring->progress() < 1.0f) {
    // Flat on the ground plane of its object, whatever the object's turn.
    const float across = 2.0f * ring->radiusNow() / kRingOnSquare;
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(toWorld[3])), glm::vec3(across));
    glm::vec4 color = clamped(ring->colour);
    color.a *= 1.0f - ring->progress();
    rings_.add(imageSquare_, model, color);
  }
  if (const auto* collider = showColliders_ ? object.getComponent<Collider>() : nullptr;
      collider && collider->isActiveAndEnabled()) {
    // Drawn in addition to the object's own shape, in the translucent pass, so the shape shows
    // through.
    addStandIn(object, toWorld, kColliderLook, translucent_);
  }
  for (Transform* child : object.transform().children()) collect(child->sceneObject(), toWorld, cameraRotation);
}

// A square that the view-projection takes onto the whole drawable, in front of everything.
void GlRenderer::addScreenFlash(const Camera* camera) {
  const ScreenFlash* flash = camera ? camera->getComponent<ScreenFlash>() : nullptr;
  const float opacity = flash ? flash->opacity() : 0.0f;
  if (opacity <= 0.0f) return;
  // Takes a point of the square straight to clip space: the corner (0.5, 0, 0.5) becomes (1, 1,
  // -0.5), a corner of the view.
  glm::mat4 ontoView(0.0f);
  ontoView[0] = {2.0f, 0.0f, 0.0f, 0.0f};   // the square's x across the view
  ontoView[1] = {0.0f, 0.0f, 1.0f, 0.0f};   // its y (always 0): any direction that keeps normals finite
  ontoView[2] = {0.0f, 2.0f, 0.0f, 0.0f};   // its z up the view
  ontoView[3] = {0.0f, 0.0f, -0.5f, 1.0f};  // inside the depth range
  // The shader multiplies by the view-projection again, which cancels this inverse and leaves the
  // clip-space position.
  overlay_.add(imageSquare_, glm::inverse(prepared_.viewProjection) * ontoView, {flash->colour, opacity});
  // Ordered here because the instance is added after prepare() has ordered the other passes;
  // without it drawOrder would not list the new batch.
  overlay_.inMeshOrder();
}

// An object without a mesh of its own is drawn as its collider's volume, else as a unit cube.
void GlRenderer::addStandIn(SceneObject& object, const glm::mat4& toWorld, const glm::vec4& color, Pass& pass) {
  const Transform& t = object.transform();
  if (const auto* sphere = object.getComponent<SphereCollider>()) {
    // Centre and radius come from the world shape, so the object's scale is already in them and
    // toWorld must not be applied as well.
    const CollisionShape shape = sphere->worldShape();
    const Aabb bounds = shape.bounds();
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), (bounds.min + bounds.max) * 0.5f) * glm::mat4_cast(t.rotation()),
                   glm::vec3(2.0f * shape.radius()));
    pass.add(sphere_, model, color);
  } else if (const auto* box = object.getComponent<BoxCollider>()) {
    // Centre and size are in the object's own space, so here toWorld brings in position, turn and
    // scale.
    pass.add(cube_, glm::scale(glm::translate(toWorld, box->center()), box->size()), color);
  } else if (const auto* collider = object.getComponent<Collider>()) {
    // Other colliders show as the axis-aligned box around their world shape, which does not turn
    // with the object.
    const Aabb bounds = collider->worldShape().bounds();
    pass.add(cube_,
             glm::scale(glm::translate(glm::mat4(1.0f), (bounds.min + bounds.max) * 0.5f), bounds.max - bounds.min),
             color);
  } else {
    pass.add(cube_, toWorld, color);
  }
}

// Uploads a mesh at its first draw and returns the cached objects from then on; later changes to
// the mesh's data would not reach the GPU.
const GlRenderer::GpuMesh& GlRenderer::gpuMesh(const Mesh& mesh) {
  if (const auto it = gpuMeshes_.find(&mesh); it != gpuMeshes_.end()) return it->second;
  GpuMesh gpu;
  gpu.indexCount = static_cast<std::int32_t>(mesh.indices.size());
  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
  // pointers are left to submit(), since they depend on the draw.
  for (GLuint location = kModel; location <= kTint; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glGenBuffers(1, &gpu.indexBuffer);
  // The vertex array records this binding, so it has to be made while the array is bound and must
  // not be undone before the array is released.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return gpuMeshes_.emplace(&mesh, gpu).first->second;
}

// Uploads the mesh's square image once. A cached texture is returned without being bound, so the
// caller binds it.
std::uint32_t GlRenderer::imageTexture(const Mesh& mesh) {
  if (const auto it = imageTextures_.find(&mesh); it != imageTextures_.end()) return it->second;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, mesh.fromAbove.size, mesh.fromAbove.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               mesh.fromAbove.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);  // bullets are drawn much smaller than their image
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Without clamping, filtering at the rim would blend in texels from the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return imageTextures_.emplace(&mesh, texture).first->second;
}

// Returns four bytes a pixel, 24 for a drawable of 2 by 3, with the bottom row first, as OpenGL
// counts rows from below. It reads the framebuffer bound for reading at the time of the call.
std::vector<std::uint8_t> GlRenderer::readPixels(glm::ivec2 drawable) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(drawable.x) * static_cast<std::size_t>(drawable.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}
