#pragma once

#include "app/TextRasterizer.h"

// The rim drawn under an outlined text: its glyphs' coverage grown by `width` pixels all
// round, with a smooth edge, on an image `width` pixels larger on every side. Drawn once in
// the outline's colour beneath the glyphs, it fades evenly with the text, as copies of the
// glyphs laid over one another could not.
TextImage textRim(const TextImage& glyphs, int width);
