// The collation of sorted lists, and the keys of names that compare
// ignoring case.
#pragma once

#include <string>

#include "plat/core.h"

namespace plat {

// Texts compare ignoring the case of ASCII letters (folded to lower case),
// then byte by byte.
int collate_compare(const char* a, const char* b);

// The key of a resource, class or property name: names compare ignoring
// case, and "#123" and MAKEINTRESOURCE(123) are both number 123 ("#123").
std::string collate_nameKey(LPCSTR name);

} // namespace plat
