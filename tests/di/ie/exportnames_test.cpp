/*
 * Checks the names an export gives to converters and strings that have no usable label of their
 * own. The tests build a model, fill the hash index from it and then ask for names, because a
 * made-up name must avoid the labels found in that index. Names stay fixed from one
 * export_resetNames to the next, so the order of the questions decides who gets which number. The
 * parameterised cases check that the import files the same made-up names under the same strings.
 */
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
        // The base fixture comes first here and last in TearDown, so the index and the names live
        // within the lifetime of the model.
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
        // The index does not follow later changes to the model, so it is thrown away and built
        // again. Call this after the objects and labels a test relies on are in place.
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
    // This label occupies number 1 once the index is refilled. The second converter, asked first,
    // therefore gets 2 and the first one gets 3.
    converter(CONNECTOR_SERIAL_TO_PARALLEL, "S->P #1");
    filled();
    EXPECT_EQ(export_converterLabel(second), "S->P #2") << "a new export starts at 1 and skips a label taken";
    EXPECT_EQ(export_converterLabel(first), "S->P #3");
    tagCONNECTOR* labelled = converter(CONNECTOR_PARALLEL_TO_SERIAL, "CV1");
    // A converter with its own label gets it back as it stands, even though it was created after
    // the index was filled.
    EXPECT_EQ(export_converterLabel(labelled), "CV1");
    // A patch port is not a kind of converter that can be named, so asking for its label is an
    // internal failure.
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
    // Asks again once all 70 names exist, with indexes on both sides of 16, 32 and 64, so a name
    // lost or moved while the table grew would show.
    for (size_t i : {0u, 15u, 16u, 31u, 32u, 63u, 64u, 69u})
        EXPECT_EQ(export_converterLabel(converters[i]), "P->S #" + std::to_string(i + 1)) << i;
}

TEST_F(ExportNames, AStringIsTaggedByItsLabelItsLowestDeviceOrAMadeUpName)
{
    tagHOS* labelled = string({host.dev(0x01000000)});
    std::strcpy(labelled->szName, "S1");
    tagHDEV* low = host.dev(0x0A000000);
    tagHDEV* high = host.dev(0x0B000000);
    // The higher device is passed first, so the lowest one has to be found by its number and not
    // by its place in the list.
    tagHOS* byDevice = string({high, low});
    host.devOS(low, host.opsys("OS2"), kwbtest::HostModel::attrs("3390", "A", {}));
    host.devOS(low, host.opsys("ABC"), kwbtest::HostModel::attrs("3390", "A", {}));
    tagHOS* bare = string({});
    tagHOS* bare2 = string({});
    // The names of an export of the model as it stands.
    export_resetNames();
    filled();
    EXPECT_EQ(export_stringTag(labelled), "S1");
    // The key is the device number as two groups of four hexadecimal digits, followed by an OS
    // configuration in brackets. ABC is chosen although OS2 was attached first.
    EXPECT_EQ(export_deviceKey(low), "0A00-0000(ABC)") << "letters before digits, as in EBCDIC";
    EXPECT_EQ(export_stringTag(byDevice), "0A00-0000(ABC)") << "the key of its lowest device";
    EXPECT_EQ(export_stringTag(bare), "String #1");
    EXPECT_EQ(export_stringTag(bare2), "String #2");
    EXPECT_EQ(export_stringTag(bare), "String #1");
    // The tag was already handed out, and records written earlier may refer to it, so a new label
    // has no effect until the names are reset.
    std::strcpy(bare->szName, "LATER");
    EXPECT_EQ(export_stringTag(bare), "String #1") << "fixed for the rest of the export";

    // Two strings under one label: neither has it as tag.
    tagHOS* twin1 = string({});
    tagHOS* twin2 = string({});
    std::strcpy(twin1->szName, "TWIN");
    std::strcpy(twin2->szName, "TWIN");
    filled();
    export_resetNames();
    // The shared label is ambiguous and the string has no device to fall back on, so it gets a
    // made-up name. The count is back at 1 because of the reset.
    EXPECT_EQ(export_stringTag(twin1), "String #1");
}

TEST_F(ExportNames, AStringInsideASwitchIsNamedAfterTheSwitch)
{
    tagDIR* dir = director(0x41, {0x01}, "9032", 0x01);
    tagCONTROLLER* ctrl = controller(subsystem());
    tagHOS* inside = string({}, devInt(segment(ctrl, 0)));
    // Tying the control unit side of the segment to a link of the director places the string
    // inside the switch.
    cuInt(segment(ctrl, 0))->lpSuper = &dirLink(dir, 0x01)->hdr;
    ASSERT_NE(hos_findInternalHSwitch(inside), nullptr) << "the fixture makes the string switch-internal";
    filled();
    EXPECT_EQ(export_stringTag(inside), "SWCH_41");

    export_resetNames();
    tagHOS* taken = string({});
    std::strcpy(taken->szName, "SWCH_41");
    filled();
    // The other string has taken SWCH_41 as its label. The inner string has no devices either, so
    // it ends up with a number.
    EXPECT_EQ(export_stringTag(inside), "String #1");
}

