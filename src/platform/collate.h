// The collation of sorted lists: texts compare ignoring the case of ASCII
// letters (folded to lower case), then byte by byte.
#pragma once

namespace plat {

int collate_compare(const char* a, const char* b);

} // namespace plat
