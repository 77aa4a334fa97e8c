#pragma once
// The tree tests read the sources and the map as they are in the checkout.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The whole of a file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
