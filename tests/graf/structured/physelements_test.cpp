// The switch, controller, string, cable, connection-end and user-field
// elements on the sample's plant: directors 61 and 62, the DASD controllers
// cabled through them, the tape controllers behind the crossbar, and the
// cabinet whose patch panel eight CHPID cables run through.
#include <cstring>

#include "di/bind.h"
#include "di/cabinet.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/panel.h"
#include "elements_fixture.h"
#include "hi/hdev.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace kwbtest {
namespace {

// Checks the text and attributes that single physical elements get in a structured report. Each
// test reads or changes records of the sample plant in place, lets generator() build one element
// and compares its dump with the expected text. The fixture's helpers walk from a controller to
// its interfaces and wrap the building of a connection end. Tests that create objects or fill user
// fields do so between undo_startFunctionUOWNull and PlacedModel::closeUnit, and build the report
// elements only afterwards.
constexpr uint16_t SERIAL_TO_PARALLEL = 6537;

class PhysElementTest : public ReportElementsTest {
protected:
    // The cast checks nothing, so T must be the type of the records the list really holds.
    template <typename T> static T* first(const tagVLA* list) { return reinterpret_cast<T*>(vla_get(list, 0)); }
    // Looks the string up by its exact name among all TYPE_HOS records. The result is null when no
    // name matches, so a caller has to assert on it before use.
    static tagHOS* stringNamed(const char* name)
    {
        struct Find {
            const char* name;
            tagHOS* found;
        } find{name, nullptr};
        // The lambda captures nothing; the wanted name and the result travel through the data
        // pointer. It returns 1 to go on with the next record and 0 once the match is stored.
        op_forAllObjects(
            TYPE_HOS,
            [](tagHEADER* record, void* data) -> int32_t {
                auto* f = static_cast<Find*>(data);
                if (std::strcmp(record_as<tagHOS>(record)->szName, f->name) != 0)
                    return 1;
                f->found = record_as<tagHOS>(record);
                return 0;
            },
            &find);
        return find.found;
    }
    // The first CU interface of the controller's first segment.
    tagCUINT* cuInt(size_t controller) const
    {
        const auto* segment = first<tagSEGMENT>(plant_.controllers[controller]->vlaSegments);
        return first<tagCUINT>(first<tagCA>(segment->vlaCAs)->vlaCuInts);
    }
    tagDEVINT* devInt(size_t controller) const
    {
        // The same walk as in cuInt, but through the segment's DAs to a device interface. Each
        // list on the way needs an entry at index 0.
        const auto* segment = first<tagSEGMENT>(plant_.controllers[controller]->vlaSegments);
        return first<tagDEVINT>(first<tagDA>(segment->vlaDAs)->vlaDevInts);
    }
    std::string end(const void* object)
    {
        // The end element is always named "to", which is why named() starts its expected text with
        // that word.
        return built([&](ReportNode& e) { generator().addConnectionEnd(object, "to", &e); });
    }
    static std::string named(const void* object, const char* type)
    {
        // The value comes from the object's own bar text, so these checks pin down the type
        // attribute and not the wording of the name.
        return std::string("to \"") + nameObjectBarTextPtr(object) + "\" @type=" + type + "\n";
    }
};

TEST_F(PhysElementTest, ASwitchWithItsAddressAndTextsAndTheFibreChannelAttributeUnlessOmitted)
{
    tagHSWITCH* sw = plant_.directors[0]->lpHSwitch;
    auto details = [&](bool omitLurke) {
        ReportNode e("switch", "");
        generator().addSwitchDetails(plant_.directors[0], &e, omitLurke);
        return dump(e, true);
    };
    // Description, model and serial number are missing here and appear below once the record has
    // texts for them.
    EXPECT_EQ(details(false), "switch @is-lurke=false\n  id \"61\"\n  address \"61\"\n  type \"2032\"\n");
    // With 'N' the address element has to disappear, while the id, which comes from the switch
    // number, stays.
    sw->eSwitchAddrPresent = 'N';
    std::strcpy(sw->ulSwitchLocation, "Row 3");
    std::strcpy(sw->ulSwitchModel, "1");
    std::strcpy(sw->ulSwitchSerial, "SN77");
    // The id is written in hexadecimal without padding: 0x0A becomes "A".
    sw->ulSwitchNum = 0x0A;
    EXPECT_EQ(details(true), "switch\n"
                             "  id \"A\"\n"
                             "  description \"Row 3\"\n"
                             "  type \"2032\"\n"
                             "  model \"1\"\n"
                             "  serial-number \"SN77\"\n");
}

TEST_F(PhysElementTest, AControllersFlagWordGivesItsInstalledAndIntegratedAttributes)
{
    tagCONTROLLER* controller = plant_.controllers[0];
    auto details = [&](bool brief) {
        ReportNode e("controller", "");
        generator().addControllerDetails(controller, &e, brief);
        return dump(e, true);
    };
    // These three elements are expected in every form, full or brief, whatever the flags are.
    const std::string texts = "  label \"DASD01\"\n"
                              "  physical-description \"DASD subsystem\"\n"
                              "  serial-number \"13-40100\"\n";
    controller->wFlags = 0;
    EXPECT_EQ(details(false), "controller @is-installed=true @devices-are-integrated=false\n" + texts);
    // Value 3 sets the two lowest bits and turns both attributes round. The installed one is
    // inverted: with its bit clear the controller counts as installed, with its bit set it does
    // not.
    controller->wFlags = 3;
    std::strcpy(controller->szDevType, "2107");
    EXPECT_EQ(details(false),
              "controller @is-installed=false @devices-are-integrated=true\n" + texts + "  device-type \"2107\"\n");
    // The flags are still 3 and the device type is still "2107", so it is the brief form alone
    // that drops both attributes and the device-type element.
    EXPECT_EQ(details(true), "controller\n" + texts);
}

TEST_F(PhysElementTest, AStringsRangeGivesFromAndToOneDeviceOnlyFromNoDevicesNeither)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagHOS* tape = stringNamed("TSTR01");
    ASSERT_NE(tape, nullptr);
    // Both new strings share the tape string's type, which is where the description "Tape string"
    // of the empty one comes from.
    tagHOS* empty = hos_saveNew(tape->lpStringType);
    tagHOS* single = hos_saveNew(tape->lpStringType);
    std::strcpy(single->szName, "ONE");
    // The device number sits in the upper 16 bits: 0x0100 shifted by 16 is 0x01000000, and it is
    // reported as "0100".
    tagHDEV* device = HDev_saveNew(0x0100u << 16);
    HDev_bindToDevice(device, device_createInUnit(unit_addToHos(single, "U0")));
    PlacedModel::closeUnit();
    auto details = [&](const tagHOS* string, bool omitDescription) {
        return built([&](ReportNode& e) { generator().addStringDetails(string, &e, omitDescription); });
    };
    EXPECT_EQ(details(tape, false),
              "label \"TSTR01\"\nfrom \"0500\"\nto \"0503\"\nphysical-description \"Tape string\"\n");
    // A range of one device has no "to". The description is missing because the call asks to omit
    // it, not because the type lacks one.
    EXPECT_EQ(details(single, true), "label \"ONE\"\nfrom \"0100\"\n");
    // This string was never named, so there is no label either.
    EXPECT_EQ(details(empty, false), "physical-description \"Tape string\"\n");
}

