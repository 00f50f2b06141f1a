// New host CUs placed by serial in one pass on the large installation go
// where placing each alone puts them, outside any pass, by a walk of every
// controller: the first controller of the serial in store order, a new
// subsystem for a serial no controller has, and that subsystem's controller
// for the next CU of the same serial; the new controllers' names the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "di/find.h"
#include "di/hcuplace.h"
#include "di/hcuserial.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "phys_model.h"
#include "support/large_install.h"

namespace {

class PlaceBySerial : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        subsystp_createDefault();
        stringtp_createDefault();
        kwbtest::buildLargeInstallation(host, 1);
        for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER))
            controllers_.push_back(reinterpret_cast<tagCONTROLLER*>(record));
        // Every controller a serial of its own, but each fifth shares the
        // one of the controller before it.
        for (size_t c = 0; c < controllers_.size(); ++c)
            std::snprintf(controllers_[c]->szSerial, sizeof controllers_[c]->szSerial, "L%05u",
                          static_cast<unsigned>(c % 5 == 4 ? c - 1 : c) % 100000U);
        for (uint32_t i = 0; i < 192; ++i) {
            tagHCU* cu = host.cu(0x20000 + i, "3990");
            if (i % 3 == 2)
                // A serial no controller has, each of them twice.
                std::snprintf(cu->szCuSerial, sizeof cu->szCuSerial, "N%05u", i / 6);
            else
                std::snprintf(cu->szCuSerial, sizeof cu->szCuSerial, "%.10s",
                              controllers_[(i * 7919) % controllers_.size()]->szSerial);
            cus_.add(cu);
        }
    }

    // Where each CU went: its controller's name and place in the store,
    // and its segment's name; the placing backed out.
    template <typename Place> std::vector<std::string> placed(Place place)
    {
        undo_moveInProgressToMenu();
        undo_freeMenu();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        place();
        std::vector<std::string> where;
        for (int32_t i = 0; i < cus_.size(); ++i) {
            tagHCU* cu = cus_.at(i);
            const tagCONTROLLER* controller = HCu_findController(cu);
            if (controller == nullptr || cu->lpCtrlunit->lpCtrlunitSegment == nullptr) {
                where.push_back("unplaced");
                continue;
            }
            where.push_back(std::string(controller->szName) + " at " +
                            std::to_string(op_slotPosition(&controller->hdr)) + " segment " +
                            cu->lpCtrlunit->lpCtrlunitSegment->szName);
        }
        undo_redoInProgressPrivate();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        return where;
    }

    std::vector<tagCONTROLLER*> controllers_;
    OclTemplate<tagHCU> cus_{256};
};

TEST_F(PlaceBySerial, APassPutsEveryCuWhereItsOwnPlacingWouldPutIt)
{
    const std::vector<std::string> alone = placed([&] {
        for (int32_t i = 0; i < cus_.size(); ++i)
            resync_placeHCu(cus_.at(i));
    });
    const std::vector<std::string> inPass = placed([&] { resync_placeHCus(cus_.getOcl(), false, 0); });
    ASSERT_EQ(inPass.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(inPass[i], alone[i]) << "CU " << i;
        if (i % 3 == 2) {
            if (i % 6 == 5) {
                EXPECT_EQ(inPass[i], inPass[i - 3]) << "CU " << i << " joins the controller of its serial's first";
            }
            continue;
        }
        // A shared serial's CU goes to the first of its controllers.
        size_t c = (i * 7919) % controllers_.size();
        c -= c % 5 == 4 ? 1 : 0;
        const std::string owner = std::string(controllers_[c]->szName) + " at " +
                                  std::to_string(op_slotPosition(&controllers_[c]->hdr)) + " segment ";
        EXPECT_EQ(inPass[i].compare(0, owner.size(), owner), 0) << inPass[i] << " for " << owner;
    }
}

} // namespace
