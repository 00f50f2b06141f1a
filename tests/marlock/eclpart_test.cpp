// The devices whose explicit candidate lists could take a new partition, in
// the program on a copy of the bundled sample: its first two devices are
// defined for PROCA and given lists that name PRODA, as a refresh would bring them; a
// new partition DEVA of PROCA's channel subsystem lists them, every row
// selected, none of them including DEVA yet.
#include "program_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "main/devcre1.h"
#include "main/listview.h"
#include "main/uow.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/vla.h"
#include "support/host_model.h"

namespace {

using marlocktest::ProgramTest;

class EclProgram : public ProgramTest {
protected:
    static tagHPART* partition(tagHPROC* proc, const char* name)
    {
        for (int32_t i = 0; i < vla_size(proc->vlaHParts); ++i) {
            auto* p = reinterpret_cast<tagHPART*>(vla_get(proc->vlaHParts, i));
            if (std::strcmp(p->szName, name) == 0)
                return p;
        }
        return nullptr;
    }

    kwbtest::HostModel model;
};

TEST_F(EclProgram, ANewPartitionListsTheDevicesWhoseListsNameAnotherPartitionOfItsProcessor)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    tagHPART* added = nullptr;
    int32_t ended = -1;
    user.whenIdle([&] {
        tagHPROC* proca = hiHProc_find("PROCA");
        ASSERT_NE(proca, nullptr);
        tagHPART* proda = partition(proca, "PRODA");
        ASSERT_NE(proda, nullptr);
        // The sample's first two devices, defined for PROCA and named in
        // their lists by PRODA.
        std::vector<tagHEADER*> devices = op_recordsOf(TYPE_HDEV);
        ASSERT_GE(devices.size(), 2u);
        uow_startNull(__FILE_NAME__, __LINE__);
        for (size_t i = 0; i < 2; ++i) {
            auto* device = reinterpret_cast<tagHDEV*>(devices[i]);
            model.devProc(device, proca, proda->ulCssId);
            EXPECT_EQ(HObjs_link(device, proda), 0);
        }
        added = model.part(proca, "DEVA", proda->ulCssId, 9);
        uow_end("");
        // Inside the unit of the partition's creation, as the partition dialog runs it.
        uow_start(__FILE_NAME__, __LINE__);
        ended = devcre1_runExplicitCandidateList(state().mainWindow, added);
        uow_backout();
    });
    user.answerDialog(DEVCRE1_ECL_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVLIST_IDC_ECL_TEXT),
                  "Select the I/O de&vice(s) that should be granted access to partition DEVA.");
        auto* list = dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(DEVLIST_IDC_LIST)));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getItemCount(), 2);
        EXPECT_EQ(list->getSelectionCount(), 2);
        picture("ECL_DEVICES");
        d.cancel();
    });
    user.whenIdle([&] { EXPECT_EQ(ended, 0) << "cancelled"; });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace
