#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

// How a colour looks to the eye: relative luminance and contrast ratio by the WCAG formulas, and
// the colours seen with each of the three dichromacies as Machado, Oliveira and Fernandes (2009)
// simulate them (severity 1, on linear RGB).
class ColourVision {
 public:
  enum class Sight : std::uint8_t { Normal, Protanopia, Deuteranopia, Tritanopia };
  static constexpr std::array<Sight, 4> kSights{Sight::Normal, Sight::Protanopia, Sight::Deuteranopia,
                                                Sight::Tritanopia};
  static constexpr std::array<const char*, 4> kSightNames{"normal", "protanopia", "deuteranopia", "tritanopia"};

  // An sRGB channel of 0..255 in linear light.
  static float linear(std::uint8_t channel) {
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  }
  static glm::vec3 linear(const std::uint8_t* rgb) { return {linear(rgb[0]), linear(rgb[1]), linear(rgb[2])}; }

  static float luminance(const glm::vec3& linearRgb) {
    return 0.2126f * linearRgb.r + 0.7152f * linearRgb.g + 0.0722f * linearRgb.b;
  }

  // The lighter's (L + 0.05) over the darker's: 1 for equal luminances, 21 for white on black.
  static float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

  static glm::vec3 seenWith(Sight sight, const glm::vec3& linearRgb) {
    // Rows as published; glm's constructor takes columns, hence the transpose.
    static const glm::mat3 kProtanopia = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f,  //
                                                                  0.114503f, 0.786281f, 0.099216f,   //
                                                                  -0.003882f, -0.048116f, 1.051998f));
    static const glm::mat3 kDeuteranopia = glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f,  //
                                                                    0.280085f, 0.672501f, 0.047413f,   //
                                                                    -0.011820f, 0.042940f, 0.968881f));
    static const glm::mat3 kTritanopia = glm::transpose(glm::mat3(1.255528f, -0.076749f, -0.178779f,  //
                                                                  -0.078411f, 0.930809f, 0.147602f,   //
                                                                  0.004733f, 0.691367f, 0.303900f));
    switch (sight) {
      case Sight::Normal: return linearRgb;
      case Sight::Protanopia: return glm::clamp(kProtanopia * linearRgb, 0.0f, 1.0f);
      case Sight::Deuteranopia: return glm::clamp(kDeuteranopia * linearRgb, 0.0f, 1.0f);
      case Sight::Tritanopia: return glm::clamp(kTritanopia * linearRgb, 0.0f, 1.0f);
    }
    return linearRgb;
  }
};
