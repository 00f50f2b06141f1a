// Utilities > Prime the UPKO with "Sensed" data... in the program, logged on
// to the host on loopback with the road's UPKO over the bundled sample, with
// the sensed data a Sense brings: DASD07's CHPIDs report its serial, so that
// both its control units offer it, and device 1000 is sensed with a VOLSER
// other than the file's. The wizard lists them on its serial and
// VOLSER pages, the summary shows both sections, and Finish writes them to
// the UPKO.
#include <cstring>
#include <string>

#include <plat/prsht.h>

#include "di/hitext.h"
#include "hi/lhrec.h"
#include "hi/rhtrans.h"
#include "homstore.h"
#include "main/cmdids.h"
#include "main/host/priming.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "resync_program.h"

namespace primingonline {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
// What DASD07's CHPIDs report: the serial's last five characters are the
// controller's sensed serial.
constexpr char DASD07_IDENTIFIER[] = "002105800IBM13000000099999";
constexpr uint32_t SENSED_DEVICE = 0x1000;

class PrimingOnline : public marlocktest::ResyncProgramTest {
protected:
    // The sensed values, as Operations > Sense leaves them, in a unit of
    // their own.
    static void senseTheSample()
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        for (tagHEADER* h : op_recordsOf(TYPE_HCHPID)) {
            auto* chpid = reinterpret_cast<tagHCHPID*>(h);
            undo_save(&chpid->hdr);
            std::memset(chpid->abNodeDescriptor, 0, sizeof chpid->abNodeDescriptor);
            std::memcpy(chpid->abNodeDescriptor + 4, DASD07_IDENTIFIER, std::strlen(DASD07_IDENTIFIER));
        }
        for (tagHEADER* h : op_recordsOf(TYPE_HDEV)) {
            auto* device = reinterpret_cast<tagHDEV*>(h);
            if (device->ulDevId >> 16 != SENSED_DEVICE)
                continue;
            undo_save(&device->hdr);
            std::memset(device->abNodeDescriptor, 0, sizeof device->abNodeDescriptor);
            device->abNodeDescriptor[0] = 0xC0;
            std::memcpy(device->abNodeDescriptor + 4, "003390000IBM13000000001000", 26);
            // Its serial as the UPKO has it: a VOLSER candidate only.
            lstrcpyn(device->szSerial, HObj_getFormattedTextSensedSN(device), sizeof device->szSerial);
            std::strcpy(device->szVOLSER, "NEWVOL");
        }
        uow_end("");
    }
    std::string field(const char* type, uint32_t number)
    {
        HomStore store;
        std::string error;
        EXPECT_TRUE(store.load(storeFile(), error)) << error;
        HomUpko* upko = store.find(ROAD_UPKO);
        if (upko == nullptr)
            return "<no UPKO>";
        for (const auto& [key, record] : upko->families[type]) {
            if (std::strcmp(type, "CUI ") == 0) {
                LHCUI cu{};
                rh2lh_CUI(record.data(), &cu);
                if (static_cast<uint32_t>(cu.ulCuNumber) == number)
                    return cu.szSerial;
            } else {
                LHDVI dvi{};
                rh2lh_DVI(record.data(), &dvi);
                if (static_cast<uint32_t>(dvi.ulDevId) >> 16 == number)
                    return dvi.szVOLSER;
            }
        }
        return "<none>";
    }
};

TEST_F(PrimingOnline, TheSensedSerialsAndVolserAreListedSummedUpAndWrittenToTheUpko)
{
    openSampleOnline(ROAD_UPKO);
    std::string held;
    user.whenIdle([&] {
        senseTheSample();
        for (tagHEADER* h : op_recordsOf(TYPE_HDEV)) {
            const auto* device = reinterpret_cast<const tagHDEV*>(h);
            if (device->ulDevId >> 16 == SENSED_DEVICE && device->lpDevice != nullptr)
                held = device->lpDevice->szVOLSER;
        }
        user.command(state().mainWindow, IDM_UTIL_PRIME_WITH_SENSED_DATA);
    });
    size_t serials = 0, volsers = 0;
    std::string summary;
    user.answerDialog(PRIMING_INTRO_PAGE, [](kwbtest::Dialog& d) { d.click(ID_WIZNEXT); });
    user.answerDialog(PRIMING_SERIALS_PAGE, [&](kwbtest::Dialog& d) {
        serials = prime_serialCandidates().size();
        picture("12346");
        d.click(ID_WIZNEXT);
    });
    user.answerDialog(PRIMING_VOLSERS_PAGE, [&](kwbtest::Dialog& d) {
        volsers = prime_volserCandidates().size();
        picture("12347");
        d.click(ID_WIZNEXT);
    });
    user.answerDialog(PRIMING_SUMMARY_PAGE, [&](kwbtest::Dialog& d) {
        summary = d.text(PRIMING_IDC_SUMMARY);
        picture("12348");
        d.click(ID_WIZFINISH);
    });
    finishOnline();
    EXPECT_EQ(serials, 2u) << "DASD07's two control units";
    EXPECT_EQ(volsers, 1u);
    EXPECT_NE(summary.find("The serial numbers in the UPKO will be updated as follows:"), std::string::npos);
    EXPECT_NE(summary.find("The VOLSERs in the UPKO will be updated as follows:"), std::string::npos);
    EXPECT_NE(summary.find("99999"), std::string::npos) << summary;
    EXPECT_NE(summary.find("NEWVOL"), std::string::npos) << summary;
    EXPECT_FALSE(held.empty()) << "the file holds the device's VOLSER";
    // The UPKO as the next refresh reads it.
    for (uint32_t cu : {0x2000u, 0x2100u})
        EXPECT_EQ(field("CUI ", cu), "99999") << std::hex << cu;
    EXPECT_EQ(field("DVI ", SENSED_DEVICE), "NEWVOL");
}

} // namespace
} // namespace primingonline
