// The autoconfiguration summary, piece by piece. Every piece is appended as
// it stands (nothing of the host's texts is read as a format), columns are
// padded but never cut, and each line ends with CR LF as the page and the
// saved file show it.
#include "main/nubo/nubosummaryreport.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/text.h>

#include "di/find.h"
#include "di/nubo.h"
#include "main/nubo/nubowizard.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/records_host.h"
#include "objs/vla.h"

namespace {

// An array, not a std::string: in a concatenation one of the first two operands has to be a
// std::string already.
constexpr char kNuboCrLf[] = "\r\n";
// The columns of the range lines are indented by this field.
constexpr int kNuboIndent = 5;
constexpr size_t kNuboCompactWidth = 80;
constexpr size_t kNuboPortsPerLine = 8;

// The fixed policy and group text of a run without a host.
constexpr const char* kNuboSamplePolicies[] = {
    "\r\n\r\n",
    "------------------------------------------ \r\n",
    "The following policies are defined:        \r\n\r\n",
    "    AUTO_MATCH_CU_DEVNUM:  yes             \r\n",
    "    AUTO_SS_ALTERNATE:     2               \r\n",
    "    AUTO_SS_DEVNUM_SCHEME: pairing         \r\n",
    "    AUTO_SUG_CU_RANGE:     0000-FFFE       \r\n",
    "    AUTO_SUG_DEV_RANGE:    0000-FFFF       \r\n",
    "    AUTO_SUG_DYN_CHPIDS:   6               \r\n",
    "    AUTO_SUG_LPGROUP:      SCLGROUP        \r\n",
    "    AUTO_SUG_OSGROUP:      OSGROUP         \r\n",
    "    AUTO_SUG_STAT_CHPIDS:  2               \r\n",
    "------------------------------------------ \r\n",
    "\r\n\r\n",
    "------------------------------------------ \r\n",
    "The following LP groups are defined:       \r\n\r\n",
    "    SCLGROUP:  G30.0.SCLM1, G30.0.SCLM2    \r\n",
    "    SCLGROUP1: G30.0.SCLM1, G30.0.SCLM3    \r\n",
    "------------------------------------------ \r\n",
    "\r\n\r\n",
    "------------------------------------------ \r\n",
    "The following OS groups are defined:       \r\n\r\n",
    "    OSGROUP:   blabla                      \r\n",
    "    OSGROUP1:  blabla                      \r\n",
    "------------------------------------------ \r\n",
    "\r\n\r\n",
};

// For example, "CHPID" padded to 12 gets seven blanks, while a text of 12 or more comes back
// unchanged.
std::string nuboPad(const std::string& text, size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The digits are a minimum, not a limit: 0x4010 with 4 digits gives "4010", but 0x12345 would give
// five. Callers that need exactly two digits mask the value with 0xFF first.
std::string nuboHex(uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Columns of the widths given, two blanks apart, as the report's tables
// line them up.
std::string nuboColumns(const std::vector<std::string>& values, const std::vector<size_t>& widths)
{
    std::string line;
    // Stops at the shorter of the two lists, so a row may leave out its last columns. {"Group",
    // "Member"} with widths 8 and 8 gives "Group" plus five blanks, then "Member" plus two.
    for (size_t i = 0; i < values.size() && i < widths.size(); ++i)
        line += (i == 0 ? "" : "  ") + nuboPad(values[i], widths[i]);
    return line;
}

// An exact comparison, case included: a flag of "y" does not count as "Y".
bool nuboIs(const char* flag, const char* value)
{
    return std::strcmp(flag, value) == 0;
}

// The widths belong to the headings and row values by position, so a column added to a row needs
// its place here and in the heading as well. A value wider than its column pushes the rest of that
// line to the right.
const std::vector<size_t> kNuboControllerWidths = {6, 5, 12, 5, 13, 3, 9};
const std::vector<size_t> kNuboCuWidths = {5, 9, 13, 13, 9, 11, 3, 32};
const std::vector<size_t> kNuboRangeWidths = {13, 8, 4, 9, 8, 9, 3, 20, 32};
// The range widths without the entry at index 7, the LPARs column; ranges() removes the same index
// from the heading and the rows.
const std::vector<size_t> kNuboExcludedRangeWidths = {13, 8, 4, 9, 8, 9, 3, 32};

std::vector<std::string> nuboControllerRow(const s_NuboController& c)
{
    return {c.type, c.model, c.manufacturer, c.plant, c.serial, c.isNew, c.state};
}

// Builds the report by appending to out_, section by section. An object is good for one write(),
// because a second call would add the report to the text already there. The wizard is held by
// reference and has to outlive it.
class NuboReport {
public:
    NuboReport(NuboWizard& wizard, bool attended) : wizard_(wizard), attended_(attended) {}

    std::string write();

private:
    void put(const std::string& piece) { out_ += piece; }
    // The underline is as long as the text, so headings that contain a serial or a profile name
    // stay matched.
    void heading(const std::string& text, char underline = '-')
    {
        put(text);
        put(kNuboCrLf);
        put(std::string(text.size(), underline));
        put(kNuboCrLf);
    }
    // Puts six blanks in front, the indent field of five and one separator, so headings and rows
    // printed through it line up.
    void indented(const std::string& text) { put(std::string(kNuboIndent, ' ') + " " + text + kNuboCrLf); }

    void options();
    void policiesAndGroups();
    void groups(int kind);
    bool groupUsed(const s_NuboGroup& group, int kind) const;
    void controllerTable();
    void controllerSection(s_NuboController& controller);
    void ports(s_NuboController& controller);
    void controlUnits(s_NuboController& controller);
    void controlUnit(s_NuboController& controller, const s_NuboCu& cu);
    void chpids(const tagHCU& hcu);
    void ranges(s_NuboController& controller, const s_NuboCu& cu, const tagHCU* hcu);
    void moves(const s_NuboController& controller);
    std::vector<s_NuboController*> reported() const;

    NuboWizard& wizard_;
    bool attended_;
    std::string out_;
};

// The options, policies and controller table come in both modes. After them, attended mode
// describes the current controller, while unattended mode goes through the list order and leaves
// it to controllerSection to skip those not selected.
std::string NuboReport::write()
{
    s_NuboController* current = wizard_.currentController();
    if (attended_) {
        heading(current != nullptr ? std::string("Summary of Controller ") + current->serial + ":"
                                   : std::string("Summary of Controller: <none>"));
        put(kNuboCrLf);
    } else {
        put("Summary of Autoconfiguration:\r\n");
        put("-----------------------------\r\n\r\n");
    }
    options();
    policiesAndGroups();
    controllerTable();
    if (attended_) {
        if (current != nullptr)
            controllerSection(*current);
    } else {
        for (s_NuboController* c : wizard_.listOrder())
            controllerSection(*c);
    }
    return out_;
}

void NuboReport::options()
{
    heading("The following options are defined:");
    put(kNuboCrLf);
    // Stays "unknown" for a scope outside the three cases, so the line is printed whatever the
    // wizard holds.
    std::string scope = "unknown";
    switch (wizard_.discoverScope()) {
    case NUBOWIZ_DISCOVER_ALL:
        scope = "all controllers";
        break;
    case NUBOWIZ_DISCOVER_NEW:
        scope = "new controllers";
        break;
    case NUBOWIZ_DISCOVER_CU:
        scope = "controller containing cu " + wizard_.discoverCu();
        break;
    default:
        break;
    }
    const int full = wizard_.fullMode();
    const int mode = wizard_.proposeMode();
    const std::string lines[][2] = {
        {"scope of discovery:     ", scope},
        {"full mode discovery:    ", full == NUBOWIZ_FULLMODE_ON    ? "yes"
                                     : full == NUBOWIZ_FULLMODE_OFF ? "no"
                                                                    : "unknown"},
        {"autoconfiguration mode: ", mode == NUBOWIZ_ATTENDED ? "show proposed definitions (attended mode)"
                                     : mode == NUBOWIZ_UNATTENDED
                                         ? "automatically configure control units and devices (unattended mode)"
                                         : "unknown"},
    };
    for (const auto& [label, value] : lines)
        put(label + " " + value + kNuboCrLf);
    put(kNuboCrLf);
}

void NuboReport::policiesAndGroups()
{
    // The fixed text already contains the LP and OS groups, so this path skips groups() as well
    // and leaves the groups' used marks alone.
    if (getRunningStandalone()) {
        for (const char* piece : kNuboSamplePolicies)
            put(piece);
        return;
    }
    put("\r\n\r\n");
    const std::string profile = wizard_.profileName();
    // Without a profile name the heading ends in a plain colon; with one it ends in the quoted
    // name and then the colon.
    heading("The following policies are explicitly defined" + (profile.empty() ? ":" : " in '" + profile + "':"));
    put(kNuboCrLf);
    for (const s_NuboPrfPolicy* p : wizard_.explicitPolicies())
        put(nuboPad(p->keyword, 24) + ": " + nuboPad(p->value, 24) + kNuboCrLf);
    put("\r\n\r\n");
    put("The following policies are in effect by default: \r\n");
    put("------------------------------------------------ \r\n\r\n");
    // The same layout as the explicit list above, but with defaultValue in the second column.
    for (const s_NuboPrfPolicy* p : wizard_.defaultPolicies())
        put(nuboPad(p->keyword, 24) + ": " + nuboPad(p->defaultValue, 24) + kNuboCrLf);
    groups(NUBO_GROUP_LP);
    groups(NUBO_GROUP_OS);
}

// The controllers whose groups count as used. Attended mode takes the current controller whatever
// its selected flag says, unattended mode takes those flagged "Y".
std::vector<s_NuboController*> NuboReport::reported() const
{
    if (attended_) {
        s_NuboController* current = wizard_.currentController();
        return current != nullptr ? std::vector<s_NuboController*>{current} : std::vector<s_NuboController*>{};
    }
    std::vector<s_NuboController*> chosen;
    for (s_NuboController* c : wizard_.controllers())
        if (nuboIs(c->selected, "Y"))
            chosen.push_back(c);
    return chosen;
}

// A group is used when an accepted record of a reported controller names it: control units are
// searched for LP groups, device ranges for OS groups. The names are compared without regard to
// case, and excluded records do not count.
bool NuboReport::groupUsed(const s_NuboGroup& group, int kind) const
{
    for (const s_NuboController* c : reported()) {
        if (kind == NUBO_GROUP_LP) {
            for (const s_NuboCu* cu : c->cus)
                if (nuboIs(cu->selected, "Y") && lstrcmpi(cu->lparAccess, group.name) == 0)
                    return true;
        } else {
            for (const s_NuboDevice* d : c->devices)
                if (nuboIs(d->selected, "Y") && lstrcmpi(d->osAccess, group.name) == 0)
                    return true;
        }
    }
    return false;
}

void NuboReport::groups(int kind)
{
    const bool lp = kind == NUBO_GROUP_LP;
    const bool compact = GetProfileBoolean(PROFILE_TRACE_SECTION, "NuboSummaryCompactGroups") != 0;
    // nubosummary_groupText has the same 18 and 8 for its rows; the two have to change together or
    // the heading no longer fits the members below it.
    const size_t memberWidth = lp ? 18 : 8;
    put("\r\n\r\n");
    put(lp ? "The following LP groups were used: \r\n" : "The following OS groups were used: \r\n");
    put("---------------------------------- \r\n\r\n");
    if (!compact)
        put(nuboColumns({"Group", "Member", "Description"}, {8, memberWidth, 32}) + kNuboCrLf);
    for (s_NuboGroup* group : lp ? wizard_.lpGroups() : wizard_.osGroups()) {
        // Besides choosing what to print, this stores the result in the wizard's own group record,
        // for unused groups too.
        group->used = groupUsed(*group, kind) ? 1 : 0;
        if (!group->used)
            continue;
        put(nubosummary_groupText(*group, compact));
    }
}

} // namespace

// Full form: the first member shares the line with the name and description, and each further
// member gets its own line below. Compact form: the name once, then the members in a row, wrapped.
// It stands outside the unnamed namespace so that other code can call it.
std::string nubosummary_groupText(const s_NuboGroup& group, bool compact)
{
    std::string out;
    const auto& members = group.members;
    if (!compact) {
        const size_t memberWidth = group.kind == NUBO_GROUP_LP ? 18 : 8;
        // A group without members still gets its line, with an empty member column.
        out += nuboColumns({group.name, members.empty() ? "" : members.front()->text, group.description},
                           {8, memberWidth, 32}) +
               kNuboCrLf;
        for (size_t i = 1; i < members.size(); ++i)
            out += nuboColumns({"", members[i]->text}, {8, memberWidth}) + kNuboCrLf;
        // A blank line sets a group of several lines apart from the next; groups of one line
        // follow each other directly.
        if (members.size() > 1)
            out += kNuboCrLf;
        return out;
    }
    // Ten blanks match the name padded to 8 plus ": ", so wrapped members start under the first
    // one. A name longer than 8 moves its first line alone.
    const std::string continuation(10, ' ');
    std::string line = nuboPad(group.name, 8) + ": ";
    // What counts towards the width: the members and separators, and the
    // blanks that begin a continuation line.
    size_t counted = 0;
    bool holdsMember = false;
    for (const s_NuboGroupMember* member : members) {
        const std::string text = member->text;
        // With members of 18 characters the count runs 18, 38, 58, 78; the fifth would make 96, so
        // it wraps and starts at 10 + 18 = 28. The first test keeps a member too wide for a line
        // from leaving a line of blanks before it.
        if (line != continuation && counted + text.size() > kNuboCompactWidth) {
            out += line + kNuboCrLf;
            line = continuation;
            counted = continuation.size();
            holdsMember = false;
        }
        if (holdsMember) {
            line += ", ";
            counted += 2;
        }
        line += text;
        counted += text.size();
        holdsMember = true;
    }
    // Writes the last line. A group without members passes too, since its line holds at least the
    // colon, and it shows the name alone.
    if (line != continuation)
        out += line + kNuboCrLf;
    return out;
}

namespace {

void NuboReport::controllerTable()
{
    put("\r\n\r\n\r\n");
    put("The following controllers were discovered:\r\n");
    put("------------------------------------------\r\n\r\n");
    put(nuboColumns({"Type", "Model", "Manufacturer", "Plant", "Serial Number", "New", "Processed"},
                    kNuboControllerWidths) +
        kNuboCrLf);
    // Lists the controllers whether selected or not; the selection matters from controllerSection
    // on.
    for (const s_NuboController* c : wizard_.listOrder())
        put(nuboColumns(nuboControllerRow(*c), kNuboControllerWidths) + kNuboCrLf);
    put("\r\n\r\n");
}

// The details of one selected controller. State "F" and state "N" each end the section with a
// sentence; any other state goes on to the ports, control units and moves.
void NuboReport::controllerSection(s_NuboController& controller)
{
    // This applies to attended mode too: a current controller that is not selected is named in the
    // title but gets no section.
    if (!nuboIs(controller.selected, "Y"))
        return;
    const std::string serial = controller.serial;
    put("\r\n\r\n");
    heading("Controller " + serial + " was selected for autoconfiguration:", '=');
    put(nuboColumns({"Type", "Model", "Manufacturer", "Plant", "Serial Number", "New", "Processed"},
                    kNuboControllerWidths) +
        kNuboCrLf);
    put(nuboColumns(nuboControllerRow(controller), kNuboControllerWidths) + kNuboCrLf);
    put("\r\n\r\n");
    if (nuboIs(controller.state, "F")) {
        put("Autoconfiguration for controller " + serial + " failed." + kNuboCrLf);
        return;
    }
    if (nuboIs(controller.state, "N")) {
        put("Autoconfiguration for controller " + serial + " was not attempted." + kNuboCrLf);
        return;
    }
    ports(controller);
    controlUnits(controller);
    moves(controller);
}

void NuboReport::ports(s_NuboController& controller)
{
    const auto& all = wizard_.ports(&controller);
    if (all.empty()) {
        put(std::string("No switch port connections were proposed for controller ") + controller.serial + "." +
            kNuboCrLf);
        return;
    }
    heading(std::string("The following switch ports are connected to controller ") + controller.serial + ":");
    std::string line;
    // Each port appears as switch address and port in two hex digits, such as 47.11, with two
    // blanks after it.
    for (size_t i = 0; i < all.size(); ++i) {
        line += nuboHex(static_cast<uint32_t>(all[i]->switchAddress) & 0xFF, 2) + "." +
                nuboHex(static_cast<uint32_t>(all[i]->port) & 0xFF, 2) + "  ";
        // Writes a line after every eighth port and after the last one: ten ports give lines of
        // eight and two, and eight ports give one line with no empty one behind it.
        if ((i + 1) % kNuboPortsPerLine == 0 || i + 1 == all.size()) {
            put(line + kNuboCrLf);
            line.clear();
        }
    }
    put("\r\n\r\n");
}

void NuboReport::controlUnits(s_NuboController& controller)
{
    const auto& all = wizard_.cus(&controller);
    // The sentence takes the place of the heading, so a section without control units does not
    // show an empty table.
    if (all.empty()) {
        put(std::string("No control units were proposed for controller ") + controller.serial + "." + kNuboCrLf);
        return;
    }
    heading(std::string("The following control units were proposed for controller ") + controller.serial + ":");
    for (const s_NuboCu* cu : all)
        controlUnit(controller, *cu);
    put("\r\n\r\n");
}

// Prints the control unit's row under its own heading, then its channel paths and device ranges.
// An excluded one stops after a single sentence.
void NuboReport::controlUnit(s_NuboController& controller, const s_NuboCu& cu)
{
    const std::string number = nuboHex(cu.number, 4);
    put("\r\n\r\n");
    put(nuboColumns({"CUADD", "CU Number", "Type", "Serial Number", "# Devices", "LPAR Access", "New", "Description"},
                    kNuboCuWidths) +
        kNuboCrLf);
    put(nuboColumns({cu.cuadd, number, cu.type, cu.serial, cu.deviceCount, cu.lparAccess, cu.isNew, cu.description},
                    kNuboCuWidths) +
        kNuboCrLf);
    if (nuboIs(cu.selected, "N")) {
        put("Control unit " + number + " was excluded." + kNuboCrLf);
        return;
    }
    // May find nothing. The channel paths are then left out, and the ranges still print, with an
    // empty LPARs column.
    const tagHCU* hcu = HCu_find(cu.number);
    if (hcu != nullptr)
        chpids(*hcu);
    ranges(controller, cu, hcu);
}

void NuboReport::chpids(const tagHCU& hcu)
{
    put(kNuboCrLf);
    indented("Connected CHPIDs:");
    indented(nuboPad("CHPID", 12) + "    Link Address");
    // The array holds pointers stored as integers. An empty entry or one without a channel path is
    // skipped.
    for (intptr_t entry : vla_records(hcu.vlaHCuChpids)) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(entry);
        const tagHCHPID* chpid = link != nullptr ? link->lpHChpid : nullptr;
        if (chpid == nullptr)
            continue;
        char name[40];
        // Reads as processor, channel subsystem and a two-digit CHPID, such as "PROC.0.1A".
        // Without a processor record the first part is empty and the dots stay.
        std::snprintf(name, sizeof name, "%s.%X.%02X", chpid->lpChpidProc ? chpid->lpChpidProc->szProcId : "",
                      chpid->ulCssId, chpid->ulChpid);
        std::string address;
        // A two-byte link address takes four digits. A one-byte address takes two digits behind
        // two blanks, so both kinds end in the same column. Without the flag the address stays
        // empty.
        if (link->eDLAFlg == 'Y')
            address = link->eDLA2ByteFlg == 'Y' ? nuboHex(link->ulDLA, 4) : "  " + nuboHex(link->ulDLA & 0xFF, 2);
        indented(nuboPad(name, 12) + "    " + address);
    }
}

// The partitions of the host device of the range, each "proc.css.name".
std::vector<std::string> nuboRangePartitions(const s_NuboDevice& range, const tagHCU* hcu)
{
    std::vector<std::string> partitions;
    // No host control unit means no partitions; the caller then prints the range with that column
    // empty.
    if (hcu == nullptr)
        return partitions;
    for (intptr_t entry : vla_records(hcu->vlaHDevs)) {
        const auto* device = reinterpret_cast<const tagHDEV*>(entry);
        // The range's key is compared with the host's device id, not with the device number shown
        // in the report.
        if (device == nullptr || device->ulDevId != range.key)
            continue;
        for (intptr_t p : vla_records(device->vlaHParts)) {
            const auto* part = reinterpret_cast<const tagHPART*>(p);
            if (part == nullptr)
                continue;
            char text[40];
            std::snprintf(text, sizeof text, "%s.%X.%s", part->lpHProc ? part->lpHProc->szProcId : "", part->ulCssId,
                          part->szName);
            partitions.emplace_back(text);
        }
        // The first device with a matching id settles it, and the rest of the array is not
        // searched.
        break;
    }
    return partitions;
}

// Returns nine values in the order of kNuboRangeWidths, with the partitions at index 7, where
// ranges() relies on finding them.
std::vector<std::string> nuboRangeRow(const s_NuboDevice& range, const std::string& partitions)
{
    char first[24];
    std::snprintf(first, sizeof first, "%04X,%u", range.number, range.count);
    char addresses[16];
    // The last address is start plus count minus one: start 40 with 96 devices gives 0x40 + 0x60 -
    // 1, shown as "40-9F". A count of 0 repeats the start instead of falling below it.
    std::snprintf(addresses, sizeof addresses, "%02X-%02X", range.unitAddress,
                  range.unitAddress + range.count - (range.count > 0 ? 1 : 0));
    return {first,          range.type,  range.subchannelSet, nuboHex(range.cuNumber, 4), addresses,
            range.osAccess, range.isNew, partitions,          range.description};
}

// Splits the control unit's ranges into accepted and excluded and prints a table for each group
// that has entries. Anything but "Y" counts as excluded.
void NuboReport::ranges(s_NuboController& controller, const s_NuboCu& cu, const tagHCU* hcu)
{
    std::vector<const s_NuboDevice*> accepted;
    std::vector<const s_NuboDevice*> excluded;
    for (const s_NuboDevice* d : wizard_.devices(&controller)) {
        if (d->cuNumber != cu.number)
            continue;
        (nuboIs(d->selected, "Y") ? accepted : excluded).push_back(d);
    }
    const std::vector<std::string> header = {"Device Number", "Type", "SCHS",  "CU Number",  "UA Range",
                                             "OS Access",     "New",  "LPARs", "Description"};
    if (!accepted.empty()) {
        put(kNuboCrLf);
        indented("Connected device ranges:");
        indented(nuboColumns(header, kNuboRangeWidths));
        // Puts a blank line after a range that took several lines, but only when another range
        // follows, so the table does not end with one.
        bool afterSeveral = false;
        for (const s_NuboDevice* d : accepted) {
            if (afterSeveral)
                put(kNuboCrLf);
            const std::vector<std::string> partitions = nuboRangePartitions(*d, hcu);
            // The first partition stands in the range's own row. The others follow in rows that
            // are empty up to the LPARs column, so they line up under it.
            indented(nuboColumns(nuboRangeRow(*d, partitions.empty() ? "" : partitions.front()), kNuboRangeWidths));
            for (size_t i = 1; i < partitions.size(); ++i)
                indented(nuboColumns({"", "", "", "", "", "", "", partitions[i]}, kNuboRangeWidths));
            afterSeveral = partitions.size() > 1;
        }
    }
    if (!excluded.empty()) {
        std::vector<std::string> shortHeader = header;
        // Index 7 is the LPARs column, which the excluded table does not show. The heading here
        // and each row below must lose the same entry to fit the shorter widths.
        shortHeader.erase(shortHeader.begin() + 7);
        put(kNuboCrLf);
        indented("device ranges proposed, but excluded:");
        indented(nuboColumns(shortHeader, kNuboExcludedRangeWidths));
        for (const s_NuboDevice* d : excluded) {
            std::vector<std::string> row = nuboRangeRow(*d, "");
            row.erase(row.begin() + 7);
            indented(nuboColumns(row, kNuboExcludedRangeWidths));
        }
    }
}

void NuboReport::moves(const s_NuboController& controller)
{
    // The list may be null, which counts as no moves; the section then leaves no heading behind.
    const int32_t count = controller.moves != nullptr ? ocl_size(controller.moves) : 0;
    if (count <= 0)
        return;
    put(kNuboCrLf);
    heading("The following control units were moved to a different KWB controller:");
    for (int32_t i = 0; i < count; ++i) {
        const auto* move = reinterpret_cast<const NuboMove*>(ocl_at(controller.moves, i));
        // A move without its host control unit has no number to show and is skipped, while the
        // heading is already written by then.
        if (move == nullptr || move->lpHCu == nullptr)
            continue;
        // The length is bounded by the array because the name may fill it without a terminating
        // null; a plain copy as a C string could then read past the field.
        const std::string from(move->szOldController, strnlen(move->szOldController, sizeof move->szOldController));
        const std::string to(move->szNewController, strnlen(move->szNewController, sizeof move->szNewController));
        put("CU " + nuboHex(move->lpHCu->ulCuNumber, 4) + " was moved from controller \"" + from +
            "\" to controller \"" + to + "\"" + kNuboCrLf);
    }
    put("\r\n\r\n");
}

} // namespace

// Builds a new report for each call, so nothing is carried over from an earlier one. With a host
// the call also refreshes the used marks of the wizard's groups.
std::string nubosummary_report(NuboWizard& wizard, bool attended)
{
    return NuboReport(wizard, attended).write();
}
