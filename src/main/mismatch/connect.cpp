// Connection mismatches: the master's cables and connections that are to
// change taken off before the connect engine runs, the attributes of the
// connections it made (cable, permanence, fibre-link losses) carried over,
// and the inventory cables that the new connections duplicate removed
// after the run.
#include "main/mismatch/connect.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/impconn.h"
#include "di/importconn.h"
#include "di/objname.h"
#include "main/compare/autosel.h"
#include "main/mismatch/cloud.h"
#include "main/mismatch/connends.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "workers.h"

namespace {

constexpr const char* kAnonymousTrunk = "<Anonymous Trunk>";

#define CONNECT_MISMATCH_TRACE(...) obuTrace(MCF_CONNECT_TRACE, __FILE_NAME__, __LINE__, __VA_ARGS__)

bool isAnyCase(const char* text, const char* word)
{
    return text != nullptr && strcasecmp(text, word) == 0;
}

const char* textOf(const char* text)
{
    return text != nullptr ? text : "";
}

// Labels "" and "<Anonymous Trunk>" name no cable.
bool namesCable(const char* label)
{
    return label != nullptr && label[0] != '\0' && !isAnyCase(label, kAnonymousTrunk);
}

// The pre-steps write the connection's outcome to its object mismatch.
s_mismatch* parentOf(const s_mismatch* m)
{
    return const_cast<s_mismatch*>(m->parent);
}

bool parentDisabled(const s_mismatch* m)
{
    return m->parent != nullptr && m->parent->displayState == MISMATCH_DSTATE_DISABLE;
}

// A disabled parent: the master's variant stands for both.
int32_t masterSelected(s_mismatch* m)
{
    if (s_mismatch* parent = parentOf(m))
        parent->resolution = MISMATCH_RESOLUTION_MCF_SELECTED;
    m->resolution = MISMATCH_RESOLUTION_MCF_SELECTED;
    return 0;
}

std::string connectionText(const s_mismatch* m, const char* targetType, const char* target)
{
    return std::string(textOf(m->sourceType)) + ":" + textOf(m->name) + " --> " + textOf(targetType) + ":" +
           textOf(target);
}

// Fails the mismatch with the text, traced as well; -1.
int32_t failTraced(s_mismatch* m, const std::string& text)
{
    CONNECT_MISMATCH_TRACE("%s", text.c_str());
    m->resolution = MISMATCH_RESOLUTION_FAILED;
    mcf_setMismatchMessage(m, "%s", text.c_str());
    return -1;
}

int32_t implicitTraced(s_mismatch* m, const std::string& text)
{
    CONNECT_MISMATCH_TRACE("%s", text.c_str());
    m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
    mcf_setMismatchMessage(m, "%s", text.c_str());
    return 0;
}

tagCABLE* cableNamed(const char* label, int32_t* count)
{
    void* found = nullptr;
    *count = ieHash_findObject(IETABLE_CABLE, label, &found);
    return *count > 0 && mcf_isLive(found) ? static_cast<tagCABLE*>(found) : nullptr;
}

bool isLinkedPsConverter(const tagHEADER* object)
{
    const auto* connector = reinterpret_cast<const tagCONNECTOR*>(object);
    return object != nullptr && object->type == TYPE_CONNECTOR && connector->wKind == CONNECTOR_PARALLEL_TO_SERIAL &&
           connector->lpLower != nullptr;
}

// The converter the source names, or the one holding the side's cable
// owner.
tagHEADER* converterOf(const s_mismatch* m, int side)
{
    if (mcf_is(m->sourceType, "CONVERTR"))
        return findInHashTable(m->name, "CONVERTR");
    tagCMINT* owner = getCableOwner(m, side);
    return owner != nullptr && owner->hdr.type == TYPE_CONNECTOR ? &owner->hdr : nullptr;
}

// Whether the patchport end faces an isolated chain down ("down"), up
// ("up") or neither, on the side's connection rows.
const char* patchportFacing(int side, const char* name)
{
    std::string other;
    mcf_otherPatchportSide(other, name);
    if (mcf_isConnectionSource(side, "PATCHPRT", name) != 0 ||
        mcf_isConnectionTarget(side, "PATCHPRT", other.c_str()) != 0)
        return "down";
    if (mcf_isConnectionTarget(side, "PATCHPRT", name) != 0 ||
        mcf_isConnectionSource(side, "PATCHPRT", other.c_str()) != 0)
        return "up";
    return "(none)";
}

struct ChainHint {
    tagPHYSOBJ* patchport = nullptr;
    int32_t side = 0;
};

// The patchport end of an isolated chain of the local configuration,
// remembered with the side the disconnection turns.
void rememberChainEnd(const char* name, ChainHint& first, ChainHint& second)
{
    if (!mcf_patchportChainTest(1, name))
        return;
    const char* facing = patchportFacing(1, name);
    CONNECT_MISMATCH_TRACE("%s: %s:%s is facing %s in an isolated patchport chain in the local configuration",
                           "mcf_preprocess_disconnect", "PATCHPRT", name, facing);
    const bool front = std::strlen(name) >= 6 && std::strcmp(name + std::strlen(name) - 6, ".front") == 0;
    ChainHint hint;
    if (std::strcmp(facing, "up") == 0)
        hint = {reinterpret_cast<tagPHYSOBJ*>(findInHashTable(name, "PATCHPRT")), front ? 1 : 0};
    else if (std::strcmp(facing, "down") == 0)
        hint = {reinterpret_cast<tagPHYSOBJ*>(findInHashTable(name, "PATCHPRT")), front ? 0 : 1};
    else
        return;
    (first.patchport == nullptr ? first : second) = hint;
}

int32_t modifyConnectFiberLink(tagCMINT* owner, s_mismatch* m)
{
    const char* attribute = mcf_attributeName(m);
    const std::string text = connectionText(m, m->targetType, m->target);
    if (owner == nullptr)
        return failTraced(m, std::string("modifyConnectFiberLink: cable owner not found for connection ") + text);
    const char* value = mcf_localValue(m);
    if (isAnyCase(attribute, "Permanent")) {
        cmInt_setConnectionPermanent(owner, isAnyCase(value, "Yes"));
        return mcf_succeed(m);
    }
    std::string trimmed = value;
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
        trimmed.pop_back();
    const float loss = std::strtof(trimmed.c_str(), nullptr);
    const bool transmit = isAnyCase(attribute, "Transmit Loss");
    if (tagTAMBOLINK* link = owner->lpTamboLink) {
        mcf_save(link);
        (transmit ? link->fXmitLoss : link->fRecvLoss) = loss;
        return mcf_succeed(m);
    }
    const std::string prefix = std::string("modifyConnectFiberLink: ") + attribute;
    if (loss == 0.0F && !cmInt_isSerial(owner))
        return implicitTraced(m, prefix + "=0.0 is implicit in non-serial connection " + text);
    tagCMINT* linkOwner = mcf_getFiberLinkOwner(owner);
    const bool patchportOwner =
        owner->hdr.type == TYPE_CONNECTOR && reinterpret_cast<tagCONNECTOR*>(owner)->wKind == CONNECTOR_PATCHPORT;
    if (patchportOwner) {
        if (linkOwner != nullptr)
            return implicitTraced(m, std::string("modifyConnectFiberLink: resolution of ") + attribute +
                                         " is implicit with patchport cable owner: " + text);
        if (loss == 0.0F)
            return implicitTraced(m, prefix + "=0.0 is implicit on incomplete patchport connection: " + text);
    } else if (loss == 0.0F && linkOwner != nullptr && linkOwner != owner) {
        return implicitTraced(m, prefix + "=0.0 is implicit: cable owner " + mcf_barText(owner) +
                                     " differs from fiber link owner " + mcf_barText(linkOwner) + ": " + text);
    } else if (loss == 0.0F && linkOwner == owner && mcf_is(m->sourceType, "PATCHPRT")) {
        return implicitTraced(m, prefix + "=0.0 is implicit: assuming 'standing' patchport " + textOf(m->name) + ": " +
                                     text);
    }
    return failTraced(m, std::string("modifyConnectFiberLink: link owner not found for connection ") + text);
}

int32_t modifyConnectCable(tagCMINT* owner, s_mismatch* m)
{
    const char* attribute = mcf_attributeName(m);
    if (!mcf_is(attribute, "Cable ID")) {
        if (!mcf_is(attribute, "Type") && !mcf_is(attribute, "Length") && !mcf_is(attribute, "Loss A") &&
            !mcf_is(attribute, "Loss B") && !mcf_is(attribute, "Comment"))
            return 0;
        if (owner->lpCable == nullptr) {
            m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
            return -1;
        }
        return applyCableAttribute(owner->lpCable, m);
    }
    const char* master = m->oldValue;
    const char* local = mcf_localValue(m);
    const bool wanted = m->verb == MISMATCH_ADD || local[0] != '\0';
    int32_t count = 0;
    tagCABLE* masterCable = namesCable(master) ? cableNamed(master, &count) : nullptr;
    if (count > 1)
        return mcf_fail(m, "object id is not unique: \"%s\"", master);
    if (namesCable(local) && (cableNamed(local, &count), count > 1))
        return mcf_fail(m, "object id is not unique: \"%s\"", local);
    if (!wanted) {
        if (!namesCable(master))
            return 0;
        return masterCable != nullptr ? mcf_succeed(m) : mcf_fail(m, "object not found: \"%s\"", master);
    }
    const bool anonymous = isAnyCase(local, kAnonymousTrunk);
    tagCABLE* cable = cable_saveNew(anonymous ? "" : local, anonymous ? CABLE_MM_TRUNK : CABLE_SM_JUMPER, "");
    if (cable == nullptr)
        return mcf_fail(m, "create object failed: \"%s\"", local);
    if (masterCable != nullptr) {
        // An anonymous trunk stays a trunk, which is what makes it one.
        if (!anonymous)
            cable->sCableType = masterCable->sCableType;
        std::memcpy(cable->szLength, masterCable->szLength, sizeof cable->szLength);
        cable->fLossA = masterCable->fLossA;
        cable->fLossB = masterCable->fLossB;
        std::memcpy(cable->szComment, masterCable->szComment, sizeof cable->szComment);
    }
    mcf_save(owner);
    // What the connect engine laid there gives way.
    if (owner->lpCable != nullptr)
        cable_disconnect(owner);
    cable_assign(cable, owner);
    return mcf_succeed(m);
}

int32_t modifyConnect(s_mismatch* m)
{
    const char* attribute = mcf_attributeName(m);
    const std::string text = connectionText(m, m->targetType, m->target);
    CONNECT_MISMATCH_TRACE("%s: %s - %s", "modifyConnect", text.c_str(), textOf(attribute));
    for (const char* implicit : {"Source Type", "Source Unique Key", "Target Type", "Target Unique Key",
                                 "LOGLINK Target Unique Key", "Sequence"})
        if (mcf_is(attribute, implicit)) {
            m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
            return 0;
        }
    tagCMINT* owner = getCableOwner(m, 1);
    if (owner == nullptr)
        return failTraced(m, std::string("modifyConnect: cable owner not found for connection ") + text);
    if (mcf_is(attribute, "Target")) {
        if (m->parent != nullptr && m->parent->resolution == MISMATCH_RESOLUTION_FAILED) {
            m->resolution = MISMATCH_RESOLUTION_FAILED;
            return -1;
        }
        if (tagTAMBOLINK* link = owner->lpTamboLink) {
            mcf_save(link);
            if (m->transmitLoss > 0)
                link->fXmitLoss = m->transmitLoss;
            if (m->receiveLoss > 0)
                link->fRecvLoss = m->receiveLoss;
        }
        return mcf_succeed(m);
    }
    if (isAnyCase(attribute, "Permanent") || isAnyCase(attribute, "Transmit Loss") ||
        isAnyCase(attribute, "Receive Loss"))
        return modifyConnectFiberLink(owner, m);
    return modifyConnectCable(owner, m);
}

} // namespace

