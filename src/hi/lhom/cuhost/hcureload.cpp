#include "hi/hcureload.h"

#include "hi/hobj.h"
#include "hi/homcall.h"
#include "hi/lhreply.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/vla.h"

namespace {

constexpr uint32_t QUAL_WITH_ATTACHMENTS = 92;

// One object of the host with its attachments, its reply loaded.
int32_t reloadOne(uint32_t object, uint32_t number, const char* application)
{
    try {
        HOMCall call(HRB_GET, object, application, 0);
        le_put32(call.getHRB() + HRB_OBJ_NR, number);
        le_put32(call.getHRB() + HRB_SCOPE, 1);
        le_put32(call.getHRB() + HRB_OBJ_COUNT, 1);
        call.addQueryCode(QUAL_WITH_ATTACHMENTS);
        call.issueCall(0);
        HIRHReplyLoader reply(call.takeReplyContext());
        return reply.load();
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
}

} // namespace

int32_t HCu_reloadWithAttachments(tagHCU* cu)
{
    HObj_check(cu, TYPE_HCU);
    return reloadOne(HRB_PCU, cu->ulCuNumber, "get CUI (with attachm)");
}

int32_t HCu_reloadHDevsWithAttachments(tagHCU* cu)
{
    HObj_check(cu, TYPE_HCU);
    for (int32_t i = 0, n = vla_size(cu->vlaHDevs); i < n; ++i) {
        const auto* device =
            reinterpret_cast<const tagHDEV*>(HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHDevs, i)), TYPE_HDEV));
        if (const int32_t rc = reloadOne(HRB_DEV, device->ulDevId, "get DVI (with attachm)"))
            return rc;
    }
    return 0;
}
