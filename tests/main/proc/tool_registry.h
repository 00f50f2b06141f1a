// The tools' start-up values in the platform root's registry, as an
// installation of Tolvar or Porvane leaves them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <plat/registry.h>

namespace maintest {

inline void setToolValues(HKEY hive, const char* tool, const std::vector<std::pair<const char*, std::string>>& values)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(hive, (std::string("SOFTWARE\\Corvell\\") + tool).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (const auto& [name, value] : values)
        ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1)),
                  ERROR_SUCCESS);
    RegCloseKey(key);
}

} // namespace maintest
