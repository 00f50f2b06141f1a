/*
 * Keeps one process-wide list of the tagHCU records whose numbers the host reports for a string's
 * first device, so that other code can ask whether a record is among them. Collecting empties the
 * list first, so it describes the last string asked about, and stays empty in stand-alone mode,
 * without a device or when the count call fails. Records are matched by pointer, and clearing the
 * list deletes none of them.
 */
#include "main/ctrl/stringcus.h"

#include <algorithm>
#include <vector>

#include "di/hos.h"
#include "hi/hcu.h"
#include "hi/hiprompt.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "objs/records_host.h"

namespace {

constexpr size_t CU_PROMPT_SIZE = 32;

std::vector<const tagHCU*>& stringCUs()
{
    static std::vector<const tagHCU*> set;
    return set;
}

bool hostFailed(int32_t rc)
{
    // Just the low 16 bits decide: 0x00010000 passes, 0x00010004 fails.
    return (static_cast<uint32_t>(rc) & 0xFFFFu) != 0;
}

} // namespace

void devcre_collectStringCUs(const tagHOS* hos)
{
    devcre_freeStringCUs();
    const tagHDEV* first = hos != nullptr ? hos_firstHDev(hos) : nullptr;
    if (first == nullptr || getKWBMode() == KWBMODE_STANDALONE)
        return;
    int32_t count = 0;
    if (hostFailed(hiDevCUCount(const_cast<tagHDEV*>(first), &count)))
        return;
    std::vector<uint32_t> numbers;
    for (int32_t i = 0; i < count; ++i) {
        char text[CU_PROMPT_SIZE] = {};
        // A failure here ends the reading but keeps the numbers already read.
        if (hostFailed(hiNextDevCU(text)))
            break;
        numbers.push_back(aToUnsignedLong(text));
    }
    OclTemplate<tagHCU> all(64);
    HCu_allSet(all.getOclRef());
    for (tagHCU* hcu : all.toVector())
        if (std::find(numbers.begin(), numbers.end(), hcu->ulCuNumber) != numbers.end())
            stringCUs().push_back(hcu);
}

void devcre_freeStringCUs()
{
    stringCUs().clear();
}

bool devcre_isStringCU(const tagHCU* hcu)
{
    return std::find(stringCUs().begin(), stringCUs().end(), hcu) != stringCUs().end();
}
