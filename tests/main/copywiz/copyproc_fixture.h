// The processor copy wizard's tests against the HOM server stand-in
// in-process: processor P1 (6497-E10, one channel subsystem, at most 15
// partitions) with partitions LP1 (1) and LP2 (2) and CHPIDs 40 and 41,
// both in LP1's access list; XMP processor X1 (2964-N30, at most four
// channel subsystems, two more subchannel sets and 60 partitions) with
// channel subsystems 0 and 1, partitions LX1 (1) and LX2 (2) and CHPID 10
// in channel subsystem 1. Both are the current views of their machines.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "di/bind.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hifind.h"
#include "hi/hiprompt.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/procsupport.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hostdlg_fixture.h"
#include "main/copywiz/copyprocwiz.h"
#include "objs/lebytes.h"
#include "objs/oclcpp.h"
#include "rh_builder_fixture.h"
#include "support/host_model.h"
#include "support/upko_builder.h"
#include "unit_log.h"

namespace maintest {

class CopyProcFixture : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        hiProcTypeModel_discard();
        di_Init(plat_moduleHandle(nullptr), window());
        uow_startNull(__FILE_NAME__, __LINE__);
        p1 = proc("P1", false, "6497", "E10");
        lp1 = model.part(p1, "LP1", 0, 1);
        lp2 = model.part(p1, "LP2", 0, 2);
        for (uint32_t number : {0x40u, 0x41u}) {
            tagHCHPID* chpid = model.chpid(p1, number, 0);
            HChpid_bindToMachine(chpid, HProc_machine(p1), false);
            model.chpidPart(chpid, lp1, 2);
        }
        x1 = proc("X1", true, "2964", "N30");
        for (uint32_t css : {0u, 1u})
            HCS_bindToNewPCS(model.cs(x1, css));
        model.part(x1, "LX2", 1, 2);
        tagHPART* lx1 = model.part(x1, "LX1", 1, 1);
        tagHCHPID* x10 = model.chpid(x1, 0x10, 1);
        HChpid_bindToMachine(x10, HProc_machine(x1), false);
        model.chpidPart(x10, lx1, 2);
        uow_end("");
        kwbtest::UpkoBuilder(host().server().store(), kUpko)
            .processor("P1")
            .partition("P1", 0, "LP1", 1)
            .partition("P1", 0, "LP2", 2)
            .chpid("P1", 0, 0x40)
            .chpid("P1", 0, 0x41)
            .processor("X1")
            .css("X1", 0)
            .css("X1", 1)
            .partition("X1", 1, "LX1", 1)
            .partition("X1", 1, "LX2", 2)
            .chpid("X1", 1, 0x10);
        limits("6497", "E10", {1, 0, 15});
        limits("2964", "N30", {4, 2, 60});
        ready();
    }
    void TearDown() override
    {
        dropUnits();
        hiProcTypeModel_discard();
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    struct Limits {
        uint8_t channelSubsystems;
        uint8_t extraSets;
        int32_t partitions;
    };
    // The host's support level "L1" (or `level`) of the type-model with these limits
    // and 65280 devices in each subchannel set.
    void limits(const char* type, const char* model_, const Limits& l, const char* level = kLevel)
    {
        HomRecord r = kwbtest::builderRecord("PRQ ", RH_PRQ_SIZE);
        kwbtest::builderText(r, 8, type);
        kwbtest::builderText(r, 16, model_);
        kwbtest::builderText(r, 24, level, 64);
        kwbtest::builderText(r, 88, "EC1");
        r[166] = l.channelSubsystems;
        r[167] = l.extraSets;
        le_put32(r.data() + 152, static_cast<uint32_t>(l.partitions));
        for (uint32_t set = 0; set < 4; ++set)
            le_put32(r.data() + 808 + 12 * set, 65280);
        host().server().openUpko()->families["PRQ "][std::string(type) + model_ + level] = r;
        hiProcSupport_discard();
    }
    // A change of the model after the set-up, in a unit of work of its own.
    void changeModel(const std::function<void()>& change)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        change();
        uow_end("");
        ready();
    }
    void ready()
    {
        dropUnits();
        hifind_resetLookupTables();
        host().server().clearLog();
        unitLog.mark();
    }
    tagHPROC* proc(const char* id, bool xmp, const char* type, const char* model_)
    {
        tagHPROC* p = model.proc(id, xmp);
        std::strcpy(p->szProcUnit, type);
        std::strcpy(p->szProcModel, model_);
        std::strcpy(p->szSupportLevel, kLevel);
        HProc_bindToMachine(p, machine_saveNew(MACHINE_STYLE_CORVELL, id));
        setCurrentView(p);
        return p;
    }
    // The template ids of the pages, in sheet order.
    static std::vector<int> pageIds(CopyProcessorWizard& wizard)
    {
        std::vector<int> ids;
        for (int i = 0; i < wizard.getPageCount(); ++i)
            ids.push_back(static_cast<CopyWizardPage*>(wizard.getPage(i))->getPageId());
        return ids;
    }
    // Next from the first page to the summary, the copy made.
    void walkToSummary(kwbtest::Dialog& sheet, int pages)
    {
        for (int i = 1; i < pages; ++i)
            sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // The "SMI " records the copies sent.
    std::vector<HomRecord> mappingRecords()
    {
        std::vector<HomRecord> records;
        for (const HomLoggedRequest& r : host().server().requests())
            for (const HomRecord& record : r.records)
                if (record.size() >= 4 && std::memcmp(record.data(), "SMI ", 4) == 0)
                    records.push_back(record);
        return records;
    }
    // The mapping record as the host reads it: its header with the UPKO's
    // name and the counts, each partition's names, each copied CHPID's
    // number, target, switches, ports, CSS, flag and mask.
    static HomRecord expectedMapping(const std::vector<std::pair<std::string, std::string>>& parts,
                                     const std::vector<std::vector<uint8_t>>& chpids)
    {
        const uint32_t size = static_cast<uint32_t>(104 + 16 * parts.size() + 9 * chpids.size());
        HomRecord r(size, 0);
        std::memcpy(r.data(), "SMI ", 4);
        le_put32(r.data() + 4, size);
        // The configuration names no UPKO: the name's field stays zero.
        r[68] = r[69] = 'N';
        r[70] = chpids.empty() ? 'Y' : 'N';
        le_put32(r.data() + 92, static_cast<uint32_t>(chpids.size()));
        le_put32(r.data() + 96, static_cast<uint32_t>(parts.size()));
        size_t at = 104;
        for (const auto& [source, target] : parts) {
            std::string names = source;
            names.resize(8, ' ');
            std::string second = target;
            second.resize(8, ' ');
            names += second;
            std::memcpy(r.data() + at, names.data(), 16);
            at += 16;
        }
        for (const std::vector<uint8_t>& entry : chpids) {
            std::memcpy(r.data() + at, entry.data(), 9);
            at += 9;
        }
        return r;
    }
    size_t copies() { return sent(HRB_COPY); }
    static std::vector<tagHPART*> listOf(tagHPROC* proc)
    {
        OclTemplate<tagHPART> parts(16);
        HProc_HPartSet(proc, parts.getOclRef());
        return parts.toVector();
    }

    static constexpr char kLevel[] = "L1";
    kwbtest::HostModel model;
    UnitLog unitLog;
    tagHPROC* p1 = nullptr;
    tagHPROC* x1 = nullptr;
    tagHPART* lp1 = nullptr;
    tagHPART* lp2 = nullptr;
};

} // namespace maintest
