#pragma once

#include <filesystem>

// An empty folder for the running test alone, emptied again on each call. It lies under the
// build tree, so that test runs of several checkouts never meet, and it is named after the test
// program, the suite and the test, so that tests of one name in other suites or programs,
// running at the same time, never share it. It is left after the test, to look into when one
// fails.
std::filesystem::path freshFolder();
