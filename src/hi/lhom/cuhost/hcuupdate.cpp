#include "hi/hcuupdate.h"

#include <cstring>
#include <vector>

#include "hi/hcu.h"
#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/histatusshown.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "objs/fatal.h"

namespace {

constexpr size_t SERIAL_WIDTH = 10;
constexpr size_t DESCRIPTION_WIDTH = 32;

void putCut(char* field, size_t width, const char* text)
{
    std::memset(field, 0, width + 1);
    if (text != nullptr)
        std::strncpy(field, text, width);
}

bool isControlUnit(intptr_t entry)
{
    return entry != 0 && reinterpret_cast<const tagHEADER*>(entry)->type == TYPE_HCU;
}

template <size_t Width>
int32_t updateMultiple(OCL objects, OCL texts, const char* statusText, char (LHCUI::*field)[Width])
{
    static_assert(Width == SERIAL_WIDTH + 1 || Width == DESCRIPTION_WIDTH + 1);
    const int32_t n = ocl_size(objects);
    LOCALASSERT(n == ocl_size(texts));
    std::vector<LHCUI> records;
    for (int32_t i = 0; i < n; ++i)
        if (isControlUnit(ocl_at(objects, i)))
            records.push_back(LHCUI{});
    if (records.empty())
        return 0;
    const HIStatusShown shown(statusText);
    for (int32_t i = 0, r = 0; i < n; ++i) {
        if (!isControlUnit(ocl_at(objects, i)))
            continue;
        LHCUI& record = records[static_cast<size_t>(r++)];
        HCu_toLHCUI(&record, reinterpret_cast<const tagHCU*>(ocl_at(objects, i)));
        putCut(record.*field, Width - 1, reinterpret_cast<const char*>(ocl_at(texts, i)));
        ocl_put(objects, i, 0);
    }
    rhCtxt* ctxt = nullptr;
    const int32_t rc =
        static_cast<int32_t>(rhCUI_updateMultiple(&ctxt, records.data(), static_cast<uint32_t>(records.size())));
    HIRHReplyLoader reply(ctxt);
    return hiImpUpd_processReply(ctxt, reply.judge(rc, LHT_CUI, records.size()));
}

} // namespace

int32_t hiHCus_updateSerialNums(OCL objects, OCL texts, const char* statusText)
{
    return updateMultiple(objects, texts, statusText, &LHCUI::szSerial);
}

int32_t hiHCus_updateDescriptions(OCL objects, OCL texts, const char* statusText)
{
    return updateMultiple(objects, texts, statusText, &LHCUI::szDescription);
}
