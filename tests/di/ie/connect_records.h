// The connection engine's fixture: a plant of every kind a CONNECT side
// may name, CONNECT records at their lines, and a run over them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/impconn.h"
#include "di/machine.h"
#include "di/panel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "import_fixture.h"

namespace kwbtest {

// A plant of every kind a CONNECT side may name, filed in the key index:
// a patch panel, a serial and two parallel control-unit interfaces, a
// director with its CUP port and its internal controller and string, a
// P->S converter and a crossbar.
class ConnectRecordsTest : public ImportTablesTest {
protected:
    void SetUp() override
    {
        ImportTablesTest::SetUp();
        proc_ = nullptr;
        chpidKeys_.clear();
        tagCABINET* cabinet = cabinet_create("CAB1", "", "", "", 1);
        panel = cabinet_addPanel(cabinet, "A", 2, 2, CABINET_BUILTIN_FORMATS[1], "", true);
        serial = cuInt(segment(labelled("CS"), 0));
        // A fresh plant each time, also when a case starts over (again()).
        parallel.clear();
        for (const char* label : {"CU1", "CU2", "CU3"})
            parallel.push_back(
                cuInt_addToCA(CA_addToSegment(segment(labelled(label), 0), "CA2"), "P", 0, INTTYPE_PARALLEL));
        tagHOS* internalString = nullptr;
        tagSUBSYSTYPE* cupType = subsystp_saveNew();
        std::strcpy(cupType->szName, "CUP");
        std::strcpy(cupType->szUnitType, "9032");
        cupType->lRank = 1;
        kwbtest::SubsysTypeBuilder(cupType).controller("C0").segment("S").ca("A").cuInt("").da("D").devInt("");
        dir = cupDirector(cupType, stringtp_createDefault(), "CUP0A", &internal, &internalString);
        std::strcpy(internalString->szName, "CUPSTR");
        internalSi = first<tagHOSINT>(internalString->vlaHosInts);
        socketOf(dir, 0x1E)->lpHPort->eInstalled = 'Y';
        socketOf(director(0x0B, {0x10}), 0x10)->lpHPort->eInstalled = 'N';
        // A director whose CUP port has a host port of its own.
        tagDIRSOC* cup = socketOf(director(0x0C, {0xFE}), 0xFE);
        cup->wFlags |= DIRSOC_CUP;
        cup->lpHPort->eInstalled = 'Y';
        converter = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
        std::strcpy(converter->szName, "P->S #1");
        crossbar = switch_saveNew(4, 3);
        std::strcpy(crossbar->szName, "X1");
        cable_saveNew("C1", CABLE_MM_JUMPER, "");
        cable_saveNew("C7", CABLE_GRAY_FULL, "");
        cable_saveNew("C8", CABLE_GRAY_FULL, "");
        cable_saveNew("C8", CABLE_GRAY_FULL, "");
    }
    void TearDown() override
    {
        DisconnectList::destroyInstance();
        ImportTablesTest::TearDown();
    }
    static tagCONTROLLER* labelled(const char* label)
    {
        tagCONTROLLER* c = controller(subsystem(), 1);
        std::strcpy(c->szName, label);
        return c;
    }
    // Every table a side may name filed, as the earlier steps leave them.
    static void fileSides()
    {
        for (int32_t table :
             {IETABLE_CONTROLLER, IETABLE_CUINT, IETABLE_CDI, IETABLE_CHPID, IETABLE_CONVERTER, IETABLE_PATCHPORT,
              IETABLE_PORT, IETABLE_STRING, IETABLE_SI, IETABLE_XBAR, IETABLE_XBARPORT, IETABLE_XCUI, IETABLE_CABLE})
            ieHashTbl_populate(table);
    }
    std::string patchportKey() const { return key(IETABLE_PATCHPORT, panel_getPatchport(panel, 0, 0)); }
    std::string cci(int index) const { return key(IETABLE_CUINT, parallel[static_cast<size_t>(index)]); }
    std::string link(int index) const { return key(IETABLE_XCUI, crossbar->lpLinks[index]); }

    // A CONNECT record at the line from the fields.
    static void connectRecord(int32_t line, const char* source, const char* target, Fields more = {})
    {
        more.emplace_back("Source", source);
        more.emplace_back("Target", target);
        add(IETABLE_CONNECT, "", line, more);
    }
    // Steps 1 to `steps` over the records, the run's edges left.
    static std::unique_ptr<ConnectionRun> run(int steps)
    {
        loaded();
        fileSides();
        auto r = std::make_unique<ConnectionRun>(tmgr_recordCount(IETABLE_CONNECT));
        r->buildEdges();
        using Step = void (ConnectionRun::*)();
        const Step later[] = {&ConnectionRun::rejectSharedCables, &ConnectionRun::matchConverters,
                              &ConnectionRun::disconnectSerial,   &ConnectionRun::connectSerial,
                              &ConnectionRun::connectParallel,    &ConnectionRun::cableEdges};
        for (int step = 2; step <= steps && step <= 7; ++step)
            ((*r).*later[step - 2])();
        return r;
    }
    // The whole CONNECT table applied, as the import driver applies it.
    static void applyAll()
    {
        loaded();
        fileSides();
        import_applyConnectTable();
    }
    // A parallel (block multiplexer) channel path of processor P1, made
    // with the processor and its machine on first use.
    tagPATH* parallelPath(uint32_t number)
    {
        if (proc_ == nullptr) {
            proc_ = host.proc("P1");
            machine(MACHINE_STYLE_CORVELL, {proc_});
        }
        tagHCHPID* chpid = host.chpid(proc_, number, 0, 1);
        tagPATH* p = path(chpid);
        p->lInterfaceType = INTTYPE_PARALLEL;
        chpidKeys_.emplace_back(p, key(IETABLE_CHPID, chpid));
        return p;
    }
    std::string chpidKey(const tagPATH* p) const
    {
        for (const auto& [made, text] : chpidKeys_)
            if (made == p)
                return text;
        return "<none>";
    }
    static std::vector<int32_t> edgeRecords(ConnectionRun& r)
    {
        std::vector<int32_t> records;
        for (int32_t i = 0; i < r.edges().count(); ++i)
            records.push_back(r.edges().at(i)->recordIndex);
        std::sort(records.begin(), records.end());
        return records;
    }

    tagPANEL* panel = nullptr;
    tagCUINT* serial = nullptr;
    std::vector<tagCUINT*> parallel;
    tagDIR* dir = nullptr;
    tagCONTROLLER* internal = nullptr;
    tagHOSINT* internalSi = nullptr;
    tagCONNECTOR* converter = nullptr;
    tagSWITCH* crossbar = nullptr;

private:
    tagHPROC* proc_ = nullptr;
    std::vector<std::pair<const tagPATH*, std::string>> chpidKeys_;
};

} // namespace kwbtest
