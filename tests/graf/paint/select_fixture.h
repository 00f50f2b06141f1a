// Selection tests: the route model of the data interface's tests (a
// processor on a shown machine, a target controller whose first segment
// holds the host CU, directors and crossbar cascades) with the base library
// started, select cables on, and the selection and its marks emptied after
// each test.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "../di/route_fixture.h"
#include "di/distart.h"
#include "di/diview.h"
#include "graf/dgmfield.h"
#include "graf/graf.h"
#include "graf/select.h"
#include "graf/selmarks.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "support/objs_start.h"

namespace kwbtest {

class SelectTest : public RouteModel {
protected:
    static constexpr int32_t kVisiblePartitionsOnly = 1002;
    static constexpr uint32_t CHPID_CNC = 3;

    void SetUp() override
    {
        startObjs();
        RouteModel::SetUp();
        setGbSelectCables(1);
        setViewFlag(kVisiblePartitionsOnly, 0);
    }
    void TearDown() override
    {
        select_unMarkSelections();
        setCurSelection(nullptr);
        if (OCL selected = getOCLSelected())
            ocl_delWithNoLogging(selected);
        setOCLSelected(nullptr);
        getGszSelectionText()[0] = '\0';
        RouteModel::TearDown();
    }

    template <class T> static uint16_t marks(T* record) { return select_marks(reinterpret_cast<tagHEADER*>(record)); }
    template <class T> static tagHEADER* h(T* record) { return reinterpret_cast<tagHEADER*>(record); }
    static std::vector<tagHEADER*> selected()
    {
        std::vector<tagHEADER*> members;
        if (OCL set = getOCLSelected())
            for (int32_t i = 0; i < ocl_size(set); ++i)
                members.push_back(reinterpret_cast<tagHEADER*>(ocl_at(set, i)));
        return members;
    }
    // Controllers of one segment whose control unit is a coupling-facility
    // one, respectively a CTC one.
    tagCONTROLLER* cfContainer()
    {
        tagCONTROLLER* c = controller(subsystem(), 1);
        boundCu(segment(c, 0))->eCFFlag = 'Y';
        return c;
    }
    tagCONTROLLER* sctcContainer()
    {
        tagCONTROLLER* c = controller(subsystem(), 1);
        boundCu(segment(c, 0), "SCTC");
        return c;
    }
    // The layout marks the controllers it includes in the diagram.
    static void include(tagCONTROLLER* controller) { controller->place.wMarks |= 0x2000; }

    // Every marks word of the records the marking may reach.
    static std::map<const tagHEADER*, uint16_t> allMarks()
    {
        static constexpr OBJTYPEID kTypes[] = {
            TYPE_CA,     TYPE_CONNECTOR, TYPE_CONTROLLER, TYPE_CUINT,  TYPE_DA,   TYPE_DEVINT,
            TYPE_DIR,    TYPE_DIRLINK,   TYPE_DIRPORT,    TYPE_DIRSOC, TYPE_HOS,  TYPE_HOSINT,
            TYPE_LINK,   TYPE_LPAR,      TYPE_MACHINE,    TYPE_PATH,   TYPE_PORT, TYPE_SEGMENT,
            TYPE_SWITCH, TYPE_UNIT,      TYPE_CABINET,    TYPE_PANEL};
        std::map<const tagHEADER*, uint16_t> words;
        for (OBJTYPEID type : kTypes)
            for (tagHEADER* record : op_recordsOf(type))
                words[record] = dgm_place(record)->wMarks;
        return words;
    }
};

} // namespace kwbtest
