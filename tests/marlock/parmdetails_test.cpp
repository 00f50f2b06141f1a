// The help of a device parameter, in the program logged on to the host on
// loopback with the road's UPKO over the bundled sample: the host's
// definition of the tape device 0500 to HOLROAD carries a parameter with
// the name of its help panel, and the panel's text; the definitions of the
// tape devices to HOLROAD show the parameter's row, whose "?" shows that
// text. The model is given HOLROAD as a refresh brings it.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hi/hifind.h"
#include "hi/lhrec.h"
#include "hi/rhopsys.h"
#include "hi/rhtrans.h"
#include "main/devos.h"
#include "main/uow.h"
#include "objs/lebytes.h"
#include "objs/oclcpp.h"
#include "resync_program.h"
#include "support/host_model.h"

namespace parmdetails {
namespace {

constexpr char ROAD_UPKO[] = "ROAD.UPKO01";
constexpr char OPSYS[] = "HOLROAD";
constexpr uint32_t TAPE_DEVICE = 0x0500;
// A help panel's name of eight characters, each of which the help request
// carries, and its text.
constexpr char PANEL[] = "TAPEOFFL";
constexpr char PANEL_LINE[] = "OFFLINE: YES leaves the drive offline when the system starts";
// The text of the details windows.
constexpr int DETAILS_TEXT = 3011;

class ParameterDetailsProgram : public marlocktest::ResyncProgramTest {
protected:
    // 0500's definition to HOLROAD gets the parameter OFFLINE with the
    // panel; the host keeps the panel's text.
    void hostFacts()
    {
        HomStore store;
        std::string error;
        ASSERT_TRUE(store.load(storeFile(), error)) << error;
        HomUpko* upko = store.find(ROAD_UPKO);
        ASSERT_NE(upko, nullptr);
        HomRecord changed;
        for (const auto& [key, r] : upko->families["ODI "]) {
            auto odi = std::make_unique<LHODI>();
            rh2lh_ODI(r.data(), odi.get());
            if (static_cast<uint32_t>(odi->ulDevId) != TAPE_DEVICE << 16 || std::strcmp(odi->szOpsysId, OPSYS) != 0)
                continue;
            odi->ulEntryCount = 1;
            LHODIENTRY& e = odi->aEntries[0];
            std::strcpy(e.szParmName, "OFFLINE");
            std::strcpy(e.szParmValue, "No");
            e.eValueList = 'N';
            e.eRequired = 'N';
            e.eFeature = 'N';
            e.eYesNo = 'N';
            e.eUnchanged = 'Y';
            std::strcpy(e.szParmDescription, "Device is offline at IPL");
            std::strcpy(e.szHelpPanelId, PANEL);
            changed = kwbtest::UpkoBuilder::record("ODI ", RH_ODI_SIZE);
            lh2rh_ODI(odi.get(), changed.data());
            changed.resize(rhODILength(1));
            le_put32(changed.data() + 4, static_cast<uint32_t>(changed.size()));
        }
        ASSERT_FALSE(changed.empty()) << "kwbupko defines 0500 to " << OPSYS;
        ASSERT_TRUE(HomStore::put(*upko, changed.data(), static_cast<uint32_t>(changed.size()), error)) << error;
        ASSERT_TRUE(store.save(storeFile(), error)) << error;
        const std::string ini = root() + "/hom.ini";
        writeFile(ini, readFile(ini) + "[hom.help]\n" + PANEL + "=" + PANEL_LINE + "\n");
    }
    // HOLROAD, of type Hollo, as the refresh brings it.
    tagHOPSYS* holroad()
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHOPSYS* made = model_.opsys(OPSYS);
        made->ulType = 2;
        uow_end("");
        return made;
    }

    kwbtest::HostModel model_;
};

TEST_F(ParameterDetailsProgram, TheParametersHelpShowsThePanelItsDefinitionNames)
{
    openSampleOnline(ROAD_UPKO, [this] { hostFacts(); });
    user.whenIdle([&] {
        tagHOPSYS* opsys = holroad();
        OclTemplate<tagHDEV> devices(4);
        for (uint32_t number = TAPE_DEVICE; number < TAPE_DEVICE + 4; ++number) {
            tagHDEV* device = hiHDev_find(number << 16);
            ASSERT_NE(device, nullptr);
            devices.add(device);
        }
        OclTemplate<tagHOPSYS> opsyss(1);
        opsyss.add(opsys);
        int32_t changed = 0;
        devos_editDeviceOsDefinitions(state().mainWindow, devices.getOcl(), opsyss.getOcl(), &changed);
    });
    std::string parameter;
    user.answerDialog(DEVOS_PARAMETERS_DIALOG, [&](kwbtest::Dialog& d) {
        parameter = d.text(devos_gridId(0, DEVOS_NAME));
        picture("DEVICE_OSCONFIG-parameter");
        d.click(devos_gridId(0, DEVOS_HELP));
        d.cancel();
    });
    std::string details;
    user.answerDialog("PARAMETER_DETAILS", [&](kwbtest::Dialog& d) {
        details = d.text(DETAILS_TEXT);
        picture("PARAMETER_DETAILS");
        d.ok();
    });
    finishOnline(false);
    EXPECT_EQ(parameter, "OFFLINE");
    EXPECT_EQ(details, PANEL_LINE) << "the panel of all eight characters";
}

} // namespace
} // namespace parmdetails
