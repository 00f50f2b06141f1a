// One statement's links applied to the model's remote-copy links, and the
// summary at the end of an import.
#include <plat/text.h>

#include <string>
#include <vector>

#include "di/cuint.h"
#include "di/find.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/reach.h"
#include "di/route.h"
#include "di/twilconn.h"
#include "di/twilfile.h"
#include "objs/msgcat.h"

namespace {

// Tested just before a link is created, so links that exist already can still be updated when the
// pair is full.
constexpr int32_t kMaxLinksPerPair = 8;
// Stands for "no link address" in the searches and is also what is stored in lDLA for such a link.
constexpr int32_t kNoLinkAddress = -1;

std::string twilInterfaceName(const tagCUINT* cuInt)
{
    char name[RINGSTRING_SIZE];
    shortNameObjectBarText(cuInt, name, sizeof name);
    return name;
}

// The arguments go through C varargs, so each must match its format letter; a std::string has to
// be passed as c_str().
template <class... Args> std::string twilFormatted(LPCSTR format, Args... args)
{
    char text[WSPRINTF_MAX];
    wsprintf(text, format, args...);
    return text;
}

// The first of the CUs whose controller segment holds the interface.
tagHCU* twilSourceCu(const std::vector<tagHCU*>& primaries, const tagCUINT* cuInt)
{
    // Being in the same segment is what ties a CU to the interface. A CU without a controller is
    // passed over before its segment is asked for.
    const tagSEGMENT* segment = cuInt_getSegment(cuInt);
    for (tagHCU* hcu : primaries)
        if (HCu_findController(hcu) != nullptr && HCu_findSegment(hcu) == segment)
            return hcu;
    return nullptr;
}

// The secondary CU that the link is taken to end at, with a note of the
// choice when there were several.
tagHCU* twilTargetCu(const std::vector<tagHCU*>& secondaries, const tagCUINT* cuInt, int32_t linkAddress, uint32_t ssid,
                     uint32_t link, int32_t line)
{
    // Only a CU the configuration places can be reached.
    std::vector<tagHCU*> placed;
    for (tagHCU* hcu : secondaries)
        if (HCu_findController(hcu) != nullptr)
            placed.push_back(hcu);
    std::vector<tagHCU*> reached;
    HCu_findByLink(placed, cuInt, linkAddress, reached);
    // When no placed CU is reached, the choice falls back to all secondaries, which may include
    // one without a controller; twilApplyLink refuses to create a link to such a CU. The list of
    // secondaries must not be empty, because front() is taken; twilCusOfSSID sees to that.
    const std::vector<tagHCU*>& from = reached.empty() ? secondaries : reached;
    tagHCU* target = from.front();
    if (from.size() < 2)
        return target;
    std::string note;
    if (reached.empty())
        note =
            twilFormatted("More than one control unit matching SSID %4.4X can be found.  Control unit %4.4X was chosen "
                          "as the target for the connection using link %8.8X.",
                          ssid, target->ulCuNumber, link);
    else if (linkAddress == kNoLinkAddress)
        note = twilFormatted("More than one control unit matching SSID %4.4X.  Control unit %4.4X was chosen as the "
                             "target for the connection using link %8.8X.",
                             ssid, target->ulCuNumber, link);
    else
        note = twilFormatted("More than one control unit matching SSID %4.4X can be found using link address %4.4X.  "
                             "Control unit %4.4X was chosen as the target for the connection using link %8.8X.",
                             ssid, static_cast<uint32_t>(linkAddress), target->ulCuNumber, link);
    // Informational only: the link is still applied, to the first candidate in the list.
    ieErrMgr_lineInformational(note.c_str(), 0, line);
    return target;
}

// Never returns an empty list: when nothing matches, ietwil_fail throws and the whole statement is
// given up.
std::vector<tagHCU*> twilCusOfSSID(uint32_t ssid, int32_t line)
{
    std::vector<tagHCU*> cus;
    if (HCu_findBySSID(static_cast<int32_t>(ssid), cus) == 0)
        ietwil_fail(ErrorCode::Statement, twilFormatted("No control unit was found matching SSID %4.4X.", ssid), line);
    return cus;
}

void twilWarn(const std::string& text, int32_t line)
{
    ieErrMgr_lineWarning(text.c_str(), 0, line);
}

// One link value of the statement; the counts take it when it was applied.
void twilApplyLink(const TWILCommand& command, const std::vector<tagHCU*>& primaries,
                   const std::vector<tagHCU*>& secondaries, uint32_t value, int32_t line, TWILCounts& counts)
{
    // The link value packs three numbers: SAID in the high 16 bits, link address in the next 8,
    // CUADD in the low 8. So 01230401 means SAID 0123, link address 04 and CUADD 01.
    const uint32_t said = value >> 16;
    std::vector<tagCUINT*> found;
    cuInt_findBySAID(primaries, static_cast<int32_t>(said), found);
    if (found.empty()) {
        twilWarn(
            twilFormatted("No controller channel interface was found matching SSID %4.4X and SAID %4.4X.  Link %8.8X "
                          "was ignored.",
                          command.primarySSID, said, value),
            line);
        return;
    }
    // An ambiguous SAID is reported as an error, where an unknown one is a warning. In both cases
    // just this link is skipped and the statement's other links go on.
    if (found.size() > 1) {
        ieErrMgr_lineError(twilFormatted("More than one controller channel interface was found matching SSID %4.4X and "
                                         "SAID %4.4X.  Link %8.8X was ignored.",
                                         command.primarySSID, said, value)
                               .c_str(),
                           0, line);
        return;
    }
    tagCUINT* cuInt = found.front();
    const std::string name = twilInterfaceName(cuInt);
    // The interface was found among the primaries, but the link must also start at a primary CU in
    // the interface's own segment.
    tagHCU* source = twilSourceCu(primaries, cuInt);
    if (source == nullptr) {
        twilWarn(
            twilFormatted("No control unit with SSID %4.4X was found in the segment of channel interface %s.  Link "
                          "%8.8X was ignored.",
                          command.primarySSID, name.c_str(), value),
            line);
        return;
    }
    // An address byte of zero means that no address was given and becomes -1; it is not looked up
    // as address 0.
    const uint32_t addressBits = (value >> 8) & 0xFF;
    const int32_t linkAddress = addressBits != 0 ? static_cast<int32_t>(addressBits) : kNoLinkAddress;
    tagHCU* target = twilTargetCu(secondaries, cuInt, linkAddress, command.secondarySSID, value, line);

    // The link is identified by interface, target and link address together. The same pair with
    // another address is therefore another link, not an update of this one.
    tagCUINTCU* link = cuIntCu_find(cuInt, target, linkAddress);
    // The marks hold the links taken earlier in this import. The first mention wins, and the
    // warning names the line it stood on.
    if (link != nullptr && ieUpdated_contains(link)) {
        twilWarn(
            twilFormatted("A connection from %s to control unit %4.4X using link address %2.2X was already encountered "
                          "at line %6.6d.  Link %8.8X was ignored.\n",
                          name.c_str(), target->ulCuNumber, addressBits, ieUpdated_line(link), value),
            line);
        return;
    }
    // Built ahead because two checks below use it: a target without a controller, and a new link
    // for which no route is found.
    const std::string noRoute = twilFormatted("There is no physical route for the connection from %s to control unit "
                                              "%4.4X using link %8.8X.  This link was ignored.",
                                              name.c_str(), target->ulCuNumber, value);
    const bool created = link == nullptr;
    if (created) {
        if (HCuPair_getLinkCount(source, target) >= kMaxLinksPerPair) {
            twilWarn(
                twilFormatted("The maximum number of links between %4.4X and %4.4X has been reached.  Link %8.8X was "
                              "ignored.",
                              command.primarySSID, command.secondarySSID, value),
                line);
            return;
        }
        // A control unit outside the plant has no route to it.
        if (HCu_findController(target) == nullptr) {
            twilWarn(noRoute, line);
            return;
        }
        // The link has to exist before its route can be asked for, so it is created first and
        // deleted again below if it has none.
        link = cuIntCu_create(cuInt, target->lpCtrlunit);
    }
    // Source and link address are settled before the route check, so that the check sees the link
    // as it will stay. The flag collects whether any step altered the link.
    bool changed = cuIntCu_rejoinToSourceCu(link, source->lpCtrlunit);
    if (link->lDLA != linkAddress) {
        cuIntCu_setDLA(link, linkAddress);
        changed = true;
    }
    // Applies to new links only: an existing link is kept even without a route. The return comes
    // before the counts and the mark, so a deleted link leaves no trace in either.
    if (created && !cuIntCu_hasARoute(link)) {
        twilWarn(noRoute, line);
        cuIntCu_delete(link);
        return;
    }
    const int32_t cuadd = static_cast<int32_t>(value & 0xFF);
    if (link->lCUADD != cuadd) {
        cuIntCu_setCUADD(link, cuadd);
        changed = true;
    }
    // A statement that gave no device number leaves the link's DEVN as it is.
    if (command.devnGiven && link->lDEVN != static_cast<int32_t>(command.devn)) {
        cuIntCu_setDEVN(link, static_cast<int32_t>(command.devn));
        changed = true;
    }
    // A new link counts once, as created, although the setters above have also set the changed
    // flag. A link that already had all the values counts in neither.
    if (created)
        ++counts.created;
    else if (changed)
        ++counts.updated;
    // Marked even when nothing changed, so that a later repeat in the file is still reported
    // against this line.
    ieUpdated_mark(link, 0, line);
}

} // namespace

