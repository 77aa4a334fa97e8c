#pragma once
// Texts on the line, in files and in the model are 8-bit bytes (Windows-1252 in files);
// std::string holds them byte for byte. Frames are arrays of unsigned bytes.
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;
