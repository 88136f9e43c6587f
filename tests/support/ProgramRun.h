#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs the built skyraid program with arguments (already quoted for the shell) in a folder
// (as a rule the test's fresh folder), and keeps its exit code, standard output and standard error.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;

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
    // Without --data-dir the program keeps its files under XDG_DATA_HOME: there the folder's own,
    // so that no run writes into the real player's data folder or into another run's.
    const auto dataHome = folder / "xdg-data";
    const std::string command = "cd '" + folder.string() + "' && XDG_DATA_HOME='" + dataHome.string() + "' " +
                                environment + " '" SKYRAID_BINARY "' " + arguments + " >'" + outFile.string() +
                                "' 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read(outFile);
    run.err = read(errFile);
    return run;
  }
};
