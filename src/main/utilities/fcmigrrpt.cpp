/*
 * Writes the texts of the conversion's summary: a preview of what is planned and, afterwards, a
 * report of what changed. The preview needs no recorded state and works from its arguments. The
 * report compares two moments, so recordBefore must run before the configuration is updated,
 * recordAfter once the update is done, and write last. The aggregation part and the port changes
 * are left to their own reports, and the texts are appended to the caller's string.
 */
#include "main/utilities/fcmigrrpt.h"

#include <algorithm>
#include <cstdio>

#include <plat/text.h>

#include "di/objbar.h"
#include "hi/chpidtype.h"
#include "main/connect/conntexts.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records.h"

namespace {

constexpr char FCMIGR_TYPE_CHANGE[] = "CHPID %s's type will be changed from %s to %s.\r\n\r\n";
// "Port" starts at column 14, where the row format "  %-12s%s" in writePreview puts the port text.
constexpr char FCMIGR_DISCONNECTED[] = "The following CHPIDs will be disconnected:\r\n\r\n  CHPID       Port\r\n";

// "1A.05": the switch and port number of the socket's host port.
std::string fcmigrPortText(const tagDIRSOC* socket)
{
    const tagHPORT* port = socket->lpHPort;
    if (port == nullptr || port->lpHSwitch == nullptr)
        return "";
    char text[16] = {};
    std::snprintf(text, sizeof text, "%2.2X.%2.2X", static_cast<unsigned>(port->lpHSwitch->ulSwitchNum),
                  static_cast<unsigned>(port->ulPortNum));
    return text;
}

tagDIRSOC* fcmigrSocketOf(const tagHCHPID* chpid)
{
    return chpid->lpHPort != nullptr ? chpid->lpHPort->lpDirSoc : nullptr;
}

} // namespace

// Collects the sockets a snapshot has to cover: one side of the pairs, the old sockets before and
// the new ones after, then those of the target and the chosen CHPIDs. The latter are added if not
// yet listed, so a CHPID whose connection is also being moved is not reported twice. Missing
// sockets are skipped.
std::vector<tagDIRSOC*> FCMigrationReport::socketsOf(tagHCHPID* target, const std::vector<tagHCHPID*>& chosen,
                                                     const DirSocPairSet& pairs, bool after)
{
    std::vector<tagDIRSOC*> sockets;
    for (int32_t i = 0; i < pairs.size(); ++i)
        if (tagDIRSOC* socket = after ? pairs.getToDirSoc(i) : pairs.getFromDirSoc(i))
            sockets.push_back(socket);
    auto add = [&sockets](const tagHCHPID* chpid) {
        tagDIRSOC* socket = fcmigrSocketOf(chpid);
        if (socket != nullptr && std::find(sockets.begin(), sockets.end(), socket) == sockets.end())
            sockets.push_back(socket);
    };
    add(target);
    for (const tagHCHPID* chpid : chosen)
        add(chpid);
    return sockets;
}

// The old type is copied as a value because write reads the new one from the same record. The
// displaced sockets are kept as pointers, so their records must outlive the report.
void FCMigrationReport::recordBefore(tagHCHPID* target, const std::vector<tagHCHPID*>& chosen,
                                     const DirSocPairSet& pairs, const std::vector<tagDIRSOC*>& displaced)
{
    target_ = target;
    typeBefore_ = target->ulType;
    aggregation_.recordBefore(target, chosen);
    pmrpt_snapshotBefore(changes_, socketsOf(target, chosen, pairs, false));
    uninstall_ = displaced;
}

// Must be given the same target and chosen CHPIDs as recordBefore, or the two snapshots do not
// cover the same connections.
void FCMigrationReport::recordAfter(tagHCHPID* target, const std::vector<tagHCHPID*>& chosen,
                                    const DirSocPairSet& pairs)
{
    aggregation_.recordAfter(target, chosen);
    pmrpt_snapshotAfter(changes_, socketsOf(target, chosen, pairs, true));
}

// Returns the number of characters appended, not the length of text. The type line is left out for
// a target that already has the FCMIGR_FCV type.
int32_t FCMigrationReport::writePreview(std::string& text, tagHCHPID* target, const std::vector<tagHCHPID*>& chosen,
                                        const std::vector<tagDIRSOC*>& disconnect, const DirSocPairSet& pairs,
                                        bool moveNames)
{
    const size_t start = text.size();
    if (target->ulType != FCMIGR_FCV) {
        char name[RINGSTRING_SIZE] = {};
        objectBarText(target, name, sizeof name, OBJBAR_QUALIFIED);
        text += conntexts_withTexts(FCMIGR_TYPE_CHANGE,
                                    {name, chpidtype_ultoa(target->ulType), chpidtype_ultoa(FCMIGR_FCV)});
    }
    ChpidAggregationReport::writeChosenChpids(text, target, chosen);
    if (!disconnect.empty()) {
        text += FCMIGR_DISCONNECTED;
        for (const tagDIRSOC* socket : disconnect) {
            char connection[RINGSTRING_SIZE] = {};
            connectionText(socket, connection, sizeof connection);
            char row[RINGSTRING_SIZE + 32] = {};
            std::snprintf(row, sizeof row, "  %-12s%s\r\n", connection, fcmigrPortText(socket).c_str());
            text += row;
        }
        text += "\r\n";
    }
    pmrpt_writeMoveSummary(text, pairs, moveNames);
    return static_cast<int32_t>(text.size() - start);
}

int32_t FCMigrationReport::write(std::string& text)
{
    const size_t start = text.size();
    // Without a recordBefore there is no target, and an unchanged type gets no line.
    if (target_ != nullptr && target_->ulType != typeBefore_) {
        char line[RINGSTRING_SIZE * 2] = {};
        // The name is padded to 34 characters and the old type to 8, so the new type starts at
        // column 42.
        std::snprintf(line, sizeof line, "%-34s%-8s%s\r\n", conntexts_name(target_).c_str(),
                      chpidtype_ultoa(typeBefore_), chpidtype_ultoa(target_->ulType));
        text += std::string(RingString(MSGID_CHPID_TYPE_CHANGES_FROM_TO)) + line;
    }
    aggregation_.write(text);
    pmrpt_reportLength(changes_, text);
    pmrpt_switchConfigNote(changes_, text);
    if (!uninstall_.empty()) {
        text += RingString(MSGID_FOLLOWING_PORTS_WILL_BE_UNINSTALLED);
        // Lists a displaced port if its record now says that it is not installed, so the text
        // follows the outcome and not the plan.
        for (const tagDIRSOC* socket : uninstall_)
            if (socket->lpHPort != nullptr && socket->lpHPort->eInstalled == 'N')
                text += "  " + fcmigrPortText(socket) + "\r\n";
        text += "\r\n";
    }
    return static_cast<int32_t>(text.size() - start);
}
