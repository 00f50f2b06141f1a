// A processor maxed out through the data interface's wrapper, against the
// HOM server stand-in in-process: the channel subsystems and partitions the
// host adds get physical records of their own and the file is changed; the
// ones the model had keep theirs.
#include "di/hiwrap.h"

#include <gtest/gtest.h>

#include <memory>

#include "di/bind.h"
#include "di/dierror.h"
#include "di/view.h"
#include "hi/hifind.h"
#include "hi/lhcache.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "rh_builder_fixture.h"
#include "route_fixture.h"
#include "standin_host.h"

namespace {

// The partition number of a "PAI " record and its given flag.
constexpr uint32_t kPaiNumberGiven = 24, kPaiNumber = 28;

class MaxOutBinding : public kwbtest::RouteModel {
protected:
    void SetUp() override
    {
        RouteModel::SetUp();
        standIn_ = std::make_unique<kwbtest::StandInHost>();
        lh_initCaches();
        diClearHIErrorLog();
        setPositionDirty(0);
        setChanged(0);
    }
    void TearDown() override
    {
        setPositionDirty(0);
        setChanged(0);
        lh_termCaches();
        standIn_.reset();
        RouteModel::TearDown();
    }
    static HomRecord numberedPartition(const char* name, uint32_t number)
    {
        HomRecord r = kwbtest::partitionRecord("P2", 0, name);
        r[kPaiNumberGiven] = 'Y';
        le_put32(r.data() + kPaiNumber, number);
        return r;
    }

    std::unique_ptr<kwbtest::StandInHost> standIn_;
};

TEST_F(MaxOutBinding, WhatTheHostAddsGetsItsPhysicalRecordsAndChangesTheFile)
{
    tagHPROC* p = host.proc("P2", true);
    tagHCS* oldCss = host.cs(p, 0);
    tagHPART* oldPart = host.part(p, "OLD", 0, 1);
    machine(MACHINE_STYLE_CORVELL, {p});
    tagPCS* oldPcs = oldCss->lpPcs != nullptr ? oldCss->lpPcs : HCS_bindToNewPCS(oldCss);
    tagLPAR* oldLpar = oldPart->lpLpar != nullptr ? oldPart->lpLpar : HPart_bindToNewLpar(oldPart, HProc_view(p));
    standIn_->can(HRB_UPDATE, {kwbtest::processorRecord("P2"), numberedPartition("OLD", 1), numberedPartition("NEW", 2),
                               kwbtest::cssRecordOf("P2", 0), kwbtest::cssRecordOf("P2", 1)});

    EXPECT_TRUE(di_hiHProcMaxOut());
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
    tagHPART* newPart = hiHPart_find("P2", 0, "NEW", 2);
    ASSERT_NE(newPart, nullptr);
    EXPECT_NE(newPart->lpLpar, nullptr);
    tagHCS* newCss = nullptr;
    for (int32_t i = 0; i < vla_size(p->vlaHCSs); ++i)
        if (auto* css = reinterpret_cast<tagHCS*>(vla_get(p->vlaHCSs, i)); css->ulCssId == 1)
            newCss = css;
    ASSERT_NE(newCss, nullptr);
    EXPECT_NE(newCss->lpPcs, nullptr);
    EXPECT_EQ(oldCss->lpPcs, oldPcs);
    EXPECT_EQ(oldPart->lpLpar, oldLpar);
    EXPECT_EQ(getPositionDirty(), 1);
    EXPECT_EQ(getChanged(), 1);
}

} // namespace
