// A device attachment made, changed and read back through the call classes
// over the HOM server stand-in: its LH record goes to the host translated,
// the host keeps it in host form, and it comes back as it went.
#include <gtest/gtest.h>

#include <cstring>

#include "hi/homcall.h"
#include "hi/lhrec.h"
#include "hi/rhhrb.h"
#include "hi/rhtrans.h"
#include "objs/lebytes.h"
#include "standin_host.h"

namespace {

constexpr uint32_t HOST_DAI_SIZE = 72;

// The request on the attachment of the record's device to its processor's
// channel subsystem.
void nameAttachment(HOMCall& call, const LHDAI& lh)
{
    uint8_t* hrb = call.getHRB();
    le_put32(hrb + HRB_OBJ_NR, static_cast<uint32_t>(lh.ulDevId));
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PROC);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_SOBJ_NAME), lh.szProcId, HRB_NAME_LEN);
    le_put32(hrb + HRB_SOBJ_PATH + HRB_PATH_CODE, HRB_CSS);
    le_put32(hrb + HRB_SOBJ_PATH + HRB_PATH_NR, static_cast<uint32_t>(lh.ulCssId));
}

void send(uint32_t function, const char* application, const LHDAI& lh)
{
    HOMCall call(function, HRB_DEV, application, 0);
    nameAttachment(call, lh);
    lh2rh_DAI(&lh, call.appendObject("DAI ", HOST_DAI_SIZE));
    call.issueCall(1);
}

LHDAI read(const LHDAI& key)
{
    HOMCall call(HRB_GETLINK, HRB_DEV, "HRB_GETLINK(DAI)", 0);
    nameAttachment(call, key);
    call.issueCall(0);
    const std::vector<const uint8_t*> records = call.getOutputObjects("DAI ");
    EXPECT_EQ(records.size(), 1u);
    LHDAI lh{};
    if (!records.empty())
        rh2lh_DAI(records[0], &lh);
    return lh;
}

TEST(DeviceAttachment, ASubchannelSetChangeReachesTheHostAndComesBack)
{
    kwbtest::StandInHost host;
    host.openForUpdate("USER1.UPKO01.WORK");
    LHDAI attachment{};
    attachment.ulDevId = 0x01230000;
    std::strcpy(attachment.szProcId, "PROC1");
    attachment.alField16[0] = 0x23;
    attachment.alField16[1] = 'Y';
    attachment.ulCssId = 1;
    send(HRB_CONNECT, "HRB_CONNECT(DEV-PROC)", attachment);

    attachment.ulSCHS = 2;
    send(HRB_PUTLINK, "HRB_PUTLINK(DEV-PROC)", attachment);
    const auto& stored = host.server().openUpko()->families["DAI "];
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(le_get32(stored.begin()->second.data() + 44), 2u) << "the host's subchannel set";

    const LHDAI back = read(attachment);
    EXPECT_EQ(back.ulDevId, 0x01230000);
    EXPECT_STREQ(back.szProcId, "PROC1");
    EXPECT_EQ(back.alField16[0], 0x23);
    EXPECT_EQ(back.alField16[1], 'Y');
    EXPECT_EQ(back.ulCssId, 1);
    EXPECT_EQ(back.ulSCHS, 2);
}

} // namespace