int32_t applyConnectMismatch(s_mismatch* m)
{
    if (m->kind == MISMATCH_OBJECT && m->verb == MISMATCH_ADD) {
        // The connect engine made it.
        if (m->resolution == MISMATCH_RESOLUTION_NOT_IMPLEMENTED)
            m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
        return 0;
    }
    // A deleted connection was broken before the run.
    if (m->kind == MISMATCH_OBJECT && m->verb == MISMATCH_DELETE)
        return 0;
    if (m->kind == MISMATCH_ATTRIBUTE && m->verb != MISMATCH_DELETE)
        return modifyConnect(m);
    mcf_traceSkipped("applyConnectMismatch", m);
    return 0;
}

int32_t mcf_preprocess_cable(s_mismatch* m)
{
    if (m->selection != MISMATCH_SEL_LOCAL || m->kind != MISMATCH_ATTRIBUTE || m->verb != MISMATCH_MODIFY ||
        !mcf_is(m->oldColumn, "Cable ID"))
        return 0;
    if (parentDisabled(m))
        return masterSelected(m);
    if (!namesCable(m->oldValue))
        return 0;
    int32_t count = 0;
    tagCABLE* cable = cableNamed(m->oldValue, &count);
    if (cable == nullptr)
        return mcf_fail(m, "object not found: \"%s\"", m->oldValue);
    tagCMINT* end = cable_findCmInt(cable);
    if (end == nullptr) {
        m->resolution = MISMATCH_RESOLUTION_FAILED;
        mcf_setMismatchMessage(m, "cable %s not used in the connection with object %s", m->oldValue, textOf(m->name));
        return -1;
    }
    undo_save(&end->hdr);
    cable_disconnect(end);
    return 0;
}

