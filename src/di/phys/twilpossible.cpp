// Whether a remote-copy link can join two control-unit interfaces: the
// remote-copy dialogs ask before they make one, the compare's resolution
// after it applied the links.
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/gen.h"
#include "di/objname.h"
#include "di/pcu.h"
#include "objs/msgcat.h"
#include "objs/recordcheck.h"

namespace {

std::string twilInterfaceName(const tagCUINT* cuInt)
{
    char text[RINGSTRING_SIZE];
    nameObjectBarText(cuInt, text, sizeof text);
    return text;
}

// Hands back the 0 of twilLinkPossible, so a refusal is one return statement; the warning shows
// only on request.
int32_t twilRefuse(bool showMessages, const std::string& text)
{
    if (showMessages)
        gen_messageWarning(text.c_str());
    return 0;
}

} // namespace

// The first test that decides returns: a serial source, a connected source, a direct connection to
// the target, then a search for link addresses through a host control unit.
int32_t twilLinkPossible(const tagCUINT* source, const tagCUINT* target, bool showMessages)
{
    RECORD_CHECK(source, TYPE_CUINT);
    RECORD_CHECK(target, TYPE_CUINT);
    if (!cmInt_isSerial(source))
        return twilRefuse(showMessages, "A remote-copy link cannot start at " + twilInterfaceName(source) +
                                            ": it is not a serial interface.");
    const tagHEADER* upper = cmInt_logSuper(source);
    if (upper == nullptr)
        return twilRefuse(showMessages,
                          "A remote-copy link cannot start at " + twilInterfaceName(source) + ": it is not connected.");
    // Joined directly to the target, so no address is needed.
    if (upper == reinterpret_cast<const tagHEADER*>(target))
        return 1;
    // Without a CA, or without a host control unit on the target's segment, hostCu is null and the
    // answer falls to the refusal below.
    const tagHCU* hostCu = target->lpCuIntCA != nullptr ? segment_firstHCu(target->lpCuIntCA->lpCASegment) : nullptr;
    std::vector<int32_t> addresses;
    if (hostCu != nullptr && cuIntCu_getValidDLAs(source, hostCu, target, nullptr, &addresses) > 0)
        return 1;
    return twilRefuse(showMessages, "No connection leads from " + twilInterfaceName(source) + " to " +
                                        twilInterfaceName(target) + " for a remote-copy link.");
}
