#include "app/UiRenderer.h"

#include "app/OpenGl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "app/ShaderProgram.h"
#include "app/TextRasterizer.h"
#include "app/TextRim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

namespace {

// The same source builds as GLSL 3.30 core and as GLSL ES 3.00, under the version line of the
// context in use.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kFragmentShader = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  o_colour = vec4(v_colour.rgb, v_colour.a * texture(u_texture, v_uv).r);
}
)";

// Looks of a widget's own graphic, as multipliers of its colour: greyed (not interactable, or
// dimmed), and then darker while held or lighter under a resting mouse.
constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
constexpr glm::vec4 kHoverTint{1.2f, 1.2f, 1.2f, 1.0f};
constexpr glm::vec4 kSliderTrack{0.2f, 0.2f, 0.24f, 1.0f};
constexpr glm::vec4 kSliderFill{0.35f, 0.75f, 1.0f, 1.0f};
constexpr glm::vec4 kFieldText{0.1f, 0.1f, 0.12f, 1.0f};
constexpr float kFieldTextHeight = 0.55f;  // of the field's height
constexpr float kFieldPadding = 0.25f;     // of the field's height, left of the text
constexpr float kNarrowestGlyph = 0.25f;   // of the font's pixel size
constexpr float kCaretWidth = 2.0f;
constexpr double kCaretBlinkSeconds = 0.5;  // shown, then hidden, as long again
constexpr glm::vec4 kSliderKnob{0.95f, 0.97f, 1.0f, 1.0f};
constexpr float kSliderKnobShare = 1.5f;  // knob diameter, of the track's height
// An outlined text's rim, of its pixel size.
constexpr float kOutlineShare = 0.07f;
// Round shapes are drawn from one image each, smoothed at the edges when scaled.
constexpr int kRoundSize = 128;
constexpr float kRingWidth = 0.14f;  // of the radius

// Every texture of the interface is a coverage, one byte a pixel: its colour comes with the quad.
GLuint makeTexture(int width, int height, const std::uint8_t* coverage) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// The shape's coverage.
std::vector<std::uint8_t> roundImage(bool ring) {
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(kRoundSize * kRoundSize));
  const float radius = kRoundSize * 0.5f;
  for (int y = 0; y < kRoundSize; ++y) {
    for (int x = 0; x < kRoundSize; ++x) {
      const float distance =
          glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - glm::vec2(radius)) /
          radius;
      // One pixel of smoothing at each edge.
      const float pixel = 1.0f / radius;
      float cover = std::clamp((1.0f - distance) / pixel, 0.0f, 1.0f);
      if (ring) cover = std::min(cover, std::clamp((distance - (1.0f - kRingWidth)) / pixel, 0.0f, 1.0f));
      coverage[static_cast<std::size_t>(y * kRoundSize + x)] = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
    }
  }
  return coverage;
}

// Fonts are opened at whole pixel sizes; a text is never smaller than one pixel.
int pixelSizeOf(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }

// The last `count` UTF-8 characters of `text` (all of it if it has no more).
std::string lastCharacters(const std::string& text, std::size_t count) {
  std::size_t from = text.size();
  while (from > 0 && count > 0) {
    --from;
    if ((static_cast<unsigned char>(text[from]) & 0xC0) != 0x80) --count;  // not a continuation byte
  }
  return text.substr(from);
}

// Restores an enable flag on leaving the scope.
class KeepCapability {
 public:
  KeepCapability(GLenum capability, bool wanted) : capability_(capability), was_(glIsEnabled(capability) == GL_TRUE) {
    wanted ? glEnable(capability) : glDisable(capability);
  }
  ~KeepCapability() { was_ ? glEnable(capability_) : glDisable(capability_); }
  KeepCapability(const KeepCapability&) = delete;
  KeepCapability& operator=(const KeepCapability&) = delete;

 private:
  GLenum capability_;
  bool was_;
};

}  // namespace

UiRenderer::UiRenderer(std::unique_ptr<TextRasterizer> rasterizer)
    : rasterizer_(std::move(rasterizer)),
      texts_([this](const std::string& text, int pixelSize, int wrapWidth,
                    int rim) { return uploadText(text, pixelSize, wrapWidth, rim); },
             [](std::uint32_t id) {
               const GLuint texture = id;
               glDeleteTextures(1, &texture);
             }) {
  loadOpenGl();
  program_ = ShaderProgram::build(!openGlIsDesktop(), kVertexShader, kFragmentShader, "interface");
  screenUniform_ = glGetUniformLocation(program_, "u_screen");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, colour)));
  glBindVertexArray(0);
  const std::uint8_t covered = 255;
  whiteTexture_ = makeTexture(1, 1, &covered);
  discTexture_ = makeTexture(kRoundSize, kRoundSize, roundImage(false).data());
  ringTexture_ = makeTexture(kRoundSize, kRoundSize, roundImage(true).data());
}

