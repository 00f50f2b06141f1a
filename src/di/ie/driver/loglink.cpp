// The LOGLINK table: the losses of each serial connection put back on its
// serial link, found from the connection's lower end.
#include "di/loglink.h"

#include <string>

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/dirsoc.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieprogress.h"
#include "di/path.h"
#include "di/traccess.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/undo.h"
#include "textbuf.h"

namespace {

constexpr const char* kTable = "LOGLINK";
constexpr const char* kRole = "Target";

const char* loglinkTarget(const ieTableRecord* record)
{
    return traccess_text(record, loglink_fields().target);
}

// The pattern must take three strings in this order: the record's target text, the table and the
// role. "'%s' is not a valid %s %s." with the target X thus reads "'X' is not a valid LOGLINK
// Target."
void loglinkRefuse(const ieTableRecord* record, const char* pattern)
{
    ieErrMgr_recordError(formatString(pattern, loglinkTarget(record), kTable, kRole).c_str(), record);
}

OBJTYPEID loglinkType(const void* object)
{
    return static_cast<const tagHEADER*>(object)->type;
}

// The link is read through the tagCMINT layout, also for the director ports and node identities
// that callers pass, so the object must keep lpTamboLink where a tagCMINT has it. Null in gives
// null out.
tagTAMBOLINK* loglinkOf(const void* cableEnd)
{
    return cableEnd != nullptr ? static_cast<const tagCMINT*>(cableEnd)->lpTamboLink : nullptr;
}

// The director port behind a port node's socket; null for a director link.
tagDIRPORT* loglinkDirPort(const ConnectionNode& node)
{
    tagPHYSOBJ* object = node.interface.getConnectionObject();
    return object != nullptr && loglinkType(object) == TYPE_DIRPORT ? reinterpret_cast<tagDIRPORT*>(object) : nullptr;
}

// The node's object must be a path with a linkage controller. The link is not looked for on the
// path itself but on the lower end of its linkage, and only when that end is a CUINT.
tagTAMBOLINK* loglinkAtChpid(const ConnectionNode& node)
{
    const auto* path = reinterpret_cast<const tagPATH*>(node.interface.getObject());
    LOCALASSERT(path_getLinkageController(path) != nullptr);
    const tagHEADER* lower = iegen_linkageLowerEnd(path);
    // A file may hold a linkage pair without a serial link: no loss then.
    return lower != nullptr && lower->type == TYPE_CUINT ? loglinkOf(lower) : nullptr;
}

// The port's own link wins; only a port without one is followed to the port it is chained with.
tagTAMBOLINK* loglinkAtPort(const ConnectionNode& node)
{
    tagDIRPORT* port = loglinkDirPort(node);
    if (port == nullptr)
        return nullptr;
    if (tagTAMBOLINK* link = loglinkOf(port))
        return link;
    tagDIRPORT* chained = dirPort_findChainedDirPort(port);
    return chained != nullptr ? loglinkOf(chained) : nullptr;
}

// An interface without a link of its own borrows that of its logical superior, but only if the
// superior is a cable end, since loglinkOf may not read other records.
tagTAMBOLINK* loglinkAtCuInt(const ConnectionNode& node)
{
    tagPHYSOBJ* cuint = node.interface.getObject();
    if (tagTAMBOLINK* link = loglinkOf(cuint))
        return link;
    tagHEADER* upper = cmInt_logSuper(cuint);
    return upper != nullptr && cmInt_isCableEnd(upper) ? loglinkOf(upper) : nullptr;
}

} // namespace

// The fields are looked up at the first call and kept, so the returned reference stays valid and
// later calls cost no search.
const LoglinkFields& loglink_fields()
{
    static const LoglinkFields fields{ieFindField(kTable, "Target"), ieFindField(kTable, "Target Type"),
                                      ieFindField(kTable, "Transmit Loss"), ieFindField(kTable, "Receive Loss")};
    return fields;
}

// The cheap test runs first, and the full set is built only for the first object it does not
// accept. From then on the set is not refreshed, so one instance must not be used across changes
// to the chains.
bool LoglinkChainStarts::contains(const void* object)
{
    if (iegen_startsChainFromAbove(object))
        return true;
    if (!all_) {
        OCL starts = ocl_new(1024);
        iegen_collectChainStarts(&starts);
        // A set of records, not of nodes: every path, link and interface may
        // start a chain, and a node per start was an allocation and a miss.
        all_.emplace();
        for (int32_t i = 0; i < ocl_size(starts); ++i)
            all_->insert(reinterpret_cast<const void*>(ocl_at(starts, i)));
        ocl_del(starts);
    }
    return all_->contains(object);
}

