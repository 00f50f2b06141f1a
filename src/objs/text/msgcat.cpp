#include "objs/msgcat.h"

#include "plat/res.h"

namespace {

const PlatString g_catalogue[] = {
#include "objs/msgcat.inc"
};

} // namespace

void msgcat_registerStrings(HINSTANCE module)
{
    plat_registerStrings(module, g_catalogue);
}
