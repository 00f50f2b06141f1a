/*
 * Loads the session library on the first call of rhomFieldConv and fills the table of its four
 * converters, which later calls return unchanged.
 */
#include "rhomdc.h"

#include "objs/fatal.h"
#include "plat/kernel.h"

namespace {

constexpr char SESSION_LIBRARY[] = "qavrhm32";

template <typename F> F lookUp(HMODULE module, LPCSTR name)
{
    auto found = reinterpret_cast<F>(GetProcAddress(module, name));
    // Checked while binding, so a missing export shows up here and not as a call through null
    // during some later conversion.
    LOCALASSERT(found != nullptr);
    return found;
}

RH0FIELDCONV bind()
{
    // Kept loaded for the process: the converters are called on every record.
    HMODULE module = LoadLibrary(SESSION_LIBRARY);
    LOCALASSERT(module != nullptr);
    return RH0FIELDCONV{lookUp<void* (*)(void*)>(module, "_rh0_dc_i16@4"),
                        lookUp<void* (*)(void*)>(module, "_rh0_dc_i32@4"),
                        lookUp<int32_t (*)(char*, int32_t)>(module, "_rh0_dc_sna@8"),
                        lookUp<int32_t (*)(char*, int32_t)>(module, "_rh0_dc_sne@8")};
}

} // namespace

const RH0FIELDCONV& rhomFieldConv()
{
    static const RH0FIELDCONV conv = bind();
    return conv;
}
