// The device filter on the bundled sample (processors PROCA with PRODA,
// TESTA and DEVA, PROCB with PRODB, TESTB, PRODC and TESTC; 3390 volumes
// and 3490 tape drives behind their control units), with what a test adds
// to it through the host model builder, online or standalone.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "di/distart.h"
#include "hi/hdev.h"
#include "hi/hilink.h"
#include "hi/hproc.h"
#include "hostdlg_fixture.h"
#include "main/dev/devfltr.h"
#include "main/dev/devparms.h"
#include "main/dev/devview.h"
#include "main/uow.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/vla.h"
#include "support/host_model.h"

namespace maintest {

class DevFilterTest : public HostDialogTest {
protected:
    explicit DevFilterTest(DialogConfig config = DialogConfig::standalone) : HostDialogTest(config) {}

    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        ASSERT_TRUE(openSample());
        devparms_forget();
        dropUnits();
        calllog_clear();
    }
    void TearDown() override
    {
        devparms_forget();
        dropUnits();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }

    // What the test adds to the sample, made outside any change.
    void build(const std::function<void(kwbtest::HostModel&)>& make)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        make(model);
        uow_end("");
        dropUnits();
    }

    static tagHPROC* processor(const char* id)
    {
        OclTemplate<tagHPROC> all(8);
        HProc_allSet(all.getOclRef());
        for (tagHPROC* p : all.toVector())
            if (std::strcmp(p->szProcId, id) == 0)
                return p;
        ADD_FAILURE() << "no processor " << id;
        return nullptr;
    }
    static tagHPART* partition(const char* proc, const char* name)
    {
        tagHPROC* p = processor(proc);
        for (int32_t i = 0; p != nullptr && i < vla_size(p->vlaHParts); ++i) {
            auto* part = reinterpret_cast<tagHPART*>(vla_get(p->vlaHParts, i));
            if (std::strcmp(part->szName, name) == 0)
                return part;
        }
        ADD_FAILURE() << "no partition " << proc << "-" << name;
        return nullptr;
    }
    static std::vector<tagHDEV*> sampleDevices(const char* type)
    {
        OclTemplate<tagHDEV> all(512);
        HDev_allSet(all.getOclRef());
        std::vector<tagHDEV*> found;
        for (tagHDEV* d : all.toVector())
            if (type == nullptr || std::strcmp(d->szDevUnit, type) == 0)
                found.push_back(d);
        return found;
    }

    // A filter in use as a list starts it, with the test's criteria.
    static DeviceFilter filterInUse(int32_t parameterMode = 0, int32_t osDefinitionMode = 0)
    {
        DeviceFilter f;
        devview_initAttributes(&f, parameterMode, osDefinitionMode);
        devfltr_setValue(&f, 1);
        return f;
    }
    template <size_t N> static void fill(char (&slot)[N], const char* text)
    {
        std::memset(slot, 0, N);
        std::strncpy(slot, text, N - 1);
    }
    // The devices of the list that pass one filtering pass.
    static std::vector<const tagHDEV*> passing(DeviceFilter& f, const std::vector<tagHDEV*>& devices)
    {
        std::vector<const tagHDEV*> passed;
        devfltr_revalidate(&f);
        for (const tagHDEV* d : devices)
            if (devfltr_matchesDevice(&f, d))
                passed.push_back(d);
        devfltr_free(&f);
        return passed;
    }

    kwbtest::HostModel model;
};

} // namespace maintest
