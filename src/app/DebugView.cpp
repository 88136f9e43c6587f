/*
 * Paints the world back to front in one pass: the clear colour, then objects and their particles,
 * then widgets, so that later shapes cover earlier ones. World X runs right and world Z runs up
 * the picture while SDL's y runs down, so both world points and widget rectangles are flipped on
 * the way. The scale is worked out anew for each draw from the main camera's height, and the
 * renderer's draw colour is shared state, set again before each shape.
 */
#include "app/DebugView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/CollisionShape.h"
#include "platform/Graphic.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/PointerDispatcher.h"
#include "platform/ScreenRect.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

constexpr float kDefaultHalfHeight = 10.0f;  // world units shown above the centre without a camera
constexpr float kSmallestShape = 2.0f;       // pixels, so that tiny objects still show

// Clamping comes before the cast, since a colour above 1 would not fit in eight bits. 0.35 becomes
// 89.25 and rounds to 89.
Uint8 channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Depth first, a parent before its children, so children are painted over it. An inactive object
// takes its whole subtree out of the picture.
void collect(SceneObject& object, std::vector<SceneObject*>& into) {
  if (!object.activeSelf()) return;
  into.push_back(&object);
  for (Transform* child : object.transform().children()) collect(child->sceneObject(), into);
}

}  // namespace

void DebugView::draw(World& world) {
  const Camera* camera = Camera::main(world);
  setColour(camera ? camera->clearColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  SDL_RenderClear(&renderer_);
  // Blending lets the 0.35 alpha of bare colliders and faded particles show what lies beneath
  // instead of painting solid.
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  drawObjects(world, viewOf(world));
  drawWidgets(world);
}

DebugView::View DebugView::viewOf(World& world) const {
  View view;
  SDL_GetRendererOutputSize(&renderer_, &view.screen.x, &view.screen.y);
  float halfHeight = kDefaultHalfHeight;
  if (const Camera* camera = Camera::main(world)) {
    const glm::vec3 at = camera->transform().position();
    view.centre = {at.x, at.z};
    halfHeight = camera->viewHalfHeight(at.y);  // distance down to the play area's plane, y = 0
  }
  // The half height covers half the screen: 800 pixels over 2 * 10 units gives 40 pixels per unit.
  // The lower bound keeps the division finite when the half height comes out as zero.
  view.pixelsPerUnit = static_cast<float>(view.screen.y) / (2.0f * std::max(halfHeight, 1e-3f));
  return view;
}

void DebugView::drawObjects(World& world, const View& view) {
  // On a 480 x 800 screen centred on the origin at 40 pixels per unit, the point x = 1, z = 2
  // lands at (240 + 40, 400 - 80) = (280, 320). Height y plays no part.
  const auto toScreen = [&](const glm::vec3& p) {
    return glm::vec2(static_cast<float>(view.screen.x) * 0.5f + (p.x - view.centre.x) * view.pixelsPerUnit,
                     static_cast<float>(view.screen.y) * 0.5f - (p.z - view.centre.y) * view.pixelsPerUnit);
  };
  std::vector<SceneObject*> objects;
  for (SceneObject* root : world.rootObjects()) collect(*root, objects);
  for (SceneObject* object : objects) {
    const auto* mesh = object->getComponent<MeshRenderer>();
    const bool drawsMesh = mesh && mesh->isActiveAndEnabled() && !mesh->materials().empty();
    const auto* collider = object->getComponent<Collider>();
    const bool hasVolume = collider && collider->isActiveAndEnabled();
    if (drawsMesh || hasVolume) {
      // The footprint on the play area: the collider's volume, else the object's scale.
      glm::vec3 low = object->transform().position() - glm::abs(object->transform().lossyScale()) * 0.5f;
      glm::vec3 high = object->transform().position() + glm::abs(object->transform().lossyScale()) * 0.5f;
      bool round = false;
      if (hasVolume) {
        const CollisionShape shape = collider->worldShape();
        low = shape.bounds().min;
        high = shape.bounds().max;
        round = shape.isSphere();
      }
      const glm::vec2 a = toScreen(low);
      const glm::vec2 b = toScreen(high);
      const glm::vec2 centre = (a + b) * 0.5f;
      // The flip of z puts low beneath high on the screen, so b - a is negative in y and needs the
      // absolute value. The minimum applies to the half size, which makes the smallest shape 4
      // pixels across.
      const glm::vec2 half = glm::max(glm::abs(b - a) * 0.5f, glm::vec2(kSmallestShape));
      setColour(drawsMesh ? mesh->material().color : glm::vec4(0.9f, 0.9f, 0.9f, 0.35f));
      if (round) {
        fillDisc(centre, half.x);
      } else {
        const SDL_FRect rect{centre.x - half.x, centre.y - half.y, half.x * 2.0f, half.y * 2.0f};
        SDL_RenderFillRectF(&renderer_, &rect);
      }
    }
    // Particle positions are used as world positions, without the object's transform. Each dot is
    // 3 pixels wide whatever the scale.
    if (const auto* particles = object->getComponent<ParticleSystem>(); particles && particles->isActiveAndEnabled()) {
      for (const ParticleSystem::Particle& p : particles->particles()) {
        setColour(p.color);
        const glm::vec2 dot = toScreen(p.position);
        const SDL_FRect rect{dot.x - 1.5f, dot.y - 1.5f, 3.0f, 3.0f};
        SDL_RenderFillRectF(&renderer_, &rect);
      }
    }
  }
}

void DebugView::drawWidgets(World& world) {
  int height = 0;
  SDL_GetRendererOutputSize(&renderer_, nullptr, &height);
  for (const ScreenRect* widget : world.pointers().rectsInDrawOrder()) {
    const auto* graphic = widget->getComponent<Graphic>();
    if (!graphic || !graphic->isActiveAndEnabled()) continue;  // a bare rectangle is layout, not a look
    const glm::vec2 low = widget->screenMin();
    const glm::vec2 high = widget->screenMax();
    // Widgets are measured from the bottom of the screen, SDL from the top. On a screen 800 high,
    // a widget from y = 700 to 780 starts at 20 and is 80 high.
    const SDL_FRect rect{low.x, static_cast<float>(height) - high.y, high.x - low.x, high.y - low.y};
    setColour(graphic->colour());
    if (dynamic_cast<const Text*>(graphic)) {
      SDL_RenderDrawRectF(&renderer_, &rect);
    } else {
      SDL_RenderFillRectF(&renderer_, &rect);
    }
  }
}

void DebugView::setColour(const glm::vec4& c) {
  SDL_SetRenderDrawColor(&renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// Stacks horizontal lines one pixel apart, each as wide as the circle at that height. For radius 2
// the half widths are 0, 1.73, 2, 1.73 and 0; the max keeps rounding from handing sqrt a negative
// number.
void DebugView::fillDisc(glm::vec2 centre, float radius) {
  for (float dy = -radius; dy <= radius; dy += 1.0f) {
    const float dx = std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
    SDL_RenderDrawLineF(&renderer_, centre.x - dx, centre.y + dy, centre.x + dx, centre.y + dy);
  }
}

bool DebugView::saveScreenshot(const std::string& path, std::string& error) const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(&renderer_, &width, &height);
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
  // The steps run in order and stop at the first failure, so SDL_GetError still holds that step's
  // reason. The surface is freed on every way out.
  if (!surface ||
      SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0 ||
      SDL_SaveBMP(surface.get(), path.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}
