#pragma once
// The text of a configuration file of `size` bytes (64 MiB, the most a file may be) made of tiny
// lines: `line` over and over, or, when `numbered`, a header "[S]" and then keys "k1=", "k2=", ...
// each with a name of its own. What reading such a file costs is what the tests and the benchmark
// measure.
#include <cstddef>
#include <string>

inline std::string TinyLines(const std::string& line, bool numbered, std::size_t size = std::size_t(64) << 20) {
    std::string text;
    text.reserve(size + 64);
    if (numbered) {
        text = "[S]\n";
        for (int n = 1; text.size() < size; ++n) ((text += 'k') += std::to_string(n)) += "=\n";
    } else {
        while (text.size() < size) text += line;
    }
    text.resize(size);
    return text;
}
