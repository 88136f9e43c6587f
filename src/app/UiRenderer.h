#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/Letterbox.h"
#include "app/OverlayBox.h"
#include "app/TextTextureCache.h"
#include "app/UiBatch.h"

class Graphic;
class InputField;
class ScreenRect;
class Text;
class TextRasterizer;
class World;

// Draws the widget layer over whatever is in the framebuffer: every shown widget rectangle
// in the dispatcher's draw order (canvases by sort order, then hierarchy order), the topmost
// modal panel's dim colour over everything beneath it, images as filled rectangles, texts
// centred in their rectangles (broken into centred lines where wider, over a rim of their
// outline colour where they have one), buttons darkened while a finger holds them, lighter under
// a resting mouse and greyed while not interactable or dimmed, slider fills, and input fields
// with their text (clipped to the field, its end kept in view) and a caret blinking on real time
// while they have the keyboard focus; then the front end's overlay boxes.
//
// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context, from construction to destruction.
// Call prepare() once per frame and, when the frame is drawn, submit() after the 3D pass and
// before presenting. Submitting leaves depth test, face culling and blending as it found them.
class UiRenderer {
 public:
  // Throws std::runtime_error when the shaders do not build.
  explicit UiRenderer(std::unique_ptr<TextRasterizer> rasterizer);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Collects the widgets as they look now; true when that differs from what submit() last
  // drew. `screenPixels`: the drawable size, which widget coordinates (pixels, y up) refer to.
  bool prepare(World& world, glm::ivec2 screenPixels);
  void submit();
  // Drawn over the widgets from the next prepare() on, until replaced.
  void setOverlay(std::vector<OverlayBox> boxes) { overlay_ = std::move(boxes); }
  // As GlRenderer::setViewport(): the widgets of a screen of another size, shown whole.
  void setViewport(std::optional<Letterbox> box) { viewport_ = box; }
  void draw(World& world, glm::ivec2 screenPixels) {
    prepare(world, screenPixels);
    submit();
  }

 private:
  void addWidget(World& world, const ScreenRect& rect);
  // Centred in min..max and wrapped at wrapWidth (unscaled pixels); with a wrapWidth of 0, one
  // line from min.x. Over its outline, if it has one.
  void addText(const Text& text, glm::vec2 min, glm::vec2 max, float scale, float wrapWidth);
  // `text` at `pixelSize`, as addText() places it, over a rim of `outline` where that shows.
  void addLines(const std::string& text, int pixelSize, int wrapPixels, glm::vec2 min, glm::vec2 max,
                const glm::vec4& colour, const glm::vec4& outline);
  void addOverlay();
  // A field's text from its left, clipped to the box with its end in view, and the caret
  // after it while focused.
  void addField(World& world, const InputField& field, glm::vec2 min, glm::vec2 max, float scale, float layoutHeight,
                const glm::vec4& tint);

  // The image a graphic's shape is drawn from; 0 (plain white) for a rectangle.
  std::uint32_t shapeTexture(const Graphic& graphic) const;
  TextTextureCache::Texture uploadText(const std::string& text, int pixelSize, int wrapWidth, int rim);

  std::unique_ptr<TextRasterizer> rasterizer_;
  TextTextureCache texts_;
  UiBatch batch_;
  UiBatch submitted_;
  glm::ivec2 screen_{0};
  glm::ivec2 submittedScreen_{0};
  bool texturesChanged_ = true;  // a text's texture was made since the last submit
  std::vector<OverlayBox> overlay_;
  std::optional<Letterbox> viewport_;
  std::uint32_t program_ = 0;
  std::uint32_t vertexArray_ = 0;
  std::uint32_t vertexBuffer_ = 0;
  std::uint32_t whiteTexture_ = 0;
  std::uint32_t discTexture_ = 0;
  std::uint32_t ringTexture_ = 0;
  int screenUniform_ = -1;
};
