#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// Runs the built skyraid program with arguments (already quoted for the shell) in a fresh
// folder of its own, and keeps its exit code, standard output and standard error.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;

  static std::filesystem::path freshFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // One tree per build: test runs of several checkouts at once must not clear each other's folders.
    const std::string build = std::to_string(std::hash<std::string>{}(SKYRAID_BINARY));
    auto folder = std::filesystem::path(::testing::TempDir()) / ("skyraid_app_" + build) /
                  (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
  }

  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  static void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

  // `environment` is put before the program, e.g. "env -u DISPLAY".
  static ProgramRun start(const std::filesystem::path& folder, const std::string& arguments,
                          const std::string& environment = "") {
    const auto outFile = folder / "stdout.txt";
    const auto errFile = folder / "stderr.txt";
    const std::string command = "cd '" + folder.string() + "' && " + environment + " '" SKYRAID_BINARY "' " +
                                arguments + " >'" + outFile.string() + "' 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read(outFile);
    run.err = read(errFile);
    return run;
  }
};