TEST_F(PhysElementTest, ACableWithItsTextsAndTheLossesOfASerialCableThatAreNotZero)
{
    tagCONNECTOR* unused = cabinet_getPatchport(plant_.cabinet, 15);
    ReportNode parent("end", "");
    parent.addChild("kept", "", false);
    // Without a cable the call returns null and must leave the children that the parent already
    // has untouched.
    EXPECT_EQ(generator().addCable(unused, &parent), nullptr);
    EXPECT_EQ(dump(parent), "kept\n");

    // The tape controller's parallel cable from the crossbar.
    tagCUINT* parallel = cuInt(6);
    // The loss is not zero, yet no loss element may appear below: for a parallel cable the kind
    // decides, not the value.
    parallel->cm.lpCable->fLossB = 1.5f;
    const std::string parallelText = built([&](ReportNode& e) { generator().addCable(parallel, &e); });
    // The text is compared only up to the type element, so type and length are left open here.
    EXPECT_EQ(parallelText.substr(0, parallelText.find("  type")),
              "cable\n  id \"" + std::string(parallel->cm.lpCable->szName) + "\"\n");
    EXPECT_EQ(parallelText.find("loss"), std::string::npos);

    tagCUINT* serial = cuInt(0);
    // fLossA is the transmit loss and fLossB the receive loss. The zero one is left out, and 1.5
    // is written with two decimals as "1.50".
    serial->cm.lpCable->fLossA = 0.0f;
    serial->cm.lpCable->fLossB = 1.5f;
    ReportNode e("end", "");
    ReportNode* cable = generator().addCable(serial, &e);
    ASSERT_NE(cable, nullptr);
    // The type is taken from the built element itself, so this line checks only its place after
    // the id. The next expectation makes sure that it is not empty.
    EXPECT_EQ(dump(e), "cable\n  id \"" + std::string(serial->cm.lpCable->szName) + "\"\n  type \"" +
                           cable->children[1]->value + "\"\n  length \"40\"\n  receive-loss \"1.50\"\n");
    EXPECT_FALSE(cable->children[1]->value.empty());
    serial->cm.lpCable->fLossA = 0.25f;
    EXPECT_NE(built([&](ReportNode& n) { generator().addCable(serial, &n); }).find("transmit-loss \"0.25\""),
              std::string::npos);
}

TEST_F(PhysElementTest, EachKindOfConnectionEndIsTyped)
{
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    tagCONNECTOR* converter = connector_saveNew(SERIAL_TO_PARALLEL);
    tagCABINET* box = generalBox_create("BOX7", "Spare box", "", 2, 1);
    tagPANEL* boxPanel = cabinet_addPanel(box, "P1", 1, 2, CABINET_BUILTIN_FORMATS[0], "", true);
    PlacedModel::closeUnit();
    ASSERT_NE(boxPanel, nullptr);
    const tagDIR* director = plant_.directors[0];
    struct Row {
        const void* object;
        const char* type;
    };
    // The last row passes the controller itself and expects "other", whereas its CU and device
    // interfaces count as "controller". The crossbar's links and ports share one type.
    const Row rows[] = {
        {dir_findDirSoc(director, 0)->lpDirPL, "switch-port"},
        {dir_findDirSoc(director, 0x18)->lpDirPL, "switch-port"},
        {plant_.crossbar->lpLinks[0], "crossbar-switch-port"},
        {plant_.crossbar->lpPorts[0], "crossbar-switch-port"},
        {path(0, 0x20), "chpid"},
        {converter, "converter"},
        {panel_getPatchportByIndex(boxPanel, 0), "general-box-port"},
        {cabinet_getPatchport(plant_.cabinet, 0), "patchport"},
        {cuInt(0), "controller"},
        {devInt(0), "controller"},
        {first<tagHOSINT>(devInt(0)->vlaHosInts), "string"},
        {plant_.controllers[0], "other"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(end(row.object), named(row.object, row.type)) << row.type;
}

TEST_F(PhysElementTest, OnlyTheSetUserFieldsWithTheirNumbers)
{
    tagCONTROLLER* controller = plant_.controllers[0];
    auto fields = [&] {
        return built([&](ReportNode& e) { generator().addUserFields(controller->lpUserFields, &e); });
    };
    // With no field set, even the enclosing user-fields element is left out.
    EXPECT_EQ(fields(), "");
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    // The index attribute is the array position plus one: slot 1 gives 2 and slot 4 gives 5. Empty
    // slots are skipped without shifting the numbers of later ones.
    controller->lpUserFields[1] = &string_saveAndAddCut("Owner A")->hdr;
    controller->lpUserFields[4] = &string_saveAndAddCut("Room 12")->hdr;
    PlacedModel::closeUnit();
    EXPECT_EQ(fields(), "user-fields\n"
                        "  user-field \"Owner A\" @index=2\n"
                        "  user-field \"Room 12\" @index=5\n");
}

} // namespace
} // namespace kwbtest
