// A folder of our own under the temporary directory, removed with everything in it.
#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace sim {

class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        for (int i = 0; i < 100 && path_.empty(); ++i) {
            std::filesystem::path p = std::filesystem::temp_directory_path() / ("pulpora-sim-" + std::to_string(rd()));
            std::error_code ec;
            if (std::filesystem::create_directory(p, ec)) path_ = p;
        }
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace sim