// False means that the error has already been reported against the record, so the caller has only
// to skip it.
bool impconn_checkLoglinkTarget(const ieTableRecord* record, const ConnectionNode& node, LoglinkChainStarts& starts)
{
    switch (node.kind) {
    case IETABLE_CHPID:
        if (path_otherLinkagePath(reinterpret_cast<const tagPATH*>(node.interface.getObject())) != nullptr)
            return true;
        loglinkRefuse(record, "'%s' is not involved in a coupling facility connection or a point-to-point SCTC "
                              "connection, so it is not a valid %s %s.");
        return false;
    case IETABLE_PORT:
        // Both are needed: a director port behind the socket, and something connected to the
        // node's interface.
        if (loglinkDirPort(node) != nullptr && !node.interface.getConnectedInterface().isNull())
            return true;
        loglinkRefuse(record, "'%s' is not a valid %s %s.");
        return false;
    case IETABLE_CUINT: {
        const tagHEADER* upper = cmInt_logSuper(node.interface.getObject());
        // An interface below another CUINT is accepted at once; any other still has to pass the
        // chain start test below.
        if (upper != nullptr && upper->type == TYPE_CUINT)
            return true;
        break;
    }
    default:
        break;
    }
    if (starts.contains(node.identity()))
        return true;
    loglinkRefuse(record, "'%s' is not a valid %s %s.");
    return false;
}

// The value is not stored here; it only decides whether a missing link is worth a warning. Without
// a link, a loss of 0 passes silently while 2.5 is reported under the field's name. Null tells the
// caller to write nothing.
tagTAMBOLINK* impconn_findSerialLink(const ConnectionNode& node, const ieTableRecord* record, float value,
                                     LPCSTR fieldName)
{
    tagTAMBOLINK* link = nullptr;
    const bool serial = node.interfaceType() == INTTYPE_SERIAL;
    // A node that is not serial matches no branch and keeps a null link. Neither does a serial
    // patch port, so a nonzero loss given for one draws the "logically complete" warning.
    if (serial && node.kind == IETABLE_CHPID)
        link = loglinkAtChpid(node);
    else if (serial && node.kind == IETABLE_PORT)
        link = loglinkAtPort(node);
    else if (serial && node.kind == IETABLE_CUINT)
        link = loglinkAtCuInt(node);
    else if (serial && node.kind != IETABLE_PATCHPORT)
        link = loglinkOf(node.identity());
    // The reason is worded only when it is told.
    if (link == nullptr && value != 0.0f)
        ieErrMgr_fieldWarning(fieldName,
                              formatString(serial ? "'%s' is not the target of a logically complete Tambo connection."
                                                  : "'%s' is not a serial connection target.",
                                           loglinkTarget(record))
                                  .c_str(),
                              record);
    return link;
}

void import_applyLoglinkTable()
{
    // The CONNECT step files these too; LOGLINK records may come alone.
    for (int32_t table : {IETABLE_PROCESSOR, IETABLE_CHPID, IETABLE_CONTROLLER, IETABLE_CONVERTER, IETABLE_PATCHPORT,
                          IETABLE_SWITCH, IETABLE_PORT, IETABLE_STRING, IETABLE_XBAR, IETABLE_XBARPORT})
        ieHashTbl_populate(table);
    // Asked while the records are applied, which change only losses: the
    // chains stand as they were at the table's start.
    LoglinkChainStarts starts;
    // The marks must be cleared before the loop, which takes any mark it finds for an earlier
    // record of the same target.
    ieUpdated_reset();
    const LoglinkFields& f = loglink_fields();
    const int32_t count = tmgr_recordCount(IETABLE_LOGLINK);
    // Only losses change: the targets' parents are each checked once.
    ieHash_startReading();
    for (int32_t i = 0; i < count; ++i) {
        const ieTableRecord* record = tmgr_getRecord(IETABLE_LOGLINK, i);
        ConnectionNode node;
        ieProgress_step();
        if (!impconn_resolveLoglinkTarget(record, node) || !impconn_checkLoglinkTarget(record, node, starts))
            continue;
        tagPHYSOBJ* identity = node.identity();
        // Duplicates are recognised by the resolved object, not by the target's text, so two
        // spellings of one target still collide. The first record keeps its losses and the later
        // one is refused whole.
        if (ieUpdated_contains(identity)) {
            const std::string file = iegen_displayFileName(ieGetFileName(ieUpdated_file(identity)));
            ieErrMgr_recordError(formatString("The %s %s '%s' was already encountered in file %s line #%6.6ld.", kTable,
                                              kRole, loglinkTarget(record), file.c_str(),
                                              static_cast<long>(ieUpdated_line(identity)))
                                     .c_str(),
                                 record);
            continue;
        }
        // A field that is not given leaves the stored loss alone, whereas a given 0 is written if
        // there is a link. The member pointer selects which of the two losses is set.
        auto apply = [&](int32_t field, LPCSTR name, float tagTAMBOLINK::*loss) {
            if (traccess_given(record, field) == 0)
                return;
            const float value = traccess_real(record, field);
            if (tagTAMBOLINK* link = impconn_findSerialLink(node, record, value, name)) {
                // The link is saved before the write, so that undo holds the old loss.
                undo_save(&link->hdr);
                link->*loss = value;
            }
        };
        apply(f.transmitLoss, "Transmit Loss", &tagTAMBOLINK::fXmitLoss);
        apply(f.receiveLoss, "Receive Loss", &tagTAMBOLINK::fRecvLoss);
        // The target is marked even when no link was found or no loss was given. Records refused
        // above leave no mark.
        ieUpdated_mark(identity, record->fileIndex, record->lineNumber);
    }
    ieHash_endReading();
}
