/*
 * Holds the real source tree against the layer file the build writes, and small trees written into
 * a fresh folder against short graphs typed in the tests. Each check goes through
 * IncludeGraph::parse and then violations or cycle. The paths of the real tree come from the
 * macros SKYRAID_BINARY_DIR and SKYRAID_SOURCE_DIR, which the build has to define.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FreshFolder.h"
#include "IncludeGraph.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The graph the build links the libraries by.
IncludeGraph buildLayers() { return IncludeGraph::parse(readFile(fs::path(SKYRAID_BINARY_DIR) / "layers.txt")); }

}  // namespace

TEST(Layers, EveryIncludeOfTheSourceTreeFollowsAnAllowedArrow) {
  EXPECT_THAT(buildLayers().violations(fs::path(SKYRAID_SOURCE_DIR) / "src"), IsEmpty());
}

TEST(Layers, TheAllowedGraphHasNoCycle) { EXPECT_EQ(buildLayers().cycle(), ""); }

class LayersCheck : public ::testing::Test {
 protected:
  void write(const std::string& file, const std::string& text) {
    // An ofstream creates no folders, so the parent has to exist before the file is opened.
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file) << text;
  }
  fs::path root_ = freshFolder();
};

TEST_F(LayersCheck, NamesEachArrowAgainstTheGraphAndEachFolderOutsideIt) {
  write("low/Low.h", "#pragma once\n#include <vector>\n#include \"low/Other.h\"\n");
  write("high/High.cpp", "#include \"high/High.h\"\n#include \"low/Low.h\"\n#include \"glad/gl.h\"\n");
  write("low/Back.cpp", "// #include \"high/High.h\" is only a comment\n\n  #  include \"high/High.h\"\n");
  write("stray/Stray.h", "#include \"low/Low.h\"\n");
  const IncludeGraph graph = IncludeGraph::parse("low:\nhigh: low\n");
  EXPECT_THAT(graph.violations(root_),
              ElementsAre("folder stray is not in the layers",
                          "low/Back.cpp:3: low -> high (\"high/High.h\") is not an allowed arrow",
                          "stray/Stray.h:1: stray -> low (\"low/Low.h\") is not an allowed arrow"));
}

TEST(LayersCycle, IsNamedFromTheFolderWhereItCloses) {
  // Folder d leads into the cycle but is not part of it, so it is not named.
  EXPECT_EQ(IncludeGraph::parse("a: b\nb: c\nc: a\nd: a\n").cycle(), "a -> b -> c -> a");
  EXPECT_EQ(IncludeGraph::parse("a:\nb: a\nc: a b\n").cycle(), "");
}
