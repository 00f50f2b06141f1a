// The mismatch resolution of kwbcompare --apply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Applies the mismatches of LOCAL against MASTER (the reports selected)
// and saves OUT; `work` is an empty folder for the exports. 0 when saved,
// 2 when a file cannot be exported, opened or saved.
int kwbcompare_apply(const char* local, const char* master, const char* out, const std::vector<int32_t>& reports,
                     const std::string& work);
