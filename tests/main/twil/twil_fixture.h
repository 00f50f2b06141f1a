// The remote-copy tests' fixture: a copy of the bundled sample read into a
// standalone store inside an open unit, which `ready` ends, and the sample's
// controllers, segments, interfaces, directors and host CUs by name and
// number.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/bind.h"
#include "di/conintf.h"
#include "di/cuint.h"
#include "di/dirchain.h"
#include "di/find.h"
#include "di/importconn.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "hi/hifind.h"
#include "hi/rhkey.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/host_model.h"
#include "support/sample_file.h"

namespace maintest {

inline tagCONTROLLER* sampleController(const char* name)
{
    struct Search {
        const char* name;
        tagCONTROLLER* found;
    } search{name, nullptr};
    op_forAllObjects(
        TYPE_CONTROLLER,
        [](tagHEADER* record, void* data) -> int32_t {
            auto* s = static_cast<Search*>(data);
            auto* c = reinterpret_cast<tagCONTROLLER*>(record);
            if (std::strcmp(c->szName, s->name) != 0)
                return 1;
            s->found = c;
            return 0;
        },
        &search);
    EXPECT_NE(search.found, nullptr) << name;
    return search.found;
}

template <class T> T* element(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

inline tagSEGMENT* sampleSegment(const char* controller, int32_t segment)
{
    return element<tagSEGMENT>(sampleController(controller)->vlaSegments, segment);
}

inline tagCUINT* sampleInterface(const char* controller, int32_t segment, int32_t index)
{
    const tagCA* ca = element<tagCA>(sampleSegment(controller, segment)->vlaCAs, 0);
    return element<tagCUINT>(ca->vlaCuInts, index);
}

inline tagDIR* sampleDirector(uint32_t number)
{
    for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
        auto* dir = reinterpret_cast<tagDIR*>(record);
        if (dir->lpHSwitch != nullptr && dir->lpHSwitch->ulSwitchNum == number)
            return dir;
    }
    ADD_FAILURE() << "no director " << std::hex << number;
    return nullptr;
}

inline tagHCU* sampleCu(uint32_t number)
{
    RHKey key;
    RHKey_cu(key, number);
    return reinterpret_cast<tagHCU*>(HFind(key));
}

// Every remote-copy link of the store.
inline std::vector<tagCUINTCU*> allLinks()
{
    std::vector<tagCUINTCU*> links;
    for (tagHEADER* record : op_recordsOf(TYPE_CUINTCU))
        links.push_back(reinterpret_cast<tagCUINTCU*>(record));
    return links;
}

inline std::string shortName(tagCUINT* cuInt)
{
    return ConnectionInterface(cuInt).getShortName();
}

class TwilTest : public HostDialogTest {
protected:
    TwilTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hifind_resetLookupTables();
        uow_startNull(__FILE_NAME__, __LINE__);
        ASSERT_TRUE(kwbtest::readSampleFile());
        // The sample's control units as the host describes them: the DASD
        // group indicator on those of the DASD controllers.
        for (tagHEADER* record : op_recordsOf(TYPE_HCU)) {
            auto* cu = reinterpret_cast<tagHCU*>(record);
            const tagCONTROLLER* controller = HCu_findController(cu);
            if (controller != nullptr && std::strncmp(controller->szName, "DASD", 4) == 0)
                cu->eDASDFlag = 'Y';
        }
    }
    void ready()
    {
        uow_end("");
        dropUnits();
    }
    void TearDown() override
    {
        dropUnits();
        hifind_resetLookupTables();
        // The director chains of this test's store, which a test may have
        // cabled, are not the next one's.
        dir_clearPortPortCache();
        HostDialogTest::TearDown();
    }
    // A link of the interface to the control unit with the link address.
    static tagCUINTCU* link(tagCUINT* from, tagHCU* sourceCu, tagHCU* to, int32_t address)
    {
        tagCUINTCU* l = cuIntCu_create(from, to->lpCtrlunit);
        cuIntCu_joinToSourceCu(l, sourceCu->lpCtrlunit);
        cuIntCu_setDLA(l, address);
        return l;
    }
};

} // namespace maintest
