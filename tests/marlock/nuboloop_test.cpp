// The discovery against the host on loopback: the program logged on with
// the road's UPKO open asks the stand-in, with the store and fabric that
// the road's host writes (kwbupko), to discover the new controller and
// propose it, asks the prompt list of free control-unit numbers and reads
// the discovery's policies and LP groups.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "hi/hiprompt.h"
#include "hi/rhdiscover.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhprompt.h"
#include "homstore.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "resync_program.h"

namespace nuboloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

// `field` is an offset within the HRB, which itself starts IOBUF_HRB_OFFSET bytes into the reply.
// The reply is dereferenced unchecked, so callers test it for null first.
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
    const std::string command = std::string(KWB_UPKO) + " " + storeFile() + " " + fabricFile();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The numbers in use are gathered from the store before the program runs, as a baseline for
    // judging the number proposed later. Each "CUI " record holds its number as four little-endian
    // bytes at offset 8.
    HomStore store;
    std::string error;
    ASSERT_TRUE(store.load(storeFile(), error)) << error;
    std::set<uint32_t> inUse;
    for (const auto& [key, cui] : store.find(ROAD_UPKO)->families["CUI "])
        inUse.insert(le_get32(cui.data() + 8));
    host_->config("store=" + storeFile() + "\nfabric=" + fabricFile() + "\n");

    const std::string sample = tempDir() + "/plan.kwb";
    writeFile(sample, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    user.whenIdle([&] { plat_userMenuCommand(state().mainWindow, IDM_FILE_OPEN); });
    user.answerFileDialog(kwbtest::FileAnswer::path(sample));
    // These outlive the idle step that fills them: the step runs inside run(), and the values are
    // checked once the program has ended.
    uint32_t discovered = 0, subsystems = 0, devices = 0;
    std::vector<uint32_t> units;
    std::string freeNumber, lpGroup;
    uint32_t keywords = 0;
    user.whenIdle([&] {
        uow_start(__FILE_NAME__, __LINE__);
        logOnWithTheUpkoOpen(ROAD_UPKO);
        uint8_t* reply = nullptr;
        EXPECT_EQ(rhIOI_discover(RH_DISCOVER_NEW, 0, &reply), 0u) << host_->homLog();
        if (reply != nullptr)
            discovered = replyField(reply, HRB_DATA_NR);
        op_freeMem(reply);
        // Reset after the free, so that a call that sets no reply leaves null for the check below
        // instead of the freed buffer.
        reply = nullptr;
        EXPECT_EQ(rhIOI_propose(1, 0, &reply), 0u) << host_->homLog();
        if (reply != nullptr) {
            const uint8_t* lshi = reply + IOBUF_RECORDS_OFFSET;
            subsystems = le_get32(lshi + 12);
            const uint32_t end = rhIOI_proposalLength(reply) + IOBUF_RECORDS_OFFSET;
            // The length at offset 4 of the leading record gives the first step, past that record;
            // each following record is then stepped over by its own length at the same offset.
            // Only LSRI records count, each adding one unit number and its device count.
            for (const uint8_t* r = lshi + le_get32(lshi + 4); r < reply + end; r += le_get32(r + 4))
                if (std::string(reinterpret_cast<const char*>(r), 4) == "LSRI") {
                    units.push_back(le_get16(r + 16));
                    devices += le_get16(r + 82);
                }
        }
        op_freeMem(reply);
        int32_t count = 0;
        char text[RH_PROMPT_TEXT_SIZE] = "";
        EXPECT_EQ(hiCUNumberCount("E001", "", &count), 0);
        if (count > 0 && hiNextCUNumber(text) == 0)
            freeNumber = text;
        // The first number was already taken above, so the loop starts at 1 and fetches the
        // remaining count - 1. The text buffer is overwritten each time, which is why freeNumber
        // was copied before.
        for (int32_t k = 1; k < count; ++k)
            hiNextCUNumber(text);
        rhIOI_termnubo();
        // The policies and the groups they name.
        reply = nullptr;
        EXPECT_EQ(rhIOI_allnltprf(2, &reply), 0u) << host_->homLog();
        if (reply != nullptr)
            keywords = replyField(reply, HRB_DATA_NR);
        op_freeMem(reply);
        reply = nullptr;
        EXPECT_EQ(rhIOI_allGroups(&reply, HRB_LPGROUP), 0u) << host_->homLog();
        // The name is a fixed field of eight bytes without a terminator to rely on, hence the
        // explicit length; "SCLGROUP" fills it exactly, so no padding shows in the comparison.
        if (reply != nullptr && replyField(reply, HRB_DATA_NR) > 0)
            lpGroup = std::string(reinterpret_cast<const char*>(reply + IOBUF_RECORDS_OFFSET + 8), 8);
        op_freeMem(reply);
        // Ends the unit of work begun at the top of this step by backing it out rather than
        // keeping it.
        uow_backout();
    });
    closeAndConfirm();
    int exitCode = -1;
    EXPECT_EQ(kwbtest::fatalEndOf([&] { exitCode = run(); }), 0) << objs_lastInternalFailure();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(discovered, 1u);
    EXPECT_EQ(subsystems, 2u);
    // Must stop the test on a mismatch, since both elements are indexed below.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0], 0xE000u);
    // The unit numbered as one the UPKO has is proposed under a free one.
    EXPECT_EQ(inUse.count(units[1]), 0u);
    // The sum over both subsystems: 64 + 64.
    EXPECT_EQ(devices, 128u);
    EXPECT_EQ(freeNumber, "E001");
    EXPECT_EQ(keywords, 9u);
    EXPECT_EQ(lpGroup, "SCLGROUP");
}

} // namespace
} // namespace nuboloop