// Both SSIDs are resolved before the first link is applied, so a statement that names an unknown
// SSID changes nothing. After that each link stands alone: one that is ignored does not stop the
// next.
void ietwil_applyLinks(const TWILCommand& command, int32_t line, TWILCounts& counts)
{
    const std::vector<tagHCU*> primaries = twilCusOfSSID(command.primarySSID, line);
    const std::vector<tagHCU*> secondaries = twilCusOfSSID(command.secondarySSID, line);
    for (uint32_t value : command.links)
        twilApplyLink(command, primaries, secondaries, value, line, counts);
}

void ietwil_reportSummary(const TWILCounts& counts, const char* what, int32_t line)
{
    std::string text;
    // Processed counts statements, while created and updated count links. One statement with three
    // new links reports 1 and 3.
    if (counts.processed == 0) {
        text = std::string("No ") + what + " were processed.";
    } else {
        text = "Import successful.\r\n" + std::to_string(counts.processed) + " " + what + " command(s) processed";
        if (counts.created > 0)
            text += "\r\n" + std::to_string(counts.created) + " TWIL link(s) created";
        if (counts.updated > 0)
            text += "\r\n" + std::to_string(counts.updated) + " TWIL link(s) updated";
        // Reached when statements were processed but every link was either ignored or already as
        // stated.
        if (counts.created == 0 && counts.updated == 0)
            text += "\r\nNo changes to the KWB configuration were necessary.";
    }
    ieErrMgr_lineInformational(text.c_str(), 0, line);
}
