/*
 * Joins two CF channel paths, both as a physical connection between their path records and as a
 * logical one in the host data. The wrapper methods pass the work to HiCFConnectionInfo and turn
 * its return codes into a bool, showing a failure in the given window. The connect step compares
 * both kinds of connection first, makes only what is missing, and then assigns control units and
 * devices to both ends.
 */
#include "di/cfconninfo.h"

#include "di/cfconn.h"
#include "di/dierror.h"
#include "di/gen.h"
#include "di/path.h"
#include "hi/hchpid.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"

namespace {

constexpr int32_t kMsgNotOnChannels = 7320;
constexpr int32_t kMsgAlreadyConnected = 7321;
constexpr const char* kConnect = "CFConnectionInfo::connect";

// Adds the source position to each trace call; undefined again at the end.
#define CF_TRACE(...) obuTrace(CF_TRACE_ID, __FILE__, __LINE__, __VA_ARGS__)

} // namespace

bool CFConnectionInfo::issueQuery(HWND window)
{
    const int32_t code = HiCFConnectionInfo::issueQuery();
    if (!rh_failed(code))
        return true;
    diDisplayHIError(window, static_cast<uint32_t>(code));
    return false;
}

bool CFConnectionInfo::getZTKLink(HWND) const
{
    // Only the value 1 counts as a link; other values give false.
    return getZTKLinkM() == 1;
}

bool CFConnectionInfo::connect(HWND window)
{
    tagHCHPID* src = getSrcChpid();
    tagHCHPID* dst = getDstChpid();
    CF_TRACE("%s: entry", kConnect);
    CF_TRACE("%s: getSrcChpid        : %s", kConnect, HChpid_szChpid(src));
    CF_TRACE("%s: hasCu(src)         : %d", kConnect, hasCu(src) ? 1 : 0);
    CF_TRACE("%s: getCuNum(src)      : %04x", kConnect, getCuNum(src));
    CF_TRACE("%s: canChangeCuNum(src): %d", kConnect, canChangeCuNum(src) ? 1 : 0);
    CF_TRACE("%s: getDevNum(src)     : %04x", kConnect, getDevNum(src));
    CF_TRACE("%s: getDevCount(src)   : %d", kConnect, static_cast<int32_t>(getDevCount(src)));
    CF_TRACE("%s: getDstChpid        : %s", kConnect, HChpid_szChpid(dst));
    CF_TRACE("%s: hasCu(dst)         : %d", kConnect, hasCu(dst) ? 1 : 0);
    CF_TRACE("%s: getCuNum(dst)      : %04x", kConnect, getCuNum(dst));
    CF_TRACE("%s: canChangeCuNum(dst): %d", kConnect, canChangeCuNum(dst) ? 1 : 0);
    CF_TRACE("%s: getDevNum(dst)     : %04x", kConnect, getDevNum(dst));
    CF_TRACE("%s: getDevCount(dst)   : %d", kConnect, static_cast<int32_t>(getDevCount(dst)));
    CF_TRACE("%s: getZTKLinkM        : %d", kConnect, getZTKLinkM());
    // The work sits in a lambda so that its early returns still reach the exit trace below.
    const bool done = [&] {
        if (src->lpPath == nullptr || dst->lpPath == nullptr) {
            gen_messageInfo(RingString(kMsgNotOnChannels));
            return false;
        }
        // The two states are independent. Both present means nothing is left to do; physical alone
        // still needs the host call; logical alone needs only the path connection. Each must be
        // recorded from both ends, which the assertions check.
        const bool physical = path_otherCFPath(src->lpPath) == dst->lpPath;
        LOCALASSERT(!physical || path_otherCFPath(dst->lpPath) == src->lpPath);
        const bool logical = src->lpHChpidCF == dst;
        LOCALASSERT(!logical || dst->lpHChpidCF == src);
        if (physical && logical) {
            gen_messageInfo(RingString(kMsgAlreadyConnected));
            return false;
        }
        if (!physical && !path_connectCFPath(src->lpPath, dst->lpPath))
            return false;
        // The host already pairs the two, so its connect call and the assignments below are
        // skipped.
        if (logical)
            return true;
        const int32_t code = HiCFConnectionInfo::connect();
        if (rh_failed(code)) {
            diDisplayHIError(window, static_cast<uint32_t>(code));
            return false;
        }
        // Runs for both ends, and only once the host call has succeeded.
        assignHCusAndHDevs(src);
        assignHCusAndHDevs(dst);
        return true;
    }();
    CF_TRACE("%s: exit, bReturnVal = %d", kConnect, done ? 1 : 0);
    return done;
}

#undef CF_TRACE
