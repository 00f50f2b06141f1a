// Remote-copy links from a controller's channel interface to a host control
// unit. A link's mismatch is named by its source interface and carries the
// target control unit and the link address of the record compared first.
#include <cstdlib>
#include <cstring>

#include "di/cuint.h"
#include "di/find.h"
#include "di/iehash.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "objs/records.h"
#include "workers.h"

namespace {

// A hexadecimal number, -1 for a text that is none.
int32_t twilNumber(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return -1;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 16);
    return *end == '\0' && number >= 0 && number <= 0x7FFFFFFF ? static_cast<int32_t>(number) : -1;
}

// The host control unit the number names, null for none.
tagHCU* twilHostCu(const char* text)
{
    const int32_t number = twilNumber(text);
    return number >= 0 ? HCu_find(static_cast<uint32_t>(number)) : nullptr;
}

struct TwilEnds {
    tagCUINT* source = nullptr;
    tagHCU* target = nullptr;
    tagCUINTCU* link = nullptr;
};

TwilEnds twilEndsOf(const s_mismatch* m)
{
    TwilEnds ends;
    void* found = nullptr;
    if (findCuInt(m->name, &found) > 0 && mcf_isLive(found))
        ends.source = static_cast<tagCUINT*>(found);
    ends.target = twilHostCu(m->targetType);
    if (ends.source != nullptr && ends.target != nullptr)
        ends.link = cuIntCu_find(ends.source, ends.target, twilNumber(m->target));
    return ends;
}

int32_t createTwilLink(s_mismatch* m)
{
    const TwilEnds ends = twilEndsOf(m);
    if (ends.source == nullptr)
        return mcf_fail(m, "%s", "Source not found");
    if (ends.target == nullptr || ends.target->lpCtrlunit == nullptr)
        return mcf_fail(m, "%s", "Destination CU not found");
    if (ends.link != nullptr)
        return mcf_fail(m, "object already exists: \"%s\"", m->name);
    tagCUINTCU* link = cuIntCu_create(ends.source, ends.target->lpCtrlunit);
    const int32_t address = twilNumber(m->target);
    if (address >= 0)
        cuIntCu_setDLA(link, address);
    return mcf_succeed(m);
}

// The link's control unit (or its source control unit) becomes the one the
// value names, when that differs.
void rejoinTwilLink(tagCUINTCU* link, const char* value, bool source)
{
    tagHCU* wanted = twilHostCu(value);
    tagHCU* present = source ? cuIntCu_getSourceHCu(link) : cuIntCu_getHCu(link);
    if (wanted == present)
        return;
    if (present != nullptr)
        source ? cuIntCu_unjoinFromSourceCu(link) : cuIntCu_unjoinFromCu(link);
    if (wanted != nullptr && wanted->lpCtrlunit != nullptr)
        source ? cuIntCu_joinToSourceCu(link, wanted->lpCtrlunit) : cuIntCu_joinToCu(link, wanted->lpCtrlunit);
}

int32_t setTwilAttribute(s_mismatch* m)
{
    m->resolution = MISMATCH_RESOLUTION_SUCCEEDED;
    // Host data.
    if (mcf_attributeIs(m, "Primary SSID") || mcf_attributeIs(m, "Secondary SSID") || mcf_attributeIs(m, "Link")) {
        m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
        return 0;
    }
    tagCUINTCU* link = twilEndsOf(m).link;
    if (link == nullptr)
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    const char* value = mcf_localValue(m);
    if (mcf_attributeIs(m, "Source interface"))
        return 0;
    if (mcf_attributeIs(m, "Source control unit"))
        rejoinTwilLink(link, value, true);
    else if (mcf_attributeIs(m, "Target control unit"))
        rejoinTwilLink(link, value, false);
    else if (mcf_attributeIs(m, "Link address"))
        cuIntCu_setDLA(link, twilNumber(value));
    else if (mcf_attributeIs(m, "CUADD"))
        cuIntCu_setCUADD(link, twilNumber(value));
    else if (mcf_attributeIs(m, "DEVN"))
        cuIntCu_setDEVN(link, twilNumber(value));
    else if (mcf_attributeIs(m, "Description"))
        cuIntCu_setDescription(link, value);
    else
        return mcf_fail(m, "Attribute '%s' is not supported", mcf_attributeName(m));
    return 0;
}

// A link that is not there is gone already.
int32_t deleteTwilLink(s_mismatch* m)
{
    if (tagCUINTCU* link = twilEndsOf(m).link)
        cuIntCu_delete(link);
    return mcf_succeed(m);
}

} // namespace

int32_t applyTWILMismatch(s_mismatch* m)
{
    return mcf_applyByKind(m, {MISMATCH_OBJECT, createTwilLink, deleteTwilLink, setTwilAttribute}, "applyTWILMismatch");
}
