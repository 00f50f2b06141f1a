// The rich-edit library as the module loader serves it: no file, only the
// classes it registers.
#pragma once

#include "plat/wm.h"

namespace plat {

bool richedit_isLibrary(LPCSTR name);
// Registers the classes; false when loading is made to fail.
bool richedit_load();

} // namespace plat
