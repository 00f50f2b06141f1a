// The switch, controller, string, cable, connection-end and user-field
// elements of the reports.
#include <cstdio>
#include <cstring>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/ctrlsensed.h"
#include "di/hos.h"
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "hi/hswitch.h"
#include "objs/msgcat.h"
#include "objs/objlayout.h"
#include "objs/pstring.h"
#include "reporttext.h"

namespace {

// Bits of the controller's flag word.
constexpr uint16_t CONTROLLER_NOT_INSTALLED = 0x1;
constexpr uint16_t CONTROLLER_INTEGRATED_DEVICES = 0x2;
// "0100-01FF": the first number's four digits, the dash, the last's.
constexpr size_t RANGE_FROM_LENGTH = 4;
constexpr size_t RANGE_TO_AT = 5;

// One of the cable's texts (CABLE_TEXT_*).
std::string cableText(const void* cableEnd, uint32_t form)
{
    char text[RINGSTRING_SIZE];
    cable_show(cableEnd, text, sizeof text, form);
    return text;
}

// Adds one loss value with two decimals, so 0.5 becomes "0.50". A loss of exactly zero leaves the
// element out; a tiny one such as 0.001 is still written, as "0.00".
void addLoss(ReportNode* cable, const char* name, float loss)
{
    if (loss == 0.0f)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(loss));
    cable->addChild(name, text, false);
}

// Maps the record type to the value of the "type" attribute. The object must begin with a
// tagHEADER, as its type is read through that.
const char* connectionEndType(const void* object)
{
    switch (static_cast<const tagHEADER*>(object)->type) {
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
        return "switch-port";
    case TYPE_LINK:
    case TYPE_PORT:
        return "crossbar-switch-port";
    case TYPE_PATH:
        return "chpid";
    case TYPE_CONNECTOR: {
        // A connector that belongs to no panel is a converter. With a panel, the cabinet decides,
        // and a panel without a cabinet counts as a patchport.
        const tagPANEL* panel = static_cast<const tagCONNECTOR*>(object)->lpPanel;
        if (panel == nullptr)
            return "converter";
        return panel->lpCabinet != nullptr && panel->lpCabinet->lGeneralBox != 0 ? "general-box-port" : "patchport";
    }
    case TYPE_CUINT:
    case TYPE_DEVINT:
        return "controller";
    case TYPE_HOSINT:
        return "string";
    default:
        return "other";
    }
}

} // namespace

// Writes the switch data from the host switch record behind the director. Without that record the
// node is left as the caller made it.
void ReportGenerator::addSwitchDetails(const tagDIR* director, ReportNode* node, bool omitLurke)
{
    const tagHSWITCH* sw = director->lpHSwitch;
    if (sw == nullptr)
        return;
    node->addNumberChild("id", static_cast<int>(sw->ulSwitchNum), "%X");
    // The address is written only when the record marks it as present. It is padded to two digits,
    // so 5 gives "05", while the id above has no padding.
    if (sw->eSwitchAddrPresent == 'Y')
        node->addNumberChild("address", static_cast<int>(sw->ulSwitchAddr), "%02X");
    node->addChild("description", recordText(sw->ulSwitchLocation), true);
    node->addChild("type", recordText(sw->ulSwitchUnit), false);
    node->addChild("model", recordText(sw->ulSwitchModel), true);
    node->addChild("serial-number", recordText(sw->ulSwitchSerial), true);
    if (!omitLurke)
        node->addAttribute("is-lurke", HSwitch_isLurke(sw));
}

// The brief form ends after label, description and serial number, so its node carries neither the
// device type nor the two flag attributes.
void ReportGenerator::addControllerDetails(const tagCONTROLLER* controller, ReportNode* node, bool brief)
{
    node->addChild("label", recordText(controller->szName), false);
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    const tagSUBSYSTYPE* type = subsystem != nullptr ? subsystem->lpSubsysType : nullptr;
    node->addChild("physical-description", type != nullptr ? recordText(type->szName) : "", true);
    node->addChild("serial-number", recordText(controller->szSerial), true);
    if (brief)
        return;
    node->addChild("device-type", controller_getHardwareDeviceType(controller), true);
    // This bit says "not installed", so the test is inverted; the next one is not. Flags of 0x3
    // give is-installed false and devices-are-integrated true.
    node->addAttribute("is-installed", (controller->wFlags & CONTROLLER_NOT_INSTALLED) == 0);
    node->addAttribute("devices-are-integrated", (controller->wFlags & CONTROLLER_INTEGRATED_DEVICES) != 0);
}

