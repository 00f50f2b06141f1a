// Each check builds its report in a string of whatever length the problems
// need, and only the caller's buffer cuts it.
#include "di/dirsocroute.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cmrec.h"
#include "di/chpidtambo.h"
#include "di/dirsoc.h"
#include "di/hiterat.h"
#include "di/hportlnk.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "di/route.h"
#include "di/routesearch.h"
#include "hi/hchpid.h"
#include "objs/obuhcp.h"
#include "objs/set.h"
#include "physrec.h"
#include "relset.h"
#include "textbuf.h"

namespace {

// The partners of a socket are examined this many levels deep.
constexpr int kMaxDepth = 3;

const tagHPORT* hostPortOf(const tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    RECORD_CHECK(socket->lpHPort, TYPE_HPORT);
    RECORD_CHECK(socket->lpHPort->lpHSwitch, TYPE_HSWITCH);
    return socket->lpHPort;
}

unsigned switchNumber(const tagHPORT* hport)
{
    return static_cast<unsigned>(hport->lpHSwitch->ulSwitchNum);
}

unsigned portNumber(const tagHPORT* hport)
{
    return static_cast<unsigned>(hport->ulPortNum);
}

template <class T> void addOnce(std::vector<T*>* list, T* record)
{
    if (std::find(list->begin(), list->end(), record) == list->end())
        list->push_back(record);
}

bool hasConnectedPath(const tagHCHPID* chpid)
{
    return chpid->lpPath != nullptr && chpid->lpPath->lConnCount > 0;
}

// A CHPID that no channel path carries (its processor on no machine) has
// no physical route; the route query is asked only of the others.
bool hasARoute(const tagHCUCHPID* link)
{
    return link->lpHChpid->lpPath != nullptr && HCuChpid_hasARoute(link);
}

bool isDynamicSwitch(const tagHCHPID* chpid, const tagHPORT* hport)
{
    return HChpid_isTambo(chpid) && chpid->eDynamicSwIdPresent == 'Y' &&
           chpid->ulDynamicSwId == hport->lpHSwitch->ulSwitchNum;
}

bool usesLinkAddress(const tagHCUCHPID* link, const tagHPORT* hport)
{
    return link->eDLAFlg == 'Y' && link->ulDLA == hport->ulPortNum;
}

// "\r\nCHPID P1.4A to CU 0100", with the link address through which a Tambo
// CHPID reaches the control unit.
std::string problemLine(const tagHCUCHPID* link)
{
    const tagHCHPID* chpid = link->lpHChpid;
    NameText name(nameObjectBarText, chpid);
    std::string line =
        formatString("\r\nCHPID %s to CU %4.4X", name.text, static_cast<unsigned>(link->lpHCu->ulCuNumber));
    if (HChpid_isTambo(chpid) && chpid->eDynamicSwIdPresent == 'Y' && link->eDLAFlg == 'Y') {
        const auto address = static_cast<unsigned>(link->ulDLA);
        line += link->eDLA2ByteFlg == 'Y' ? formatString(" using link address %4.4X", address)
                                          : formatString(" using link address %2.2X.%2.2X",
                                                         static_cast<unsigned>(chpid->ulDynamicSwId), address);
    }
    return line;
}

// True when there are problems; the report, when one is wanted, is the
// port's header and one line per problem.
bool reportProblems(std::string* report, int32_t header, const tagHPORT* hport,
                    const std::vector<const tagHCUCHPID*>& problems)
{
    if (problems.empty())
        return false;
    if (report != nullptr) {
        *report = formatString(RingString(header), switchNumber(hport), portNumber(hport));
        for (const tagHCUCHPID* link : problems)
            *report += problemLine(link);
    }
    return true;
}

template <class Keep> std::vector<const tagHCUCHPID*> linksWhere(const tagVLA* links, Keep keep)
{
    std::vector<const tagHCUCHPID*> kept;
    rel_forEach<const tagHCUCHPID>(links, [&](const tagHCUCHPID* link) {
        if (keep(link))
            kept.push_back(link);
    });
    return kept;
}

// A spanned CHPID's link is carried when the link's control unit and link
// address have a route through an instance of the CHPID whose channel path
// is cabled; the searcher takes the instance, so the link stays as it is.
bool carriedByAnInstance(const tagHCUCHPID* link)
{
    tagHCHPID* chpid = link->lpHChpid;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!obuChpidIsSpannedInCSS(chpid, css))
            continue;
        const tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
        if (instance != nullptr && hasConnectedPath(instance) &&
            HCuChpid_createRouteSearcherVia(link, instance)->hasARoute())
            return true;
    }
    return false;
}

