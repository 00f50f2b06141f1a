// Controller and string types of a test's own, written as description files
// into a folder of their own, loaded into the configuration as often as a
// test needs; the folder goes with the object.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <plat/core.h>

#include "di/pdfparse.h"
#include "main/uow.h"

namespace iosubtest {

class TypeFiles {
public:
    TypeFiles(const char* controllerTypes, const char* stringTypes)
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kwbiotypesXXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::create_directories(folder_ / "CPDFA");
        fs::create_directories(folder_ / "SPDFA");
        std::ofstream(folder_ / "CPDFA" / "types.PDF") << controllerTypes;
        std::ofstream(folder_ / "SPDFA" / "types.PDF") << stringTypes;
    }
    TypeFiles(const TypeFiles&) = delete;
    TypeFiles& operator=(const TypeFiles&) = delete;
    ~TypeFiles() { std::filesystem::remove_all(folder_); }

    // Outside any unit the user could undo.
    void load(HWND window) const
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        const std::string from = folder_.string() + "/";
        EXPECT_TRUE(pdfparse_loadControllerPDFsFrom(window, from.c_str()));
        EXPECT_TRUE(pdfparse_loadStringPDFsFrom(window, from.c_str()));
        uow_end("");
    }

private:
    std::filesystem::path folder_;
};

} // namespace iosubtest
