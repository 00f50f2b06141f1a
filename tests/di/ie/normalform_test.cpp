// Tables whose first export is not yet a fixed point: what the export
// writes (E1) is read back into the same model to something a second
// export writes otherwise (E2), and a third export after a second import
// (E3) writes E2 again. Each case lists exactly the messages of the export
// of E1 and of the first import.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "di/cabinet.h"
#include "di/cable.h"
#include "reimport_fixture.h"

namespace {

using Strings = std::vector<std::string>;

struct NormalCase {
    const char* what;
    int32_t table;
    std::function<void()> build;
    Strings exportMessages; // shown with E1
    Strings importMessages; // of the first import, after file and line
    std::string e1;         // the first record of E1
    std::string e2;         // and of E2 and E3
};

class NormalForm : public kwbtest::ReimportTest, public ::testing::WithParamInterface<NormalCase> {
protected:
    std::string exportRecord(int32_t table, Strings* shown)
    {
        if (shown != nullptr && !shown->empty())
            EXPECT_EQ(exportShowing({table}, *shown), 1);
        else
            EXPECT_EQ(exportQuiet({table}), 1);
        const Strings records = fileRecords(std::string(ieGetTableDesc(table)->name) + ".txt");
        return records.empty() ? "" : records.front();
    }
};

TEST_P(NormalForm, TheSecondExportIsTheFixedPoint)
{
    const NormalCase& c = GetParam();
    c.build();
    // A list is shown only with a message.
    Strings shown = c.exportMessages;
    const std::string e1 = exportRecord(c.table, &shown);
    EXPECT_EQ(shown, c.exportMessages);
    EXPECT_EQ(e1, c.e1);
    EXPECT_EQ(importFile(c.table), c.importMessages);
    const std::string e2 = exportRecord(c.table, nullptr);
    EXPECT_EQ(e2, c.e2);
    EXPECT_NE(e2, e1);
    importFile(c.table);
    EXPECT_EQ(exportRecord(c.table, nullptr), e2);
}

tagCABLE* smjCable(float lossA)
{
    tagCABLE* cable = cable_saveNew("C1", CABLE_SM_JUMPER, "10");
    cable->fLossA = lossA;
    return cable;
}

// The empty panel layout and user fields of a cabinet.
const std::string kCabinetRest = [] {
    std::string rest;
    for (int i = 0; i < 20; ++i)
        rest += ",\"\"";
    return rest + ",No,\"\",\"\"";
}();

const std::string kLossWarning = "QAV0262EWField Loss A in CABLE 'C1' was exported as '0' because its "
                                 "current value (";

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalForm,
    ::testing::Values(NormalCase{"a description with blanks around it, trimmed by the reader",
                                 IETABLE_CABINET,
                                 [] { cabinet_create("CAB1", "  rack 4  ", "", "", 0); },
                                 {},
                                 {},
                                 R"(CABINET,"CAB1","  rack 4  ","","","Near processors")" + kCabinetRest,
                                 R"(CABINET,"CAB1","rack 4","","","Near processors")" + kCabinetRest},
                      NormalCase{"a cable loss beyond its range",
                                 IETABLE_CABLE,
                                 [] { smjCable(10000.0f); },
                                 {kLossWarning + "10000.000000) is not within the range of 0 to 9999."},
                                 {},
                                 R"(CABLE,"C1","SMJ","10",0,0.000,"")",
                                 R"(CABLE,"C1","SMJ","10",0.000,0.000,"")"},
                      NormalCase{"a cable loss that is no number, as one beyond the range",
                                 IETABLE_CABLE,
                                 [] { smjCable(std::numeric_limits<float>::quiet_NaN()); },
                                 {kLossWarning + "nan) is not within the range of 0 to 9999."},
                                 {},
                                 R"(CABLE,"C1","SMJ","10",0,0.000,"")",
                                 R"(CABLE,"C1","SMJ","10",0.000,0.000,"")"}),
    [](const ::testing::TestParamInfo<NormalCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
