// The discovery against the host on loopback: the program logged on with
// its UPKO open asks the stand-in, whose fabric holds the new controller
// that the road's host writes, to discover and propose, and asks the
// prompt list of free control-unit numbers.
#include <string>
#include <vector>

#include "hi/hiprompt.h"
#include "hi/rhdiscover.h"
#include "hi/rhhrb.h"
#include "hi/rhprompt.h"
#include "homfabric.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "resync_program.h"

namespace nuboloop {
namespace {

// The new controller as the road's fabric holds it: two logical subsystems
// of 64 devices, the second numbered as a unit of the UPKO.
constexpr char FABRIC[] = R"(controller 2105 800 XYZ 13 75-12345 N
lss 0x0 0x1000 2105 - - Y
range 0x1000 24 3390 0x0
controller 2107 961 XYZ 75 NEW2107 Y
lss 0x0 0xE000 2107 - - N new DASD, first subsystem
range 0xE000 64 3390 0x0
lss 0x1 0x1000 2107 - - N new DASD, second subsystem
range 0xE040 64 3390 0x0
)";

uint32_t replyField(const uint8_t* reply, uint32_t field)
{
    return le_get32(reply + IOBUF_HRB_OFFSET + field);
}

class NuboOverLoopback : public marlocktest::ResyncProgramTest {
protected:
    std::string fabricFile() const { return root() + "/fabric"; }
};

TEST_F(NuboOverLoopback, TheNewControllerIsFoundWithItsSubsystemsAndAFreeNumberIsPrompted)
{
    serveUpko([](kwbtest::UpkoBuilder& upko) { upko.controlUnit(0x1000).controlUnit(0x1001); });
    HomFabric fabric;
    std::string error;
    ASSERT_TRUE(homParseFabric(FABRIC, "fabric", fabric, error)) << error;
    ASSERT_TRUE(homSaveFabric(fabricFile(), fabric, error)) << error;
    host_->config("store=" + storeFile() + "\nfabric=" + fabricFile() + "\n");

    const std::string sample = tempDir() + "/plan.kwb";
    writeFile(sample, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); });
    user.answerFileDialog(kwbtest::FileAnswer::path(sample));
    uint32_t discovered = 0, subsystems = 0, devices = 0;
    std::vector<uint32_t> units;
    std::string freeNumber;
    user.whenIdle([&] {
        uow_start(__FILE_NAME__, __LINE__);
        logOnWithTheUpkoOpen();
        uint8_t* reply = nullptr;
        EXPECT_EQ(rhIOI_discover(RH_DISCOVER_NEW, 0, &reply), 0u) << host_->homLog();
        if (reply != nullptr)
            discovered = replyField(reply, HRB_DATA_NR);
        op_freeMem(reply);
        reply = nullptr;
        EXPECT_EQ(rhIOI_propose(1, 0, &reply), 0u) << host_->homLog();
        if (reply != nullptr) {
            const uint8_t* lshi = reply + IOBUF_RECORDS_OFFSET;
            subsystems = le_get32(lshi + 12);
            const uint32_t end = rhIOI_proposalLength(reply) + IOBUF_RECORDS_OFFSET;
            for (const uint8_t* r = lshi + le_get32(lshi + 4); r < reply + end; r += le_get32(r + 4))
                if (std::string(reinterpret_cast<const char*>(r), 4) == "LSRI") {
                    units.push_back(le_get16(r + 16));
                    devices += le_get16(r + 82);
                }
        }
        op_freeMem(reply);
        int32_t count = 0;
        char text[RH_PROMPT_TEXT_SIZE] = "";
        EXPECT_EQ(hiCUNumberCount("1000", "", &count), 0);
        if (count > 0 && hiNextCUNumber(text) == 0)
            freeNumber = text;
        for (int32_t k = 1; k < count; ++k)
            hiNextCUNumber(text);
        rhIOI_termnubo();
        uow_backout();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(discovered, 1u);
    EXPECT_EQ(subsystems, 2u);
    // The unit numbered as one the UPKO has is proposed under a free one.
    EXPECT_EQ(units, (std::vector<uint32_t>{0xE000, 0x1002}));
    EXPECT_EQ(devices, 128u);
    EXPECT_EQ(freeNumber, "1002");
}

} // namespace
} // namespace nuboloop
