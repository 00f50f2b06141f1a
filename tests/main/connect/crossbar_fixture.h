// The crossbar switch dialogs' tests: the bundled sample read standalone,
// its XBAR01 at hand, and switches made for a case outside any undoable
// unit.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <plat/text.h>

#include "di/newdel.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "objs/op.h"
#include "objs/records.h"
#include "support/sample_file.h"

namespace maintest {

class CrossbarSampleTest : public HostDialogTest {
protected:
    CrossbarSampleTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        uow_end("");
        dropUnits();
        for (tagHEADER* record : op_recordsOf(TYPE_SWITCH))
            if (std::string(reinterpret_cast<tagSWITCH*>(record)->szName) == "XBAR01")
                xbar = reinterpret_cast<tagSWITCH*>(record);
        ASSERT_NE(xbar, nullptr);
    }
    tagSWITCH* madeSwitch(const char* name, int32_t ports, int32_t links)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        tagSWITCH* crossbar = switch_saveNew(ports, links);
        lstrcpyn(crossbar->szName, name, sizeof crossbar->szName);
        uow_end("");
        dropUnits();
        return crossbar;
    }

    tagSWITCH* xbar = nullptr;
};

} // namespace maintest
