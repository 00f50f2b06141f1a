// The keys of names that compare ignoring case.
#pragma once

#include <string>

#include "plat/core.h"

namespace plat {

// The key of a resource, class or property name: names compare ignoring
// case, and "#123" and MAKEINTRESOURCE(123) are both number 123 ("#123").
std::string collate_nameKey(LPCSTR name);

} // namespace plat