// Writes label, device range and, unless omitted, the physical description. The string type may be
// null, which gives an empty description.
void ReportGenerator::addStringDetails(const tagHOS* string, ReportNode* node, bool omitDescription)
{
    node->addChild("label", recordText(string->szName), true);
    const std::string range = hos_szAddressRange(string);
    // "No Devices" is recognised by its 'N' and adds no numbers. "0100-01FF" gives from "0100" and
    // to "01FF"; "0100" is too short for a "to"; an empty range still adds an empty "from".
    if (range.empty() || range[0] != 'N') {
        node->addChild("from", range.substr(0, RANGE_FROM_LENGTH), false);
        if (range.size() > RANGE_TO_AT)
            node->addChild("to", range.substr(RANGE_TO_AT), false);
    }
    if (!omitDescription)
        node->addChild("physical-description",
                       string->lpStringType != nullptr ? recordText(string->lpStringType->szName) : "", false);
}

// Returns the new element, or null when no cable is defined at this end, so a caller that uses the
// result has to test it.
ReportNode* ReportGenerator::addCable(const void* cableEnd, ReportNode* parent)
{
    if (!cable_defined(cableEnd))
        return nullptr;
    ReportNode* cable = parent->addChild("cable", "", false);
    cable->addChild("id", cableText(cableEnd, CABLE_TEXT_LABEL), false);
    cable->addChild("type", cableText(cableEnd, CABLE_TEXT_TYPE), false);
    cable->addChild("length", cableText(cableEnd, CABLE_TEXT_LENGTH), false);
    // Losses are reported for serial connections alone. The cast to tagCMINT and the read through
    // lpCable rest on this check and on cable_defined above.
    if (cmInt_isSerial(cableEnd)) {
        const tagCABLE* record = static_cast<const tagCMINT*>(cableEnd)->lpCable;
        addLoss(cable, "transmit-loss", record->fLossA);
        addLoss(cable, "receive-loss", record->fLossB);
    }
    return cable;
}

void ReportGenerator::addConnectionEnd(const void* object, const char* elementName, ReportNode* parent)
{
    ReportNode* end = parent->addChild(elementName, objectBarName(object), false);
    end->addAttribute("type", connectionEndType(object));
}

// Lists what lies above a cable end, nearest first. If connector A hangs on B and B on a path, the
// result is A, A's cable, B, B's cable, then the path. The origin must not be null, since its type
// is read at once.
void ReportGenerator::addRouteAbove(const void* cableEnd, const tagHEADER* origin, ReportNode* in)
{
    // A patchport chain is walked upwards only when it is the one this
    // cable end hangs on.
    if (origin->type == TYPE_CONNECTOR &&
        reinterpret_cast<const tagCONNECTOR*>(origin)->lpLower == static_cast<const tagHEADER*>(cableEnd)) {
        CmIntWalk walk("ReportGenerator::addRouteAbove");
        while (origin != nullptr && origin->type == TYPE_CONNECTOR) {
            walk.step();
            addConnectionEnd(origin, "connector", in);
            addCable(origin, in);
            origin = reinterpret_cast<const tagCONNECTOR*>(origin)->lpUpper;
        }
    }
    // After a walk, origin is the first object that is no connector, or null if the chain ends
    // open. A connector that leads to a different lower end skipped the walk and is added here
    // alone, without its cable.
    if (origin != nullptr)
        addConnectionEnd(origin, "connector", in);
}

// Writes the filled user fields. The array must have OBJ_USER_FIELD_COUNT slots, and the
// "user-fields" element is created at the first filled one, so an object without user fields gets
// none.
void ReportGenerator::addUserFields(tagHEADER* const* userFields, ReportNode* parent)
{
    ReportNode* fields = nullptr;
    for (int32_t i = 0; i < OBJ_USER_FIELD_COUNT; ++i) {
        if (userFields[i] == nullptr)
            continue;
        if (fields == nullptr)
            fields = parent->addChild("user-fields", "", false);
        ReportNode* field =
            fields->addChild("user-field", string_text(reinterpret_cast<const tagPSTR*>(userFields[i])), false);
        // The index is the slot's position counted from 1, not a running number: if only the third
        // slot is filled, its index is 3.
        field->addAttribute("index", std::to_string(i + 1).c_str());
    }
}
