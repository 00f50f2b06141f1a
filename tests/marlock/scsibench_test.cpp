// The SCSI test bench in the program, with the developer's switch on,
// logged on to the host on loopback with the road's UPKO over the bundled
// sample, whose store the test gives a SCSI device: Utilities > Test HOM
// access to SCSI devices reads the device and logs it field by field, and
// the update opens the device's editor and its parameter's, both
// cancelled.
#include <cstring>
#include <string>

#include "homstore.h"
#include "main/cmdids.h"
#include "main/filmain.h"
#include "main/scsitest.h"
#include "objs/lebytes.h"
#include "resync_program.h"

namespace scsibenchloop {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";

// A device of one parameter with one value, as the host keeps it.
HomRecord tapeDevice()
{
    HomRecord r(80, ' ');
    std::memcpy(r.data(), "OII ", 4);
    std::memset(r.data() + 4, 0, 4);
    std::memcpy(r.data() + 8, "TAPE01", 6);
    std::memcpy(r.data() + 24, "A TAPE DRIVE", 12);
    std::memcpy(r.data() + 56, "SCSI", 4);
    std::memset(r.data() + 64, 0, 16);
    const size_t block = r.size();
    r.resize(block + 24, 0);
    std::memset(r.data() + block, ' ', 16);
    std::memcpy(r.data() + block, "LUN", 3);
    r[block + 16] = 1;
    r[block + 18] = 4;
    r[block + 22] = 1;
    const std::string value = "0001";
    const size_t at = r.size();
    r.resize(at + 3 + value.size(), 0);
    le_put16(&r[at], static_cast<uint16_t>(value.size()));
    std::memcpy(&r[at + 3], value.data(), value.size());
    le_put16(&r[block + 20], static_cast<uint16_t>(r.size() - block));
    le_put32(&r[4], static_cast<uint32_t>(r.size()));
    return r;
}

class ScsiBenchProgram : public marlocktest::ResyncProgramTest {};

TEST_F(ScsiBenchProgram, ASingleGetLogsTheStandInsDeviceAndTheEditorsOpen)
{
    setTraceSetting("EnableSCSIHomTestMenuItem", "1");
    openSampleOnline(ROAD_UPKO);
    HomStore store;
    std::string error;
    ASSERT_TRUE(store.load(storeFile(), error)) << error;
    ASSERT_NE(store.find(ROAD_UPKO), nullptr);
    const HomRecord device = tapeDevice();
    ASSERT_TRUE(HomStore::put(*store.find(ROAD_UPKO), device.data(), static_cast<uint32_t>(device.size()), error))
        << error;
    ASSERT_TRUE(store.save(storeFile(), error)) << error;
    std::string log;
    std::string parmName;
    user.whenIdle([&] {
        // The menu as it stands once logged on.
        main_setMenuItems();
        plat_userMenuCommand(state().mainWindow, IDM_UTIL_SCSI_HOM_TEST);
    });
    user.answerDialog(MACPROC_SCSI_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MACPROC_IDC_SCSI_NAME, "TAPE01");
        d.click(MACPROC_IDC_SCSI_START);
        log = d.text(MACPROC_IDC_SCSI_LOG);
        d.click(MACPROC_IDC_SCSI_UPDATE);
        d.click(MACPROC_IDC_SCSI_START);
        d.cancel();
    });
    user.answerDialog(MACPROC_SCSI_DEVICE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(MACPROC_IDC_SCSIDEV_COUNT), "1");
        d.select(MACPROC_IDC_SCSIDEV_PARMS, 0);
        d.click(MACPROC_IDC_SCSIDEV_UPDATE);
        d.cancel();
    });
    user.answerDialog(MACPROC_SCSI_PARM_DIALOG, [&](kwbtest::Dialog& d) {
        parmName = d.text(MACPROC_IDC_SCSIPARM_NAME);
        d.cancel();
    });
    finishOnline();
    for (const char* line : {"hi_LhoiiGetSCSIDevice(TAPE01, ) returned 0x0\r\n", "LHOIIDEVN  = \"TAPE01\"\r\n",
                             "LHOIIDESCR = \"A TAPE DRIVE\"\r\n", "number of parameters = 1\r\n",
                             "    LHOIDPNAME(0) = \"LUN\"\r\n", "    LHOIDVALUE(0,0) = \"0001\"\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    EXPECT_EQ(parmName, "LUN");
}

} // namespace
} // namespace scsibenchloop
