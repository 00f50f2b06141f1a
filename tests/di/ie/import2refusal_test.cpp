// Every record an applier refuses leaves the store as it was before that
// record, whatever table it belongs to.
#include "di/import2.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "di/switch.h"
#include "import_fixture.h"

namespace {

class RefusedRecords : public kwbtest::ImportTablesTest {
protected:
    // P1 with partition LP01 and CHPID 10, switch 0A with an uninstalled
    // port 1F, crossbar X1 with all its configurations in use.
    void SetUp() override
    {
        ImportTablesTest::SetUp();
        tagHPROC* p1 = host.proc("P1");
        machine(MACHINE_STYLE_CORVELL, {p1});
        HPart_bindToNewLpar(host.part(p1, "LP01", 0, 1), p1->lpView);
        path(host.chpid(p1, 0x10, 0));
        tagDIR* dir = director(0x0A, {0x1F});
        socketOf(dir, 0x1F)->lpHPort->eInstalled = 'N';
        tagSWITCH* x = switch_saveNew(2, 2);
        std::strcpy(x->szName, "X1");
        while (x->lConfigCount < SWITCH_MAX_CONFIGS)
            switch_addConfig(x, ("C" + std::to_string(x->lConfigCount)).c_str());
    }
};

TEST_F(RefusedRecords, LeaveTheStoreAsItWas)
{
    struct Case {
        int32_t table;
        const char* key;
        Fields fields;
        std::function<void()> apply;
        const char* message;
    };
    const auto generic = [](int32_t table) { return [table] { import_applyTable(table); }; };
    const Case cases[] = {
        {IETABLE_PROCESSOR,
         "P9",
         {{"Short name", "AB"}},
         [] { import_applyProcTable(nullptr); },
         "Processor 'P9' does not exist in the UPKO."},
        {IETABLE_PARTITION,
         "P1.LP09",
         {{"User field 1", "x"}},
         generic(IETABLE_PARTITION),
         "Partition 'P1.LP09' does not exist in the UPKO."},
        {IETABLE_CHPID,
         "P1.11",
         {{"Interface type", "Parallel"}},
         [] { import_applyChpidTable(); },
         "CHPID 'P1.11' does not exist in the UPKO."},
        {IETABLE_SWITCH,
         "0B",
         {{"User field 1", "x"}},
         generic(IETABLE_SWITCH),
         "Switch '0B' does not exist in the UPKO."},
        {IETABLE_PORT,
         "0A.1E",
         {{"Interface type", "LASER"}},
         generic(IETABLE_PORT),
         "Port '0A.1E' does not exist in the UPKO."},
        {IETABLE_PORT, "0A.1F", {{"Interface type", "LASER"}}, generic(IETABLE_PORT), "Port '0A.1F' is not installed."},
        {IETABLE_XBARCFG,
         "X9.C1",
         {{"Row 1 Channel Int.", "1"}},
         [] { import_applyXbarcfgTable(); },
         "The crossbar switch for 'X9.C1' does not exist."},
        {IETABLE_XBARCFG,
         "X1.",
         {{"Row 1 Channel Int.", "1"}},
         [] { import_applyXbarcfgTable(); },
         "No crossbar configuration name is specified."},
        {IETABLE_XBARCFG,
         "X1.C16",
         {{"Row 1 Channel Int.", "1"}},
         [] { import_applyXbarcfgTable(); },
         "15 named configurations are supported.  They are all in use."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ieProgress_end();
        ImportTerm();
        ImportInit();
        ieProgress_start("Processing records", 10);
        add(c.table, c.key, 5, c.fields);
        loaded();
        expectUnchanged(c.apply);
        EXPECT_EQ(messages(), std::vector<std::string>{std::string("Record not processed. ") + c.message});
    }
}

} // namespace
