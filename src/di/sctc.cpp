#include "di/sctc.h"

#include <cstdio>

#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "physrec.h"

namespace {

bool g_deleteAnswer = true;
std::vector<tagSCTCCPINFO> g_connections;

const tagSCTCCPINFO* infoAt(OCL list, int32_t index)
{
    return reinterpret_cast<const tagSCTCCPINFO*>(ocl_at(list, index));
}

// Calls f with each connection of the list, or of the stand-in's set.
template <class F> void forEachConnection(OCL list, F f)
{
    if (list == nullptr) {
        for (const tagSCTCCPINFO& info : g_connections)
            f(info);
        return;
    }
    for (int32_t i = 0; i < ocl_size(list); ++i)
        f(*infoAt(list, i));
}

} // namespace

bool SCTC_deleteConnectionsOf(HWND, tagPATH* path)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    char line[48];
    std::snprintf(line, sizeof line, "SCTC_deleteConnectionsOf(%X)", static_cast<unsigned>(path->lNumber));
    calllog_record(line);
    return g_deleteAnswer;
}

void SCTC_setStandInDeleteAnswer(bool answer)
{
    g_deleteAnswer = answer;
}

void SCTC_setStandInConnections(const std::vector<std::pair<tagHCHPID*, tagHCHPID*>>& pairs)
{
    g_connections.clear();
    for (const auto& [ctc, cnc] : pairs)
        g_connections.push_back({ctc, cnc});
}

int32_t SCTC_getAllConnections(OCL* list)
{
    LOCALASSERT(list != nullptr && *list == nullptr);
    calllog_record("SCTC_getAllConnections");
    *list = ocl_new(static_cast<int32_t>(g_connections.size()) + 1);
    for (tagSCTCCPINFO& info : g_connections)
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(&info));
    setSCTCUseCount(getSCTCUseCount() + 1);
    return ocl_size(*list);
}

void SCTC_releaseAll(OCL* list)
{
    LOCALASSERT(list != nullptr);
    calllog_record("SCTC_releaseAll");
    if (*list == nullptr)
        return;
    ocl_del(*list);
    *list = nullptr;
    setSCTCUseCount(getSCTCUseCount() - 1);
}

int32_t SCTC_getOtherSCTCPaths_inOcl(const tagPATH* path, OCL* result, OCL list)
{
    LOCALASSERT(result != nullptr);
    if (*result == nullptr)
        *result = ocl_new(4);
    auto add = [&](const tagHCHPID* chpid) {
        if (chpid != nullptr && chpid->lpPath != nullptr &&
            ocl_getIndex(*result, reinterpret_cast<intptr_t>(chpid->lpPath)) < 0)
            *result = ocl_add(*result, reinterpret_cast<intptr_t>(chpid->lpPath));
    };
    forEachConnection(list, [&](const tagSCTCCPINFO& info) {
        if (info.lpCTCChpid != nullptr && info.lpCTCChpid->lpPath == path)
            add(info.lpCNCChpid);
        else if (info.lpCNCChpid != nullptr && info.lpCNCChpid->lpPath == path)
            add(info.lpCTCChpid);
    });
    return ocl_size(*result);
}

bool bChpidParticipatesInCTCConnection_inOcl(const tagHCHPID* chpid, OCL list)
{
    bool found = false;
    forEachConnection(list, [&](const tagSCTCCPINFO& info) {
        found = found || info.lpCTCChpid == chpid || info.lpCNCChpid == chpid;
    });
    return found;
}

bool bChpidIsCTC_inOcl(const tagHCHPID* chpid, OCL list)
{
    bool found = false;
    forEachConnection(list, [&](const tagSCTCCPINFO& info) { found = found || info.lpCTCChpid == chpid; });
    return found;
}

void assignHCusAndHDevs(tagHCHPID* chpid)
{
    char line[64];
    std::snprintf(line, sizeof line, "assignHCusAndHDevs(%s.%02X)",
                  chpid->lpChpidProc != nullptr ? chpid->lpChpidProc->szProcId : "",
                  static_cast<unsigned>(chpid->ulChpid));
    calllog_record(line);
}