UiRenderer::~UiRenderer() {
  texts_.clear();
  glDeleteTextures(1, &whiteTexture_);
  glDeleteTextures(1, &discTexture_);
  glDeleteTextures(1, &ringTexture_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
}

bool UiRenderer::prepare(World& world, glm::ivec2 screenPixels) {
  batch_.clear();
  screen_ = screenPixels;
  const PointerDispatcher::Layering layers = world.pointers().layering();
  for (std::size_t i = 0; i < layers.rects.size(); ++i) {
    if (i == layers.floor && layers.panel && layers.panel->dim.a > 0.0f) {
      batch_.addQuad({0.0f, 0.0f}, glm::vec2(screenPixels), layers.panel->dim);  // all beneath the panel
    }
    addWidget(world, *layers.rects[i]);
  }
  addOverlay();
  texts_.endFrame();
  // A new text may land in a texture name just freed, with the same quads: that is a change too.
  return texturesChanged_ || screen_ != submittedScreen_ || !batch_.sameAs(submitted_);
}

void UiRenderer::addWidget(World& world, const ScreenRect& rect) {
  if (!rect.enabled()) return;
  const SceneObject& object = rect.sceneObject();
  const glm::vec2 min = rect.screenMin();
  const glm::vec2 max = rect.screenMax();
  const float scale = rect.height() > 0.0f ? (max.y - min.y) / rect.height() : 1.0f;
  const Selectable* widget = object.getComponent<Selectable>();
  if (widget && !widget->enabled()) widget = nullptr;
  const auto* slider = dynamic_cast<const Slider*>(widget);
  // A slider keeps its look either way: most are bars that show a value and are not to be dragged.
  glm::vec4 tint{1.0f};
  if (widget && !slider) {
    if (!widget->interactable() || widget->dimmed()) tint = kDisabledTint;
    const PointerDispatcher& pointers = world.pointers();
    if (pointers.isHeld(*widget)) {
      tint *= kPressedTint;
    } else if (pointers.hoveredWidget() == widget) {
      tint *= kHoverTint;
    }
  }
  if (slider) {
    // The track in the slider's own image colour, filled from the left up to the value.
    const Image* image = object.getComponent<Image>();
    batch_.addQuad(min, max, image && image->enabled() ? image->colour() : kSliderTrack);
    const float filled = min.x + (max.x - min.x) * std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    batch_.addQuad(min, {filled, max.y}, kSliderFill);
    if (slider->interactable()) {  // one for the player to drag: a knob to take hold of
      const float knob = (max.y - min.y) * kSliderKnobShare * 0.5f;
      const glm::vec2 centre{filled, (min.y + max.y) * 0.5f};
      batch_.addQuad(centre - knob, centre + knob, kSliderKnob, discTexture_);
    }
  }
  for (const Graphic* graphic : object.getComponents<Graphic>()) {
    if (!graphic->enabled()) continue;
    if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      addText(*text, min, max, scale, rect.width());
    } else if (!slider) {
      batch_.addQuad(min, max, graphic->colour() * tint, shapeTexture(*graphic));
    }
  }
  if (const auto* field = dynamic_cast<const InputField*>(widget)) {
    addField(world, *field, min, max, scale, rect.height(), tint);
  }
}

