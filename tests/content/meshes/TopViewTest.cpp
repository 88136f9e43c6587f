/*
 * Checks the picture of a mesh seen from above that TopView::paint produces, and the ones bullet
 * meshes carry with them. The image spans -0.5 to 0.5 in x and z, with columns growing along x and
 * rows along z, while y decides which face is in front. texel() reads one pixel as four channel
 * values from 0 to 255.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshLibrary.h"
#include "content/meshes/TopView.h"

namespace {

std::array<int, 4> texel(const MeshImage& image, int x, int z) {
  // Four bytes per pixel, row by row: in an image of size 8, pixel (6, 4) begins at byte (4 × 8 +
  // 6) × 4 = 152.
  const std::uint8_t* t = &image.rgba[static_cast<std::size_t>((z * image.size + x) * 4)];
  return {t[0], t[1], t[2], t[3]};
}

TEST(TopViewTest, CoversWhatTheMeshCoversWithItsColourPremultiplied) {
  MeshBuilder b;  // the left half of the square, red
  // x from -0.5 to 0 fills columns 0 to 3 of 8, so column 1 is covered and column 6 is not.
  b.quad({-0.5f, 0, -0.5f}, {0, 0, -0.5f}, {0, 0, 0.5f}, {-0.5f, 0, 0.5f}, {1.0f, 0.0f, 0.0f});
  const MeshImage image = TopView::paint(std::move(b).build(), 8);
  ASSERT_EQ(image.size, 8);
  ASSERT_EQ(image.rgba.size(), 8u * 8u * 4u);
  EXPECT_EQ(texel(image, 1, 4), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(texel(image, 6, 4), (std::array<int, 4>{0, 0, 0, 0})) << "nothing there: transparent and black";
}

TEST(TopViewTest, TheHighestFaceIsInFrontAndEdgesAreSmoothed) {
  MeshBuilder b;
  b.quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0.0f, 0.0f, 1.0f});
  b.triangle({-0.5f, 0.2f, -0.5f}, {0.45f, 0.2f, -0.5f}, {-0.5f, 0.2f, 0.45f}, {0.0f, 1.0f, 0.0f});  // above it
  const MeshImage image = TopView::paint(std::move(b).build(), 16);
  EXPECT_EQ(texel(image, 2, 2), (std::array<int, 4>{0, 255, 0, 255}));
  EXPECT_EQ(texel(image, 13, 13), (std::array<int, 4>{0, 0, 255, 255}));
  // The slanted edge runs along x + z = -0.05, and this pixel spans -0.0625 to 0 on both axes, so
  // it is partly green and partly blue. Alpha stays full because the quad underneath covers the
  // rest.
  const auto diagonal = texel(image, 7, 7);  // the triangle's edge crosses it
  EXPECT_GT(diagonal[1], 0);
  EXPECT_GT(diagonal[2], 0);
  EXPECT_EQ(diagonal[3], 255);
}

TEST(TopViewTest, BulletsComeWithTheirImageAndShowInIt) {
  for (const char* name : MeshLibrary::kBulletMeshes) {
    const MeshImage& image = MeshLibrary::shared().get(name).fromAbove;
    ASSERT_GT(image.size, 0) << name;
    const int middle = image.size / 2;
    EXPECT_EQ(texel(image, middle, middle)[3], 255) << name << ": solid at its centre";
    EXPECT_EQ(texel(image, 0, 0)[3], 0) << name << ": clear in its corner";
  }
}

}  // namespace
