// The string report's tree, on the printed string report's collector and
// order.
#include "graf/hosreportgenerator.h"

#include <cstring>

#include "di/cable.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "graf/reportnode.h"
#include "graf/rptdevices.h"
#include "graf/rpthos.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"
#include "reporttext.h"

namespace {

// A range text is "NNNN" or "NNNN-NNNN"; a unit without devices says "No
// Devices".
constexpr std::size_t RANGE_NUMBER_LENGTH = 4;
constexpr std::size_t RANGE_UPPER_START = 5;

// Reads one array entry as the record type the caller names. The cast is unchecked, so Record has
// to match what the array holds: tagHOSINT for vlaHosInts, tagUNIT for vlaUnits.
template <class Record> const Record* hos_element(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<const Record*>(vla_get(array, index));
}

// A null array counts as 0, so the loops over interfaces and units end before vla_get is called on
// it.
int32_t hos_count(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

} // namespace

// Collects the strings of the scope, filters them through the limiter and hangs one "string"
// element per accepted record under the root. The root goes into the result last, once the tree is
// filled.
void HosReportGenerator::generate()
{
    ReportNode* root = createReportRoot("string", "string-report", "./string.xsd");
    addReportHeader(root);
    OclTemplate<tagHOS> strings(32);
    rpt_hos_collectStrings(scope, strings.getOclRef());
    for (int32_t i = 0; i < strings.size(); ++i) {
        const tagHOS* string = strings.at(i);
        RECORD_CHECK(string, TYPE_HOS);
        // The limiter is asked before the count and the node, so a rejected string leaves neither
        // behind.
        if (!limiter->accepts(string))
            continue;
        ++result->objectCount;
        addString(string, root->addChild("string", "", false));
    }
    result->root = root;
}

// Fills one string's element in a fixed order: details, devices, interfaces, units, user fields.
// The three container elements are added even when they stay empty.
void HosReportGenerator::addString(const tagHOS* string, ReportNode* stringNode)
{
    addStringDetails(string, stringNode, false);
    OclTemplate<tagHDEV> devices(64);
    hos_HDevSet(string, devices.getOclRef());
    addDeviceGroups(devices.getOcl(), stringNode->addChild("logical-devices", "", false));
    ReportNode* interfaces = stringNode->addChild("interfaces", "", false);
    for (int32_t i = 0; i < hos_count(string->vlaHosInts); ++i) {
        const auto* interface = hos_element<tagHOSINT>(string->vlaHosInts, i);
        ReportNode* node = interfaces->addChild("interface", "", false);
        node->addChild("label", recordText(interface->szName), true);
        // An interface that comes from nowhere keeps its label but gets no "in" and no "out", even
        // if something lies beyond it.
        const tagHEADER* origin = cable_cameFrom(interface);
        if (origin == nullptr)
            continue;
        ReportNode* in = node->addChild("in", "", false);
        in->addChild("object-name", objectBarName(origin), false);
        // The incoming cable is read from the string's own interface, the outgoing one from the
        // object it leads to.
        addCable(interface, in);
        if (const tagHEADER* next = cable_goesTo(interface)) {
            ReportNode* out = node->addChild("out", "", false);
            out->addChild("object-name", objectBarName(next), false);
            addCable(next, out);
        }
    }
    ReportNode* units = stringNode->addChild("units", "", false);
    for (int32_t u = 0; u < hos_count(string->vlaUnits); ++u) {
        const auto* unit = hos_element<tagUNIT>(string->vlaUnits, u);
        ReportNode* node = units->addChild("unit", "", false);
        node->addChild("label", recordText(unit->szName), true);
        const char* range = unit_szAddressRange(unit);
        // The text is a member that is overwritten for each unit. A null range becomes an empty
        // text, because a std::string must not be assigned a null pointer.
        buffer = range != nullptr ? range : "";
        // An 'N' in front means no devices, so both numbers are left out. An empty text passes the
        // test and still yields an empty "from".
        if (buffer.empty() || buffer[0] != 'N') {
            // The size test has to come first, since substr throws when it starts beyond the end.
            // "0100-01FF" gives the upper number "01FF"; "0100" has four characters, gives an
            // empty upper and so no "to" element.
            const std::string upper = buffer.size() > RANGE_UPPER_START ? buffer.substr(RANGE_UPPER_START) : "";
            node->addChild("from", buffer.substr(0, RANGE_NUMBER_LENGTH), false);
            if (!upper.empty())
                node->addChild("to", upper, false);
        }
        node->addChild("serial-number", recordText(unit->szSerial), true);
        addUnitDeviceGroups(unit, node->addChild("device-groups", "", false));
        addUserFields(unit->lpUserFields, node);
    }
    addUserFields(string->lpUserFields, stringNode);
}

// Writes one group per entry of rpt_unitDeviceEntries, each with its start number and device
// count. The volume serial is added only where the entry carries one.
void HosReportGenerator::addUnitDeviceGroups(const tagUNIT* unit, ReportNode* deviceGroups)
{
    for (const RptUnitEntry& entry : rpt_unitDeviceEntries(unit)) {
        ReportNode* group = deviceGroups->addChild("device-group", "", false);
        addNumberAndRange(group, static_cast<int32_t>(entry.number), entry.count);
        if (!entry.volser.empty())
            group->addChild("volume-serial-number", entry.volser, false);
    }
}
