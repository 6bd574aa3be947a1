#pragma once
// A stand-in for the desktop's opener: a script that appends each address it is given, one a
// line, to a file, pointed to through KLONKY_OPENER for as long as it lives.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ExternalOpener.h"

namespace klonky {

class RecordingOpener {
  public:
    RecordingOpener()
        : dir(std::filesystem::temp_directory_path() /
              ("klonky_opener_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "opener")
            << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + (dir / "opened").string() + "\"\n";
        std::filesystem::permissions(dir / "opener", std::filesystem::perms::owner_all);
        ::setenv(ExternalOpener::PROGRAM_VARIABLE, (dir / "opener").c_str(), 1);
    }
    ~RecordingOpener() {
        ExternalOpener::WaitForAll();
        ::unsetenv(ExternalOpener::PROGRAM_VARIABLE);
        std::filesystem::remove_all(dir);
    }

    // Every argument the opener was given so far, once the children have ended.
    std::vector<std::string> Opened() const {
        ExternalOpener::WaitForAll();
        std::vector<std::string> lines;
        std::ifstream file(dir / "opened");
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    const std::filesystem::path& Dir() const { return dir; }

  private:
    std::filesystem::path dir;
};

}  // namespace klonky
