#include "di/impconn.h"

#include "di/hos.h"
#include "di/ieerrmgr.h"
#include "di/import.h"
#include "di/importconn.h"
#include "di/objname.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"

namespace {

std::unique_ptr<DisconnectList>& impconnList()
{
    static std::unique_ptr<DisconnectList> list;
    return list;
}

struct TwilLinkCounts {
    int32_t created = 0;
    int32_t updated = 0;
};

TwilLinkCounts& impconnTwilLinks()
{
    static TwilLinkCounts counts;
    return counts;
}

std::string impconnBarName(const void* object)
{
    char name[RINGSTRING_SIZE];
    nameObjectBarText(object, name, sizeof name);
    return name;
}

void impconnAddCandidate(const ConnectionInterface& end)
{
    if (!end.isNull() && end.getObjectType() == TYPE_DIRSOC) {
        tagHPORT* port = reinterpret_cast<tagDIRSOC*>(end.getObject())->lpHPort;
        if (port != nullptr)
            import_addPortLinkCandidate(port);
    }
}

} // namespace

DisconnectList& DisconnectList::instance()
{
    if (impconnList() == nullptr)
        impconnList() = std::make_unique<DisconnectList>();
    return *impconnList();
}

void DisconnectList::destroyInstance()
{
    impconnList().reset();
}

void DisconnectList::add(const ConnectionInterface& connection, int32_t file, int32_t line, LPCSTR reason)
{
    LOCALASSERT(!connection.isNull() && reason != nullptr);
    const ConnectionInterface partner = connection.getLogicalConnection();
    if (partner.isNull())
        return;
    entries_.push_back({connection, partner, file, line, reason, connection.getObjectType(), connection.getShortName(),
                        partner.getShortName()});
}

void DisconnectList::report() const
{
    for (const DisconnectEntry& entry : entries_) {
        // A record that was freed since can no longer be connected anywhere.
        const bool live = entry.disconnected.getObject()->hdr.type == entry.disconnectedType;
        if (live && entry.disconnected.getLogicalConnection() == entry.logicalConnection)
            continue;
        const std::string text =
            "Disconnected " + entry.disconnectedName + " from " + entry.partnerName + ". Reason: " + entry.reason + ".";
        ieErrMgr_lineInformational(text.c_str(), entry.file, entry.line);
    }
}

int32_t impconn_getTwilLinksCreated()
{
    return impconnTwilLinks().created;
}

int32_t impconn_getTwilLinksUpdated()
{
    return impconnTwilLinks().updated;
}

void impconn_setTwilLinkCounts(int32_t created, int32_t updated)
{
    impconnTwilLinks() = {created, updated};
}

void impconn_disconnectObject(tagPHYSOBJ* object, int32_t file, int32_t line, LPCSTR reason)
{
    LOCALASSERT(object != nullptr && reason != nullptr);
    if (object->hdr.type != TYPE_HOSINT) {
        impconn_disconnectInterface(ConnectionInterface(object), file, line, reason);
        return;
    }
    auto* hosInt = reinterpret_cast<tagHOSINT*>(object);
    if (hosInt->lpDevInt == nullptr)
        return;
    const std::string text = "Disconnected " + impconnBarName(hosInt->lpDevInt) + " from " + impconnBarName(hosInt) +
                             ". Reason: " + reason + ".";
    ieErrMgr_lineInformational(text.c_str(), file, line);
    hosInt_detach(hosInt);
}

void impconn_disconnectInterface(const ConnectionInterface& connection, int32_t file, int32_t line, LPCSTR reason)
{
    if (connection.getConnectedInterface().isNull())
        return;
    const ConnectionInterface partner = connection.getLogicalConnection();
    if (!partner.isNull()) {
        impconnAddCandidate(connection);
        impconnAddCandidate(partner);
        DisconnectList::instance().add(connection, file, line, reason);
    }
    disconnectForImport(connection);
}
