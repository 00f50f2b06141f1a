// The end check of every road over loopback: a new object that the data
// interface never acknowledged is named in its boxes and the model dumped.
#include "hiloop_fixture.h"

#include <regex>

#include "hi/hcu.h"
#include "hi/hobj.h"
#include "support/platform_root.h"

namespace kwbtest {
namespace {

class EndCheckOverLoopback : public HiLoopback {};

TEST_F(EndCheckOverLoopback, AnUnacknowledgedNewObjectFailsTheCheckWithItsBoxesAndADump)
{
    ASSERT_EQ(logon(), 0u);
    auto* cu = reinterpret_cast<tagHCU*>(HObj_saveNew(TYPE_HCU));
    cu->ulCuNumber = 0x100;
    reinterpret_cast<tagHOBJ*>(cu)->wStatus |= HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;

    const std::string found = std::regex_replace(checkModel(), std::regex("@[0-9A-F]{8}"), "@ADDR");
    const std::string dump = root() + "/hicheck-model.txt";
    EXPECT_EQ(found, "AutoDebug Warning: HObj has status HOBJS_ADDED\n"
                     "AutoDebug Warning: HObj has status HOBJS_ADD_PENDING_DI_ACK\n"
                     "Offending local UPKO object: HCu @ADDR 0X00000100\n"
                     "model dumped to " +
                         dump);
    EXPECT_NE(PlatformRoot::readFile(dump).find("Status : |HOBJS_INIT|HOBJS_ADDED|HOBJS_ADD_PENDING_DI_ACK\r\n"),
              std::string::npos);

    // Acknowledged, the road ends with a sound model.
    reinterpret_cast<tagHOBJ*>(cu)->wStatus = HOBJS_INIT;
    EXPECT_EQ(checkModel(), "");
}

} // namespace
} // namespace kwbtest
