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
    return getZTKLinkM() == 1;
}

bool CFConnectionInfo::connect(HWND window)
{
    tagHCHPID* src = getSrcChpid();
    tagHCHPID* dst = getDstChpid();
    CF_TRACE("%s: entry", kConnect);
    const struct {
        const char* name;
        const char* side;
        tagHCHPID* chpid;
    } ends[] = {{"Src", "src", src}, {"Dst", "dst", dst}};
    for (const auto& end : ends) {
        tagHCHPID* chpid = end.chpid;
        CF_TRACE("%s: get%sChpid        : %s", kConnect, end.name, HChpid_szChpid(chpid));
        CF_TRACE("%s: hasCu(%s)         : %d", kConnect, end.side, hasCu(chpid) ? 1 : 0);
        CF_TRACE("%s: getCuNum(%s)      : %04x", kConnect, end.side, getCuNum(chpid));
        CF_TRACE("%s: canChangeCuNum(%s): %d", kConnect, end.side, canChangeCuNum(chpid) ? 1 : 0);
        CF_TRACE("%s: getDevNum(%s)     : %04x", kConnect, end.side, getDevNum(chpid));
        CF_TRACE("%s: getDevCount(%s)   : %d", kConnect, end.side, static_cast<int32_t>(getDevCount(chpid)));
    }
    CF_TRACE("%s: getZTKLinkM        : %d", kConnect, getZTKLinkM());
    const bool done = [&] {
        if (src->lpPath == nullptr || dst->lpPath == nullptr) {
            gen_messageInfo(RingString(kMsgNotOnChannels));
            return false;
        }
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
        if (logical)
            return true;
        const int32_t code = HiCFConnectionInfo::connect();
        if (rh_failed(code)) {
            diDisplayHIError(window, static_cast<uint32_t>(code));
            return false;
        }
        assignHCusAndHDevs(src);
        assignHCusAndHDevs(dst);
        return true;
    }();
    CF_TRACE("%s: exit, bReturnVal = %d", kConnect, done ? 1 : 0);
    return done;
}

#undef CF_TRACE
