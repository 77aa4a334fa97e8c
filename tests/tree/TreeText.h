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

// The text with comments, string literals and character literals blanked out, so that a brace
// or a word in them counts for nothing.
inline std::string CodeOnly(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
        case Code:
            if (c == '/' && next == '/') state = Line;
            else if (c == '/' && next == '*') state = Block;
            else if (c == '"') state = String;
            else if (c == '\'') state = Char;
            else continue;
            break;
        case Line:
            if (c == '\n') {
                state = Code;
                continue;
            }
            break;
        case Block:
            if (c == '*' && next == '/') {
                out[i] = out[i + 1] = ' ';
                ++i;
                state = Code;
                continue;
            }
            break;
        case String:
        case Char:
            if (c == '\\') {
                out[i] = ' ';
                if (i + 1 < out.size() && out[i + 1] != '\n') out[++i] = ' ';
                continue;
            }
            if (c == (state == String ? '"' : '\'')) {
                state = Code;
                continue;
            }
            break;
        }
        if (out[i] != '\n') out[i] = ' ';
    }
    return out;
}
