#include "di/hportlnk.h"

#include <map>
#include <string>

#include "di/objname.h"
#include "physrec.h"
#include "relset.h"
#include "textbuf.h"

namespace {

// Room of the joined text.
constexpr size_t kSetTextSize = 1536;

// Holds bare pointers and owns none of the objects.
struct StandIn {
    std::vector<const void*> current;
    std::vector<const void*> desired;
};

std::map<const tagHPORT*, StandIn>& standIns()
{
    static std::map<const tagHPORT*, StandIn> lists;
    return lists;
}

// Appends one of the port's two lists, chosen by the member pointer, and answers the resulting
// size. The caller must pass an existing, empty list.
int32_t fill(const tagHPORT* hport, OCL* list, std::vector<const void*> StandIn::*which)
{
    PHYSREC_CHECK(hport, TYPE_HPORT);
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    auto found = standIns().find(hport);
    if (found == standIns().end())
        return 0;
    RelList out(list, RelList::APPEND);
    for (const void* object : found->second.*which)
        out.add(object);
    return out.size();
}

} // namespace

LPCSTR HPortLnk_getHObjText(const void* hostObject)
{
    LOCALASSERT(hostObject != nullptr);
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    switch (static_cast<const tagHEADER*>(hostObject)->type) {
    case TYPE_HCHPID: {
        NameText name(nameObjectBarText, hostObject);
        text.append("CHPID ").append(name.text);
        break;
    }
    case TYPE_HCU:
        text.format("CU %4.4X", static_cast<unsigned>(static_cast<const tagHCU*>(hostObject)->ulCuNumber));
        break;
    case TYPE_HPORT: {
        const auto* hport = static_cast<const tagHPORT*>(hostObject);
        PHYSREC_CHECK(hport->lpHSwitch, TYPE_HSWITCH);
        // Both numbers are hexadecimal with at least two digits: switch 0x1A, port 4 gives "Port
        // 1A.04". The port must have its switch, since the number is read from it.
        text.format("Port %2.2X.%2.2X", static_cast<unsigned>(hport->lpHSwitch->ulSwitchNum),
                    static_cast<unsigned>(hport->ulPortNum));
        break;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return out;
}

LPCSTR HPortLnk_getHObjSetText(OCL list)
{
    std::string joined;
    rel_forEachIn<const tagHEADER>(list, [&](const tagHEADER* object) {
        if (!joined.empty())
            joined += ", ";
        // Each text is copied into the string at once, so nothing here depends on the ring buffer
        // outliving the next call.
        joined += HPortLnk_getHObjText(object);
    });
    // A long set is cut to 1535 characters, leaving one for the terminator; the cut may fall
    // inside a name.
    if (joined.size() >= kSetTextSize)
        joined.resize(kSetTextSize - 1);
    return scratchText(joined);
}

int32_t HPort_getCurrentHObjs(const tagHPORT* hport, OCL* list)
{
    return fill(hport, list, &StandIn::current);
}

int32_t HPort_getDesiredHObjs(const tagHPORT* hport, OCL* list)
{
    return fill(hport, list, &StandIn::desired);
}

void HPort_setStandInHObjs(const tagHPORT* hport, std::vector<const void*> current, std::vector<const void*> desired)
{
    // Replaces both lists of a port set before. The entry stays until the whole table is cleared.
    standIns()[hport] = {std::move(current), std::move(desired)};
}

void HPort_clearStandInHObjs()
{
    standIns().clear();
}
