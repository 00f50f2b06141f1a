#include <string>

#include "main/connstandins.h"
#include "objs/calllog.h"
#include "objs/records.h"
#include "standin_answers.h"

namespace {

bool g_reconnects = true;

} // namespace

void standins_setCfreconnectAnswer(bool reconnects)
{
    g_reconnects = reconnects;
}

bool cf_reconnect(HWND /*owner*/, tagHCHPID* chpid, const CFReconnectAttrs& attrs, tagHCHPID* partner,
                  const CFReconnectAttrs& partnerAttrs, bool timingOnly)
{
    calllog_record("cf_reconnect " + std::to_string(chpid->ulCssId) + "." + std::to_string(chpid->ulChpid) + " " +
                   std::to_string(partner->ulCssId) + "." + std::to_string(partner->ulChpid) + " cu " +
                   std::to_string(attrs.cuNumber) + " " + std::to_string(partnerAttrs.cuNumber) +
                   (timingOnly ? " timing" : ""));
    return g_reconnects;
}
