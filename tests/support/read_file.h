// read_file.h: the whole of a file as the tests read it back (dumps, pictures,
// outputs of programs run).
#ifndef WINLIB_TESTS_READ_FILE_H
#define WINLIB_TESTS_READ_FILE_H

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The bytes of the file at `path`; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

#endif