// The import files made-up names for the strings an export would make them
// up for, and for no others: the counter depends on which strings before a
// string need one. Beside a string of one device (0A00-0000) and a string
// without any stands a string of a device 0C00-0000 with a label, and in
// some models a second device 0A00-0000, loose or in that string; the first
// string needs a made-up name ("String #1", the bare one "String #2") or it
// does not.
enum class Twin { none, loose, inOther };
struct MadeUpCase {
    const char* model;
    Twin twin;
    // Adds an OS configuration to the first string's device, which makes its key differ from that
    // of a twin with the same number.
    bool deviceDefinedToOs;
    const char* ownLabel;
    const char* otherLabel;
    // True if the string with the device 0A00-0000 takes String #1 and the bare one String #2;
    // false if the bare one takes String #1 and no second name exists.
    bool byDeviceMadeUp;
};

const std::vector<MadeUpCase>& madeUpCases()
{
    // A device's key serves as tag if no other string could claim it. A twin in another string
    // spoils it, a loose twin does not, and another string labelled 0A00-0000 does. In the last
    // row the label TWIN is useless, but the device's key still names the string.
    static const std::vector<MadeUpCase> cases = {
        {"every number once", Twin::none, false, "", "", false},
        {"the device's number twice, in another string", Twin::inOther, false, "", "OTHER", true},
        {"the number twice, once in no string", Twin::loose, false, "", "", false},
        {"another string labelled with the device's key", Twin::none, false, "", "0A00-0000", true},
        {"the number twice, the string's device defined to an OS configuration", Twin::inOther, true, "", "OTHER",
         false},
        {"the number twice, the string labelled", Twin::inOther, false, "S1", "OTHER", false},
        {"the string's label naming another string as well", Twin::none, false, "TWIN", "TWIN", false},
    };
    return cases;
}

class MadeUpCases : public ExportNames, public ::testing::WithParamInterface<size_t> {};

TEST_P(MadeUpCases, GiveTheExportsNamesToTheStringsThatNeedThem)
{
    const MadeUpCase& c = madeUpCases()[GetParam()];
    // The parameter is a bare index, so the description of the model is added to any failure.
    SCOPED_TRACE(c.model);
    tagHDEV* device = host.dev(0x0A000000);
    tagHOS* byDevice = string({device});
    std::strcpy(byDevice->szName, c.ownLabel);
    tagHOS* bare = string({});
    tagHDEV* twin = c.twin != Twin::none ? host.dev(0x0A000000) : nullptr;
    tagHOS* other = c.twin == Twin::inOther ? string({host.dev(0x0C000000), twin}) : string({host.dev(0x0C000000)});
    std::strcpy(other->szName, c.otherLabel);
    if (c.deviceDefinedToOs)
        host.devOS(device, host.opsys("OS1"), kwbtest::HostModel::attrs("3390", "A", {}));
    // The index as the import's STRING step has it.
    ieHashTbl_terminate();
    ieHashTbl_init();
    ieHashTbl_populate(IETABLE_DEVICE);
    ieHashTbl_populate(IETABLE_STRING);
    // Puts the names in the state outside an export, where asking for a tag would fail, since the
    // import has to file its names without one running.
    export_freeNames();
    export_fileMadeUpNames(IETABLE_STRING);
    export_resetNames();
    void* first = nullptr;
    ASSERT_EQ(ieHash_findObject(IETABLE_STRING, "String #1", &first), 1);
    EXPECT_EQ(first, c.byDeviceMadeUp ? static_cast<void*>(byDevice) : static_cast<void*>(bare));
    // Cleared so that a failed search can be told from the pointer left by the previous one.
    first = nullptr;
    EXPECT_EQ(ieHash_findObject(IETABLE_STRING, "String #2", &first), c.byDeviceMadeUp ? 1 : 0);
    EXPECT_EQ(first, c.byDeviceMadeUp ? static_cast<void*>(bare) : nullptr);
    // The third string never needs a made-up name, as its label or its device 0C00-0000 identifies
    // it in each case.
    EXPECT_EQ(ieHash_findObject(IETABLE_STRING, "String #3", nullptr), 0);
}

// The range follows the size of the list, so a new row in madeUpCases is run without a change
// here.
INSTANTIATE_TEST_SUITE_P(Strings, MadeUpCases, ::testing::Range<size_t>(0, madeUpCases().size()));

TEST_F(ExportNames, NamesAreAskedOnlyDuringAnExport)
{
    export_freeNames();
    EXPECT_INTERNAL_FAILURE(export_stringTag(string({})));
    EXPECT_INTERNAL_FAILURE(export_converterLabel(converter(CONNECTOR_PARALLEL_TO_SERIAL)));
    // Sets the names up again, since TearDown frees them once more.
    export_resetNames();
}

} // namespace
