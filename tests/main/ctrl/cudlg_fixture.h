// The controller dialogs against the HOM server stand-in in-process, with
// controller types of their own read from a description file: "6639-A" has
// two, "6639" one, "7000" three segments and "8000" two.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "descfolder_fixture.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hcuupd.h"
#include "di/pdfparse.h"
#include "di/subsystp.h"
#include "hi/himsg.h"
#include "hi/rhhrb.h"
#include "homwire.h"
#include "hostdlg_fixture.h"
#include "main/ctrl/cudialogs.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "plat/kernel.h"

namespace maintest {

constexpr uint32_t HRB_CU_OBJECT = 13;

constexpr char kDescriptions[] = R"(SUBSYSTEM = "Box 6639-A one"
  UNITTYPE = "6639-A"
  CLASS = "DASD"
  CONTROLLER
    SEGMENT
      CUINTS = (A, B)
      DEVINTS = (0)
SUBSYSTEM = "Box 6639-A two"
  UNITTYPE = "6639-A"
  CLASS = "DASD"
  CONTROLLER
    SEGMENT
      CUINTS = (A, B)
      DEVINTS = (0)
SUBSYSTEM = "Box 6639"
  UNITTYPE = "6639"
  CLASS = "DASD"
  CONTROLLER
    SEGMENT
      CUINTS = (A, B)
      DEVINTS = (0)
SUBSYSTEM = "Triple 7000"
  UNITTYPE = "7000"
  CLASS = "DASD"
  CONTROLLER
    ALLOW (1, 2) SEGMENTS
    DEFAULT 2 SEGMENTS
    SEGMENT = S0
      CUINTS = (A, B)
      DEVINTS = (0)
    SEGMENT = S1
      CUINTS = (C, D)
      DEVINTS = (1)
SUBSYSTEM = "Pair 8000"
  UNITTYPE = "8000"
  CLASS = "DASD"
  CONTROLLER
    ALLOW (2) SEGMENTS
    DEFAULT 2 SEGMENTS
    SEGMENT = T1
      CUINTS = (A, B)
      DEVINTS = (0)
    SEGMENT = T0
      CUINTS = (C, D)
      DEVINTS = (1)
)";

class CuDialogTest : public DescriptionFolderTest {
protected:
    CuDialogTest() : DescriptionFolderTest("CPDFA", kDescriptions, &pdfparse_loadControllerPDFsFrom) {}
    void loaded() override
    {
        // The description files allow two segments a controller; the type
        // tables hold more, as "7000" gets a third like its second.
        tagSUBSYSTYPE* triple = type("Triple 7000");
        triple->aCtrls[0].lCount = triple->aCtrls[0].lDefault = 3;
        triple->aSegs[2] = triple->aSegs[1];
    }

    static tagSUBSYSTYPE* type(const char* name)
    {
        tagSUBSYSTYPE* found = subsystp_find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A controller of the type with its first control unit, made through
    // the host and committed.
    tagHCU* controller(uint32_t number, const char* typeName, const char* unitType, const char* label,
                       const char* model = "")
    {
        uow_start(__FILE_NAME__, __LINE__);
        tagHCU* made = HCu_addToSubsystem(nullptr, nullptr, nullptr, nullptr, type(typeName), number, -1, unitType,
                                          model, "SER1", "first", label, "", window());
        EXPECT_NE(made, nullptr) << label;
        EXPECT_TRUE(uow_end("setup"));
        ready();
        return made;
    }
    // A further control unit in the segment of a controller.
    tagHCU* addTo(tagSEGMENT* segment, uint32_t number, const char* unitType = "6639")
    {
        uow_start(__FILE_NAME__, __LINE__);
        tagHCU* made = HCu_addToSegment(segment, number, 255, 'N', unitType, "", "more", window());
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(uow_end("setup"));
        ready();
        return made;
    }
    static tagSEGMENT* segmentOf(const tagCONTROLLER* controller, int32_t s)
    {
        return reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, s));
    }
};

} // namespace maintest
