#include <algorithm>
#include <cstdio>
#include <vector>

#include <plat/msgbox.h>

#include "di/cable.h"
#include "di/dienum.h"
#include "di/dirsoc.h"
#include "main/validat.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "objs/records_phys.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

constexpr uint32_t kProgressStep = 20;
// The enumeration texts name a field by its offset in the file image.
constexpr uint32_t kCableTypeField = 30;

const char* cableTypeText(const tagCABLE* cable)
{
    return diEnum_uLongToString(TYPE_CABLE, kCableTypeField, static_cast<uint16_t>(cable->sCableType));
}

// Every cable that some cable end holds, once per end, sorted. A director
// port of a chained pair counts only when it owns the cable.
std::vector<const tagCABLE*> usedCables()
{
    static constexpr OBJTYPEID kEnds[] = {TYPE_HOSINT, TYPE_PORT, TYPE_DIRPORT, TYPE_CONNECTOR, TYPE_CUINT};
    uint32_t total = 0;
    for (OBJTYPEID type : kEnds)
        total += static_cast<uint32_t>(op_countObjs(type));
    startProgressIndicator("Collecting used cables", std::max<uint32_t>(total, 1), PROGRESS_PERCENT, kProgressStep);
    std::vector<const tagCABLE*> used;
    uint32_t seen = 0;
    for (OBJTYPEID type : kEnds) {
        op_forEachLive(op_getPoolHdr(type), [&](tagHEADER* record) {
            updateProgressIndicator(++seen);
            const auto* end = reinterpret_cast<tagCMINT*>(record);
            if (end->lpCable == nullptr)
                return true;
            if (type == TYPE_DIRPORT) {
                auto* port = reinterpret_cast<tagDIRPORT*>(record);
                if (dirPort_getCableOwningDirPort(port) != port)
                    return true;
            }
            used.push_back(end->lpCable);
            return true;
        });
    }
    endProgressIndicator();
    std::sort(used.begin(), used.end());
    return used;
}

void report(const char* text)
{
    util_appMessageBox(text, MB_OK);
}

} // namespace

bool validat_cables(OCL* anonymousTrunks)
{
    bool passed = true;
    char text[256];
    const std::vector<const tagCABLE*> used = usedCables();

    startProgressIndicator("Checking for reused cables", std::max<uint32_t>(used.size(), 1), PROGRESS_PERCENT,
                           kProgressStep);
    for (size_t i = 0; i < used.size();) {
        size_t next = i + 1;
        while (next < used.size() && used[next] == used[i])
            ++next;
        if (next - i > 1) {
            const tagCABLE* cable = used[i];
            snprintf(text, sizeof text, "Cable %s (n=%ld, t=%s, l=%s) is used %d times", cable->szName,
                     static_cast<long>(op_slotPosition(&cable->hdr)), cableTypeText(cable), cable->szLength,
                     static_cast<int>(next - i));
            report(text);
            passed = false;
        }
        i = next;
        updateProgressIndicator(static_cast<uint32_t>(i));
    }
    endProgressIndicator();

    int32_t anonymous = 0;
    uint32_t seen = 0;
    startProgressIndicator("Validating cables", std::max<uint32_t>(op_countObjs(TYPE_CABLE), 1), PROGRESS_PERCENT,
                           kProgressStep);
    op_forEachLive(op_getPoolHdr(TYPE_CABLE), [&](tagHEADER* record) {
        updateProgressIndicator(++seen);
        auto* cable = reinterpret_cast<tagCABLE*>(record);
        const bool inUse = std::binary_search(used.begin(), used.end(), cable);
        const bool disconnected = cable->lTimeStamp != 0;
        if (disconnected && inUse) {
            snprintf(text, sizeof text, "Cable %s (t=%s, l=%s) is connected but shouldn't be", cable->szName,
                     cableTypeText(cable), cable->szLength);
            report(text);
            passed = false;
        } else if (!disconnected && !inUse) {
            if (cable->szName[0] == '\0' && cable->sCableType == CABLE_MM_TRUNK) {
                ++anonymous;
                if (anonymousTrunks != nullptr)
                    *anonymousTrunks = ocl_add(*anonymousTrunks, reinterpret_cast<intptr_t>(cable));
            } else {
                snprintf(text, sizeof text, "Cable %s (t=%s, l=%s) should be connected but isn't", cable->szName,
                         cableTypeText(cable), cable->szLength);
                report(text);
                passed = false;
            }
        }
        return true;
    });
    endProgressIndicator();

    if (anonymous > 0) {
        snprintf(text, sizeof text, "%d unused anonymous trunk cables were found", static_cast<int>(anonymous));
        report(text);
        passed = false;
    }
    return passed;
}
