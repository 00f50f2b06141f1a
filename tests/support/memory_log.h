// A transport log that writes into memory, for tests that read back what a
// conversation logged. Lines carry their message class ("$c: ").
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ylog.h"

namespace kwbtest {

struct MemoryLog {
    MemoryLog() : file(open_memstream(&buffer, &length)), log(file, false, "$c: ") {}
    ~MemoryLog()
    {
        fclose(file);
        free(buffer);
    }
    MemoryLog(const MemoryLog&) = delete;
    MemoryLog& operator=(const MemoryLog&) = delete;

    std::string text()
    {
        fflush(file);
        return std::string(buffer, length);
    }

    char* buffer = nullptr;
    size_t length = 0;
    FILE* file;
    t_ylog log;
};

} // namespace kwbtest
