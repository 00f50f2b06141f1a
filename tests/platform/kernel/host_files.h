// Reading and writing host files directly, to check the platform's file
// calls against what is really on disk.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace kwbtest {

inline void writeHostFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readHostFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool hostExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace kwbtest