int32_t mcf_preprocess_disconnect(s_mismatch* m)
{
    if (m->selection != MISMATCH_SEL_LOCAL || m->kind != MISMATCH_ATTRIBUTE ||
        (m->verb != MISMATCH_DELETE && m->verb != MISMATCH_MODIFY) || !mcf_is(m->oldColumn, "Target"))
        return 0;
    s_mismatch* parent = parentOf(m);
    if (parent == nullptr)
        return 0;
    if (parentDisabled(m))
        return masterSelected(m);
    std::string sourceType = textOf(m->sourceType);
    std::string sourceName = textOf(m->name);
    std::string targetType = textOf(m->masterTargetType);
    std::string targetName = textOf(m->masterTarget);
    CONNECT_MISMATCH_TRACE("%s: %s", "mcf_preprocess_disconnect",
                           connectionText(m, m->masterTargetType, m->masterTarget).c_str());
    const bool outgoing = mcf_isOutgoingInterface(m->sourceType, m->name);
    bool converterCase = false;
    if (sourceType == "CONVERTR") {
        converterCase = m->verb == MISMATCH_MODIFY && !outgoing && isLinkedPsConverter(converterOf(m, 2));
        if (!converterCase) {
            parent->resolution = MISMATCH_RESOLUTION_IMPLICIT;
            CONNECT_MISMATCH_TRACE("%s: source is converter - do nothing here", "mcf_preprocess_disconnect");
            return 0;
        }
    }
    const bool ownerCase = outgoing || converterCase;
    tagPHYSOBJ* end = nullptr;
    if (ownerCase)
        end = reinterpret_cast<tagPHYSOBJ*>(getCableOwner(m, 2));
    else
        end = mcf_getConnectionInterface(m->name, m->sourceType, "Source");
    if (end == nullptr) {
        const std::string text = ownerCase ? "mcf_preprocess_disconnect: cable owner not found for connection " +
                                                 connectionText(m, m->masterTargetType, m->masterTarget)
                                           : "object not found: \"" + sourceName + "\"";
        return failTraced(parent, text);
    }
    if (m->verb == MISMATCH_MODIFY && ownerCase && isLinkedPsConverter(&end->hdr)) {
        CONNECT_MISMATCH_TRACE("%s: target is PS converter \"%s:%s\"", "mcf_preprocess_disconnect", targetType.c_str(),
                               targetName.c_str());
        CONNECT_MISMATCH_TRACE("%s: must break connection on serial outgoing interface", "mcf_preprocess_disconnect");
        std::string serialOut;
        mcf_converterSerialOut(serialOut, targetName.c_str());
        std::string belowType;
        std::string belowName;
        if (serialOut.empty())
            return failTraced(parent, "mcf_preprocess_disconnect: can't not name of serial outgoing interface of PS "
                                      "converter \"" +
                                          targetType + ":" + targetName + "\"");
        if (mcf_getConnectionTarget(2, belowType, belowName, "CONVERTR", serialOut.c_str()) != 0)
            return failTraced(parent, "mcf_preprocess_disconnect: can't get name of target connected to PS converter "
                                      "\"" +
                                          targetType + ":" + targetName + "\"");
        sourceType = "CONVERTR";
        sourceName = serialOut;
        targetType = belowType;
        targetName = belowName;
        end = reinterpret_cast<tagPHYSOBJ*>(reinterpret_cast<tagCONNECTOR*>(end)->lpLower);
        CONNECT_MISMATCH_TRACE("%s: redefined connection to be removed: %s:%s --> %s:%s", "mcf_preprocess_disconnect",
                               sourceType.c_str(), sourceName.c_str(), targetType.c_str(), targetName.c_str());
    }
    ChainHint first;
    ChainHint second;
    if (currentAutoSelContext() != nullptr) {
        if (sourceType == "PATCHPRT")
            rememberChainEnd(sourceName.c_str(), first, second);
        if (targetType == "PATCHPRT")
            rememberChainEnd(targetName.c_str(), first, second);
    }
    setMCFErrorMsg("");
    const std::string& named = ownerCase ? targetName : sourceName;
    const int32_t disconnected =
        mcf_disconnect(named.c_str(), 0, end, first.patchport, first.side, second.patchport, second.side);
    const char* error = getMCFErrorMsg();
    if (error != nullptr && error[0] != '\0')
        return failTraced(parent, sourceName + ": " + error);
    if (m->verb == MISMATCH_DELETE && disconnected != 0)
        return failTraced(parent, "object not found: \"" + sourceName + "\"");
    if (m->verb == MISMATCH_DELETE)
        parent->resolution = MISMATCH_RESOLUTION_SUCCEEDED;
    return 0;
}

int32_t mcf_postprocess_cable(s_mismatch* m)
{
    if (m->selection != MISMATCH_SEL_LOCAL || m->kind != MISMATCH_ATTRIBUTE ||
        (m->verb != MISMATCH_ADD && m->verb != MISMATCH_MODIFY) || !mcf_attributeIs(m, "Cable ID"))
        return 0;
    if (parentDisabled(m))
        return masterSelected(m);
    const char* local = mcf_localValue(m);
    if (!namesCable(local))
        return 0;
    int32_t count = 0;
    tagCABLE* cable = cableNamed(local, &count);
    if (cable == nullptr)
        return 0;
    // The connection holds the cable the apply made, which the index does
    // not know: one the index knows lies in the inventory, unless in use.
    if (cable->lpLastConnection == nullptr)
        return mcf_fail(m, "object still in use: \"%s\"", local);
    ieHashTbl_removeEntry(IETABLE_CABLE, local, cable);
    cable_delete(cable);
    return 0;
}