bool chpidProblems(const tagDIRSOC* socket, std::string* report)
{
    const tagHPORT* hport = hostPortOf(socket);
    std::vector<tagHCHPID*> chpids;
    if (cmrec_type(socket->lpDirPL) == TYPE_DIRPORT) {
        RelTemp paths;
        dirPort_pathSet(cmrec_as<tagDIRPORT>(socket->lpDirPL), paths.handle(), false);
        rel_forEachIn<const tagPATH>(paths.get(), [&](const tagPATH* path) {
            rel_forEach<tagHCHPID>(path->vlaPathHChpids, [&](tagHCHPID* chpid) { addOnce(&chpids, chpid); });
        });
    }
    rel_forEach<tagHCHPID>(hport->vlaHChpids, [&](tagHCHPID* chpid) { addOnce(&chpids, chpid); });
    for (const tagHCHPID* chpid : chpids) {
        const auto problems = linksWhere(chpid->vlaHCuChpids, [](const tagHCUCHPID* link) {
            if (hasARoute(link))
                return false;
            return link->lpHChpid->ulAccessMode != CHPID_ACCESS_SPAN || !carriedByAnInstance(link);
        });
        if (reportProblems(report, 7360, hport, problems))
            return true;
    }
    return false;
}

bool cuProblems(const tagDIRSOC* socket, std::string* report)
{
    const tagHPORT* hport = hostPortOf(socket);
    std::vector<const tagHCU*> cus;
    if (cmrec_type(socket->lpDirPL) == TYPE_DIRLINK) {
        RelTemp segments;
        dirLink_segmentSet(cmrec_as<tagDIRLINK>(socket->lpDirPL), segments.handle());
        rel_forEachIn<const tagSEGMENT>(segments.get(), [&](const tagSEGMENT* segment) {
            RelTemp segmentCus;
            segment_HCuSet(segment, segmentCus.handle());
            rel_forEachIn<const tagHCU>(segmentCus.get(), [&](const tagHCU* cu) { addOnce(&cus, cu); });
        });
    }
    rel_forEach<const tagHCU>(hport->vlaHCus, [&](const tagHCU* cu) { addOnce(&cus, cu); });
    for (const tagHCU* cu : cus) {
        const auto problems = linksWhere(cu->vlaHCuChpids, [](const tagHCUCHPID* link) { return !hasARoute(link); });
        if (reportProblems(report, 7361, hport, problems))
            return true;
    }
    return false;
}

// Every CHPID of the configuration whose dynamic switch is the port's.
std::vector<const tagHCHPID*> chpidsSwitchedBy(const tagHPORT* hport)
{
    std::vector<const tagHCHPID*> chpids;
    RelTemp all;
    HChpid_allSet(all.handle());
    rel_forEachIn<const tagHCHPID>(all.get(), [&](const tagHCHPID* chpid) {
        if (isDynamicSwitch(chpid, hport))
            chpids.push_back(chpid);
    });
    return chpids;
}

