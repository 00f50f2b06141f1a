#include "di/exportnames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/connector.h"
#include "di/hos.h"
#include "ie_model.h"
#include "support/assert_hook.h"

namespace {

class ExportNames : public kwbtest::IeModelTest {
protected:
    void SetUp() override
    {
        IeModelTest::SetUp();
        ieHashTbl_init();
        export_resetNames();
    }
    void TearDown() override
    {
        export_freeNames();
        IeModelTest::TearDown();
    }
    static tagCONNECTOR* converter(uint16_t kind, const char* label = "")
    {
        tagCONNECTOR* c = connector_saveNew(kind);
        std::strcpy(c->szName, label);
        return c;
    }
    // The index filled as an export fills it.
    static void filled()
    {
        ieHashTbl_terminate();
        ieHashTbl_init();
        ieHashTbl_populateAll();
    }
};

TEST_F(ExportNames, UnlabelledConvertersAreNumberedByKindPastTheLabelsTaken)
{
    tagCONNECTOR* first = converter(CONNECTOR_SERIAL_TO_PARALLEL);
    tagCONNECTOR* second = converter(CONNECTOR_SERIAL_TO_PARALLEL);
    tagCONNECTOR* toSerial = converter(CONNECTOR_PARALLEL_TO_SERIAL);
    filled();
    EXPECT_EQ(export_converterLabel(first), "S->P #1");
    EXPECT_EQ(export_converterLabel(second), "S->P #2");
    EXPECT_EQ(export_converterLabel(toSerial), "P->S #1") << "each kind counts on its own";
    EXPECT_EQ(export_converterLabel(first), "S->P #1") << "asked again";

    export_resetNames();
    converter(CONNECTOR_SERIAL_TO_PARALLEL, "S->P #1");
    filled();
    EXPECT_EQ(export_converterLabel(second), "S->P #2") << "a new export starts at 1 and skips a label taken";
    EXPECT_EQ(export_converterLabel(first), "S->P #3");
    tagCONNECTOR* labelled = converter(CONNECTOR_PARALLEL_TO_SERIAL, "CV1");
    EXPECT_EQ(export_converterLabel(labelled), "CV1");
    EXPECT_INTERNAL_FAILURE(export_converterLabel(connector_saveNew(CONNECTOR_PATCHPORT)));
}

TEST_F(ExportNames, TheNameTableKeepsEveryNameAsItGrows)
{
    std::vector<tagCONNECTOR*> converters;
    for (int i = 0; i < 70; ++i)
        converters.push_back(converter(CONNECTOR_PARALLEL_TO_SERIAL));
    filled();
    for (size_t i = 0; i < converters.size(); ++i)
        EXPECT_EQ(export_converterLabel(converters[i]), "P->S #" + std::to_string(i + 1));
    for (size_t i : {0u, 15u, 16u, 31u, 32u, 63u, 64u, 69u})
        EXPECT_EQ(export_converterLabel(converters[i]), "P->S #" + std::to_string(i + 1)) << i;
}

TEST_F(ExportNames, AStringIsTaggedByItsLabelItsLowestDeviceOrAMadeUpName)
{
    tagHOS* labelled = string({host.dev(0x01000000)});
    std::strcpy(labelled->szName, "S1");
    tagHDEV* low = host.dev(0x0A000000);
    tagHDEV* high = host.dev(0x0B000000);
    tagHOS* byDevice = string({high, low});
    host.devOS(low, host.opsys("OS2"), kwbtest::HostModel::attrs("3390", "A", {}));
    host.devOS(low, host.opsys("ABC"), kwbtest::HostModel::attrs("3390", "A", {}));
    tagHOS* bare = string({});
    tagHOS* bare2 = string({});
    filled();
    EXPECT_EQ(export_stringTag(labelled), "S1");
    EXPECT_EQ(export_deviceKey(low), "0A00-0000(ABC)") << "letters before digits, as in EBCDIC";
    EXPECT_EQ(export_stringTag(byDevice), "0A00-0000(ABC)") << "the key of its lowest device";
    EXPECT_EQ(export_stringTag(bare), "String #1");
    EXPECT_EQ(export_stringTag(bare2), "String #2");
    EXPECT_EQ(export_stringTag(bare), "String #1");
    std::strcpy(bare->szName, "LATER");
    EXPECT_EQ(export_stringTag(bare), "String #1") << "fixed for the rest of the export";

    // Two strings under one label: neither has it as tag.
    tagHOS* twin1 = string({});
    tagHOS* twin2 = string({});
    std::strcpy(twin1->szName, "TWIN");
    std::strcpy(twin2->szName, "TWIN");
    filled();
    export_resetNames();
    EXPECT_EQ(export_stringTag(twin1), "String #1");
}

TEST_F(ExportNames, AStringInsideASwitchIsNamedAfterTheSwitch)
{
    tagDIR* dir = director(0x41, {0x01}, "9032", 0x01);
    tagCONTROLLER* ctrl = controller(subsystem());
    tagHOS* inside = string({}, devInt(segment(ctrl, 0)));
    cuInt(segment(ctrl, 0))->lpSuper = &dirLink(dir, 0x01)->hdr;
    ASSERT_NE(hos_findInternalHSwitch(inside), nullptr) << "the fixture makes the string switch-internal";
    filled();
    EXPECT_EQ(export_stringTag(inside), "SWCH_41");

    export_resetNames();
    tagHOS* taken = string({});
    std::strcpy(taken->szName, "SWCH_41");
    filled();
    EXPECT_EQ(export_stringTag(inside), "String #1");
}

TEST_F(ExportNames, NamesAreAskedOnlyDuringAnExport)
{
    export_freeNames();
    EXPECT_INTERNAL_FAILURE(export_stringTag(string({})));
    EXPECT_INTERNAL_FAILURE(export_converterLabel(converter(CONNECTOR_PARALLEL_TO_SERIAL)));
    export_resetNames();
}

} // namespace