void UiRenderer::addField(World& world, const InputField& field, glm::vec2 min, glm::vec2 max, float scale,
                          float layoutHeight, const glm::vec4& tint) {
  const float height = max.y - min.y;
  const float left = min.x + height * kFieldPadding;
  const float room = std::max(max.x - height * kFieldPadding - left, 0.0f);  // the same padding on the right
  float shownWidth = 0.0f;
  if (!field.text().empty()) {
    const int pixelSize = pixelSizeOf(layoutHeight * kFieldTextHeight * scale);  // at its size on screen
    // Only the end can show: no glyph is narrower than a quarter of the size, so this many
    // fill the box, and a pasted page never makes a texture wider than the GPU allows.
    const auto fitting = static_cast<std::size_t>(room / (static_cast<float>(pixelSize) * kNarrowestGlyph)) + 1;
    const TextTextureCache::Texture& texture = texts_.get(lastCharacters(field.text(), fitting), pixelSize);
    if (texture.id != 0) {
      const glm::vec2 size(texture.size);
      shownWidth = std::min(size.x, room);
      // Longer than the box: its end stays in view, where the caret is, and its start is cut off.
      const float cutFrom = size.x > room ? 1.0f - room / size.x : 0.0f;
      const glm::vec2 at = glm::floor(glm::vec2{left, (min.y + max.y - size.y) * 0.5f} + 0.5f);
      batch_.addQuad(at, {at.x + shownWidth, at.y + size.y}, kFieldText * tint, texture.id, cutFrom);
    }
  }
  if (field.isFocused() && std::fmod(world.time().realTime(), 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds) {
    const float caretX = left + shownWidth;
    const float halfCaret = height * kFieldTextHeight * 0.5f;
    const float middle = (min.y + max.y) * 0.5f;
    batch_.addQuad({caretX, middle - halfCaret}, {caretX + kCaretWidth * scale, middle + halfCaret}, kFieldText);
  }
}

std::uint32_t UiRenderer::shapeTexture(const Graphic& graphic) const {
  const auto* image = dynamic_cast<const Image*>(&graphic);
  if (!image || image->shape() == Image::Shape::Rectangle) return 0;
  return image->shape() == Image::Shape::Disc ? discTexture_ : ringTexture_;
}

void UiRenderer::addText(const Text& text, glm::vec2 min, glm::vec2 max, float scale, float wrapWidth) {
  if (text.text().empty()) return;
  // Drawn at the size it shows on the screen: sharp, and no larger in memory than it looks.
  const int pixelSize = pixelSizeOf(text.fontSize() * scale);
  const int wrapPixels = wrapWidth * scale >= 1.0f ? static_cast<int>(wrapWidth * scale) : 0;
  // The rim fades with the text: a text faded out leaves no outline of itself behind.
  const glm::vec4 outline{glm::vec3(text.outline()), text.outline().a * text.colour().a};
  addLines(text.text(), pixelSize, wrapPixels, min, max, text.colour(), outline);
}

void UiRenderer::addLines(const std::string& text, int pixelSize, int wrapPixels, glm::vec2 min, glm::vec2 max,
                          const glm::vec4& colour, const glm::vec4& outline) {
  const TextTextureCache::Texture& texture = texts_.get(text, pixelSize, wrapPixels);
  if (texture.id == 0) return;
  const glm::vec2 size(texture.size);
  glm::vec2 at{wrapPixels > 0 ? (min.x + max.x - size.x) * 0.5f : min.x, (min.y + max.y - size.y) * 0.5f};
  at = glm::floor(at + 0.5f);  // whole pixels keep unscaled glyphs sharp
  if (outline.a > 0.0f) {
    const int rim = static_cast<int>(std::max(1.0f, std::round(static_cast<float>(pixelSize) * kOutlineShare)));
    const TextTextureCache::Texture& around = texts_.get(text, pixelSize, wrapPixels, rim);
    const glm::vec2 from = at - static_cast<float>(rim);
    if (around.id != 0) batch_.addQuad(from, from + glm::vec2(around.size), outline, around.id);
  }
  batch_.addQuad(at, at + size, colour, texture.id);
}

void UiRenderer::addOverlay() {
  for (const OverlayBox& box : overlay_) {
    if (box.fill.a > 0.0f) batch_.addQuad(box.min, box.max, box.fill);
    if (box.text.empty()) continue;
    // Centred as a widget's text is: wrapped at the box's width, which one line fits.
    const int wrapPixels = std::max(1, static_cast<int>(box.max.x - box.min.x));
    addLines(box.text, pixelSizeOf(box.fontSize), wrapPixels, box.min, box.max, box.textColour, glm::vec4(0.0f));
  }
}

void UiRenderer::submit() {
  std::swap(batch_, submitted_);
  submittedScreen_ = screen_;
  texturesChanged_ = false;
  const UiBatch& batch = submitted_;
  const glm::ivec2 screenPixels = screen_;
  if (batch.vertices().empty()) return;
  const KeepCapability noDepth(GL_DEPTH_TEST, false);
  const KeepCapability noCulling(GL_CULL_FACE, false);
  const KeepCapability blending(GL_BLEND, true);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (viewport_) {
    glViewport(viewport_->origin.x, viewport_->origin.y, viewport_->size.x, viewport_->size.y);
  } else {
    glViewport(0, 0, screenPixels.x, screenPixels.y);
  }
  glUseProgram(program_);
  glUniform2f(screenUniform_, static_cast<float>(std::max(screenPixels.x, 1)),
              static_cast<float>(std::max(screenPixels.y, 1)));
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiVertex)),
               batch.vertices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch::Run& run : batch.runs()) {
    glBindTexture(GL_TEXTURE_2D, run.texture == 0 ? whiteTexture_ : run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex), static_cast<GLsizei>(run.vertexCount));
  }
  glBindVertexArray(0);
}

TextTextureCache::Texture UiRenderer::uploadText(const std::string& text, int pixelSize, int wrapWidth, int rim) {
  std::optional<TextImage> image = rasterizer_->render(text, pixelSize, wrapWidth);
  if (!image) return {};
  if (rim > 0) image = textRim(*image, rim);
  texturesChanged_ = true;
  return {makeTexture(image->size.x, image->size.y, image->coverage.data()), image->size};
}