bool dlaProblems(const tagDIRSOC* socket, std::string* report)
{
    const tagHPORT* hport = hostPortOf(socket);
    std::vector<const tagHCUCHPID*> problems;
    for (const tagHCHPID* chpid : chpidsSwitchedBy(hport)) {
        const auto found = linksWhere(chpid->vlaHCuChpids, [&](const tagHCUCHPID* link) {
            return usesLinkAddress(link, hport) && !hasARoute(link);
        });
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return reportProblems(report, 7362, hport, problems);
}

bool routingProblems(const tagDIRSOC* socket, std::string* report, int depth)
{
    if (depth >= kMaxDepth)
        return false;
    if (chpidProblems(socket, report) || cuProblems(socket, report) || dlaProblems(socket, report))
        return true;
    const tagHPORT* hport = hostPortOf(socket);
    auto partnerProblems = [&](const tagDIRSOC* partner, int32_t header) {
        std::string inner;
        if (!routingProblems(partner, report != nullptr ? &inner : nullptr, depth + 1))
            return false;
        if (report != nullptr) {
            const tagHPORT* other = hostPortOf(partner);
            *report = formatString(RingString(header), switchNumber(hport), portNumber(hport), switchNumber(other),
                                   portNumber(other), inner.c_str());
        }
        return true;
    };
    const tagDIRSOC* dedicated = dirSoc_getDedicatedDirSoc(socket);
    if (dedicated != nullptr && partnerProblems(dedicated, 7363))
        return true;
    if (cmrec_type(socket->lpDirPL) == TYPE_DIRPORT) {
        const tagDIRPORT* chained = dirPort_findChainedDirPort(cmrec_as<tagDIRPORT>(socket->lpDirPL));
        if (chained != nullptr)
            return partnerProblems(chained->lpDirSoc, 7364);
    }
    return false;
}

// The objects of a collection list, in list order.
std::vector<const tagHEADER*> objectsOf(OCL list)
{
    std::vector<const tagHEADER*> objects;
    rel_forEachIn<const tagHEADER>(list, [&](const tagHEADER* object) { objects.push_back(object); });
    return objects;
}

bool sameChpidElsewhere(const tagHCHPID* a, const tagHCHPID* b)
{
    return a != b && a->ulChpid == b->ulChpid && a->lpChpidProc == b->lpChpidProc && a->ulCssId != b->ulCssId &&
           a->ulAccessMode == b->ulAccessMode;
}

// The current objects less those the physical connections account for: a
// control unit a director link reaches though it is not desired, and a
// spanned CHPID's uncabled instance where a cabled one comes before it.
void dropAccepted(const tagDIRSOC* socket, OCL desired, std::vector<const tagHEADER*>* current)
{
    std::vector<const tagSEGMENT*> segments;
    if (cmrec_type(socket->lpDirPL) == TYPE_DIRLINK) {
        RelTemp reached;
        dirLink_segmentSet(cmrec_as<tagDIRLINK>(socket->lpDirPL), reached.handle());
        rel_forEachIn<const tagSEGMENT>(reached.get(), [&](const tagSEGMENT* s) { segments.push_back(s); });
    }
    for (size_t i = current->size(); i-- > 0;) {
        if ((*current)[i]->type != TYPE_HCU || set_in(desired, reinterpret_cast<intptr_t>((*current)[i])))
            continue;
        const tagCTRLUNIT* unit = reinterpret_cast<const tagHCU*>((*current)[i])->lpCtrlunit;
        if (unit != nullptr && std::find(segments.begin(), segments.end(), unit->lpCtrlunitSegment) != segments.end())
            current->erase(current->begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = current->size(); i-- > 0;) {
        if ((*current)[i]->type != TYPE_HCHPID)
            continue;
        const auto* chpid = reinterpret_cast<const tagHCHPID*>((*current)[i]);
        if (chpid->ulAccessMode != CHPID_ACCESS_SPAN || hasConnectedPath(chpid))
            continue;
        const bool cabledBefore = std::any_of(current->begin(), current->begin() + static_cast<std::ptrdiff_t>(i),
                                              [&](const tagHEADER* object) {
                                                  if (object->type != TYPE_HCHPID)
                                                      return false;
                                                  const auto* other = reinterpret_cast<const tagHCHPID*>(object);
                                                  return sameChpidElsewhere(other, chpid) && hasConnectedPath(other);
                                              });
        if (cabledBefore)
            current->erase(current->begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::string objectsReport(const tagHPORT* hport, OCL desired)
{
    RelTemp current;
    HPort_getCurrentHObjs(hport, current.handle());
    std::string report = ocl_size(current.get()) > 0
                             ? formatString(RingString(7367), switchNumber(hport), portNumber(hport),
                                            HPortLnk_getHObjSetText(current.get()))
                             : formatString(RingString(7366), switchNumber(hport), portNumber(hport));
    report += ocl_size(desired) > 0 ? formatString(RingString(7369), HPortLnk_getHObjSetText(desired))
                                    : std::string(RingString(7368));
    return report;
}

// A port chained to another switch is the entry switch of every Tambo CHPID
// that reaches a control unit through the port's link address: such a
// CHPID must be linked to a port of this switch.
const tagHCHPID* chpidMissingEntryLink(const tagHPORT* hport)
{
    for (const tagHCHPID* chpid : chpidsSwitchedBy(hport)) {
        const bool throughPort = !linksWhere(chpid->vlaHCuChpids, [&](const tagHCUCHPID* link) {
                                      return usesLinkAddress(link, hport);
                                  }).empty();
        if (throughPort && (chpid->lpHPort == nullptr || chpid->lpHPort->lpHSwitch != hport->lpHSwitch))
            return chpid;
    }
    return nullptr;
}

bool physLogInconsistencies(const tagDIRSOC* socket, std::string* report)
{
    const tagHPORT* hport = hostPortOf(socket);
    RelTemp currentList;
    RelTemp desired;
    HPort_getCurrentHObjs(hport, currentList.handle());
    HPort_getDesiredHObjs(hport, desired.handle());
    std::vector<const tagHEADER*> current = objectsOf(currentList.get());
    dropAccepted(socket, desired.get(), &current);

    RelTemp remaining;
    RelList kept(remaining.handle(), RelList::APPEND);
    for (const tagHEADER* object : current)
        kept.add(object);
    if ((set_compare(remaining.get(), desired.get()) & SET_EQUAL) == 0) {
        if (report != nullptr)
            *report = objectsReport(hport, desired.get());
        return true;
    }
    if (hport->lpHPortPartner == nullptr)
        return false;
    const tagHCHPID* missing = chpidMissingEntryLink(hport);
    if (missing == nullptr)
        return false;
    if (report != nullptr) {
        NameText name(nameObjectBarText, missing);
        *report = formatString(RingString(7365), name.text, switchNumber(hport));
    }
    return true;
}

// Runs the check; the report goes into the caller's buffer, cut at its
// size, only when there is one and a buffer is given.
template <class Check> bool answer(Check check, const tagDIRSOC* socket, LPSTR text, size_t size)
{
    std::string report;
    if (!check(socket, text != nullptr ? &report : nullptr))
        return false;
    if (text != nullptr)
        TextBuf(text, size).append(report.c_str());
    return true;
}

} // namespace

bool dirSoc_hasRoutingProblems(const tagDIRSOC* socket, LPSTR text, size_t size)
{
    return answer([](const tagDIRSOC* s, std::string* report) { return routingProblems(s, report, 0); }, socket, text,
                  size);
}

bool dirSoc_hasChpidRoutingProblems(const tagDIRSOC* socket, LPSTR text, size_t size)
{
    return answer(chpidProblems, socket, text, size);
}

bool dirSoc_hasCuRoutingProblems(const tagDIRSOC* socket, LPSTR text, size_t size)
{
    return answer(cuProblems, socket, text, size);
}

bool dirSoc_hasDLARoutingProblems(const tagDIRSOC* socket, LPSTR text, size_t size)
{
    return answer(dlaProblems, socket, text, size);
}

bool dirSoc_hasPhysLogInconsistencies(const tagDIRSOC* socket, LPSTR text, size_t size)
{
    return answer(physLogInconsistencies, socket, text, size);
}
