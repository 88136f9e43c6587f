// Writes the game's icon as a PNG: skyraid_icon FILE SIZE. Run at build time (under node for the page).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/IconPainter.h"
#include "app/PngWriter.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: skyraid_icon FILE SIZE (16 to 1024 pixels)\n");
    return 2;
  }
  std::string error;
  if (!PngWriter::write(argv[1], size, size, IconPainter::paint(size).data(), false, error)) {
    std::fprintf(stderr, "skyraid_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
