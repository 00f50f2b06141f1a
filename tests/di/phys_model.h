// Builds the physical side of a host model for tests: machines in either
// style bound to processors, paths bound to CHPIDs, controllers whose
// segments hold control units bound to host CUs, strings whose devices are
// bound to host devices. Every binding goes through the binders the
// program uses.
#pragma once

#include <cstring>

#include "di/bind.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hi/hitable.h"
#include "phys_fixture.h"
#include "support/host_model.h"

namespace kwbtest {

class PhysModelTest : public PhysTest {
protected:
    void SetUp() override
    {
        PhysTest::SetUp();
        hitable_destroy();
        hifind_resetLookupTables();
        chpidTypeSet_createBuiltIn();
    }
    void TearDown() override
    {
        hitable_destroy();
        hifind_resetLookupTables();
        PhysTest::TearDown();
    }

    // A machine of the style with each processor bound to it.
    static tagMACHINE* machine(uint16_t style, std::initializer_list<tagHPROC*> procs = {})
    {
        tagMACHINE* m = machine_saveNew(style, "M");
        for (tagHPROC* p : procs)
            HProc_bindToMachine(p, m);
        return m;
    }
    // The CHPID on the path of its view's number (made when missing).
    static tagPATH* path(tagHCHPID* chpid, bool unnumbered = false)
    {
        HChpid_bindToMachine(chpid, HChpid_machine(chpid), unnumbered);
        return chpid->lpPath;
    }
    static tagSUBSYSTEM* subsystem(const char* unitType = "3990", int32_t comGroup = 0)
    {
        return subsystem_saveNew(subsystemType(unitType, comGroup));
    }
    // A controller of `segments` segments, each with one adapter of one CU
    // interface and one device adapter of one device interface.
    static tagCONTROLLER* controller(tagSUBSYSTEM* sub, int segments = 1)
    {
        tagCONTROLLER* c = controller_createInSubsystem(sub, "C", "S");
        for (int s = 0; s < segments; ++s) {
            tagSEGMENT* segment = segment_createInController(c, "SEG");
            cuInt_addToCA(CA_addToSegment(segment, "CA"), "A", 0, 2);
            devInt_addToDA(DA_addToSegment(segment, "DA"), "D");
        }
        return c;
    }
    static tagSEGMENT* segment(const tagCONTROLLER* c, int index)
    {
        return reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, index));
    }
    template <class T> static T* first(const tagVLA* array) { return reinterpret_cast<T*>(vla_get(array, 0)); }
    static tagCUINT* cuInt(const tagSEGMENT* s) { return first<tagCUINT>(first<tagCA>(s->vlaCAs)->vlaCuInts); }
    static tagDEVINT* devInt(const tagSEGMENT* s) { return first<tagDEVINT>(first<tagDA>(s->vlaDAs)->vlaDevInts); }
    // A string of one unit whose devices are bound to the host devices; its
    // one string interface paired with devInt when that is given.
    static tagHOS* string(std::initializer_list<tagHDEV*> devices, tagDEVINT* pairedWith = nullptr)
    {
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        tagHOSINT* hosInt = hosInt_addToHos(hos, "H");
        if (pairedWith != nullptr)
            hosInt_joinToDevInt(hosInt, pairedWith, nullptr);
        tagUNIT* unit = unit_addToHos(hos, "U");
        for (tagHDEV* d : devices)
            HDev_bindToDevice(d, device_createInUnit(unit));
        return hos;
    }

    HostModel host;
};

} // namespace kwbtest
