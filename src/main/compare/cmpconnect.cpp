// The report compares of cables and physical connections, with what they
// copy between the cable, connection and logical link tables and the names
// that make connections through converters match across the sides.
#include <cstring>
#include <string>
#include <vector>

#include "main/compare/expfile.h"
#include "main/compare/listwriter.h"
#include "main/compare/report.h"
#include "objs/imt.h"
#include "objs/profile.h"

namespace {

bool beginsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Name "X" and from "Y" give "X <from Y>".
std::string fromText(const char* name, const char* from)
{
    return std::string(name) + " <from " + from + ">";
}

} // namespace

// Gives indexes the same order and length as names, so callers can pair the two by position. The
// old content is replaced, which lets a vector be reused. The first missing column ends the search
// with -1.
int32_t KComp_Report::columnsOf(int32_t report, const KComp_RecList& list, const std::vector<const char*>& names,
                                std::vector<uint32_t>& indexes)
{
    indexes.assign(names.size(), 0);
    for (size_t i = 0; i < names.size(); ++i)
        if (needColIndex(report, list, names[i], indexes[i]) != 0)
            return -1;
    return 0;
}

// Joins on the cable ID and writes into the cables list; the connections stay unchanged. All
// columns are looked up before the first write, so a missing one returns -1 with no value altered.
int32_t KComp_Report::addConnectionsToCables(int32_t report, KComp_RecList& cables, KComp_RecList& connections)
{
    static const std::vector<const char*> copied = {"Source", "Target", "Source Type", "Target Type", "Permanent"};
    std::vector<uint32_t> cable;
    std::vector<uint32_t> connection;
    std::vector<uint32_t> cableId;
    std::vector<uint32_t> used;
    if (columnsOf(report, cables, {"ID"}, cableId) != 0 ||
        columnsOf(report, connections, {"Cable ID"}, connection) != 0)
        return -1;
    // Saved now because the next columnsOf call refills the vector with the copied columns.
    const uint32_t namedCable = connection[0];
    if (columnsOf(report, cables, copied, cable) != 0 || columnsOf(report, connections, copied, connection) != 0 ||
        columnsOf(report, cables, {"Used / Unused"}, used) != 0)
        return -1;
    // Sorted on the column that find searches. The copying below does not touch ID, so the order
    // holds through the whole loop.
    cables.sort(cableId[0]);
    for (uint32_t i = 0; i < connections.numRecords(); ++i) {
        const KComp_Record* row = connections.getRecord(i);
        const char* id = row->getColumnValue(namedCable);
        uint32_t found = 0;
        // A connection without a cable ID is skipped before the search, or it could match a cable
        // whose own ID is empty. An ID that no cable has is passed over too.
        if (id[0] == '\0' || cables.find(cableId[0], id, found) != 0)
            continue;
        KComp_Record* target = cables.getRecord(found);
        // The last connection naming a cable wins.
        for (size_t c = 0; c < copied.size(); ++c)
            target->setColumnValue(cable[c], row->getColumnValue(connection[c]));
        target->setColumnValue(used[0], "used");
    }
    // Cables that no connection named still have an empty mark here; a mark that is already set is
    // kept.
    for (uint32_t i = 0; i < cables.numRecords(); ++i)
        if (cables.getRecord(i)->getColumnValue(used[0])[0] == '\0')
            cables.getRecord(i)->setColumnValue(used[0], "unused");
    return 0;
}

// The opposite direction to addConnectionsToCables: several connections naming one cable each get
// its values. A connection with no cable ID, or an unknown one, keeps its columns as they are.
int32_t KComp_Report::addCablesToConnections(int32_t report, KComp_RecList& connections, KComp_RecList& cables)
{
    static const std::vector<const char*> copied = {"Type", "Length", "Loss A", "Loss B", "Comment"};
    std::vector<uint32_t> cableId;
    std::vector<uint32_t> namedCable;
    std::vector<uint32_t> into;
    std::vector<uint32_t> from;
    if (columnsOf(report, cables, {"ID"}, cableId) != 0 ||
        columnsOf(report, connections, {"Cable ID"}, namedCable) != 0 ||
        columnsOf(report, connections, copied, into) != 0 || columnsOf(report, cables, copied, from) != 0)
        return -1;
    cables.sort(cableId[0]);
    for (uint32_t i = 0; i < connections.numRecords(); ++i) {
        KComp_Record* row = connections.getRecord(i);
        const char* id = row->getColumnValue(namedCable[0]);
        uint32_t found = 0;
        if (id[0] == '\0' || cables.find(cableId[0], id, found) != 0)
            continue;
        for (size_t c = 0; c < copied.size(); ++c)
            row->setColumnValue(into[c], cables.getRecord(found)->getColumnValue(from[c]));
    }
    return 0;
}

// Joins on the logical link's target key, so connections that carry the same link key get the same
// two losses. Where no link matches, the loss columns are left alone.
int32_t KComp_Report::addLinkLosses(int32_t report, KComp_RecList& connections, KComp_RecList& links)
{
    static const std::vector<const char*> losses = {"Transmit Loss", "Receive Loss"};
    std::vector<uint32_t> linkKey;
    std::vector<uint32_t> targetKey;
    std::vector<uint32_t> into;
    std::vector<uint32_t> from;
    if (columnsOf(report, connections, {"LOGLINK Target Unique Key"}, linkKey) != 0 ||
        columnsOf(report, links, {"Target Unique Key"}, targetKey) != 0 ||
        columnsOf(report, connections, losses, into) != 0 || columnsOf(report, links, losses, from) != 0)
        return -1;
    links.sort(targetKey[0]);
    for (uint32_t i = 0; i < connections.numRecords(); ++i) {
        KComp_Record* row = connections.getRecord(i);
        uint32_t found = 0;
        // The empty key finds a link of the empty key too.
        if (links.find(targetKey[0], row->getColumnValue(linkKey[0]), found) != 0)
            continue;
        for (size_t c = 0; c < losses.size(); ++c)
            row->setColumnValue(into[c], links.getRecord(found)->getColumnValue(from[c]));
    }
    return 0;
}

// Adds the feeding source to converter port names and keys, first for ports that are a
// connection's source, then for those that are its target. addLinkLosses matches the link keys as
// they were read, so this has to come after it.
int32_t KComp_Report::nameConverterPorts(int32_t report, KComp_RecList& connections)
{
    std::vector<uint32_t> c;
    if (columnsOf(report, connections,
                  {"Source", "Source Type", "Source Unique Key", "Target", "Target Type", "Target Unique Key",
                   "LOGLINK Target Unique Key"},
                  c) != 0)
        return -1;
    const uint32_t source = c[0], sourceType = c[1], sourceKey = c[2], target = c[3], targetType = c[4],
                   targetKey = c[5], linkKey = c[6];
    // The searches of the first pass go by target. That pass rewrites just the source name and
    // key, so the sort order stays valid while rows change.
    connections.sort(target);
    for (uint32_t i = 0; i < connections.numRecords(); ++i) {
        KComp_Record* row = connections.getRecord(i);
        const std::string from = row->getColumnValue(source);
        if (std::strcmp(row->getColumnValue(sourceType), "CONVERTR") != 0 || !KComp_isConverterPort(from.c_str()))
            continue;
        std::string port = from;
        // Finds the port's input side: "P->S #12.out" loses its last four characters and becomes
        // "P->S #12.in", while a name without that start or ending gets ".in" added as it stands.
        if (beginsWith(port.c_str(), "P->S #") && port.size() > 4 && port.compare(port.size() - 4, 4, ".out") == 0)
            port.erase(port.size() - 4);
        port += ".in";
        uint32_t found = 0;
        // With no connection into the input side there is no feeder to name, and the source keeps
        // its plain name.
        if (connections.find(target, port.c_str(), found) != 0)
            continue;
        const std::string feeder = connections.getRecord(found)->getColumnValue(source);
        // If F feeds "P->S #12.in", the source "P->S #12.out" becomes "P->S #12.out <from F>", and
        // its key gets the same ending.
        row->setColumnValue(source, fromText(from.c_str(), feeder.c_str()).c_str());
        row->setColumnValue(sourceKey, fromText(row->getColumnValue(sourceKey), feeder.c_str()).c_str());
    }
    // The second pass rewrites the target names that the first one searched for, so the two cannot
    // be swapped or merged. It makes no searches itself.
    connections.sort(source);
    for (uint32_t i = 0; i < connections.numRecords(); ++i) {
        KComp_Record* row = connections.getRecord(i);
        const std::string to = row->getColumnValue(target);
        if (std::strcmp(row->getColumnValue(targetType), "CONVERTR") != 0 || !KComp_isConverterPort(to.c_str()))
            continue;
        // Here the feeder is the row's own source, with any ending the first pass gave it.
        const std::string feeder = row->getColumnValue(source);
        // Copied before the key is overwritten, because the link key is compared with the old
        // value further down.
        const std::string oldKey = row->getColumnValue(targetKey);
        const std::string newKey = fromText(oldKey.c_str(), feeder.c_str());
        row->setColumnValue(target, fromText(to.c_str(), feeder.c_str()).c_str());
        row->setColumnValue(targetKey, newKey.c_str());
        // A link that ends at this very port carries the same key, so it is renamed along with it
        // and the two stay equal. Links ending elsewhere keep their key.
        if (oldKey == row->getColumnValue(linkKey))
            row->setColumnValue(linkKey, newKey.c_str());
    }
    return 0;
}

int32_t KComp_Report::cmpCable()
{
    // The first list of column names matches what addConnectionsToCables fills: the mark and the
    // five copied columns. The names have to be spelled alike in both places, as columns are
    // looked up by name.
    static const TableReport table{18,
                                   "cable.txt",
                                   {"Used / Unused", "Source", "Source Type", "Target", "Target Type", "Permanent"},
                                   {{"Loss A", "dB Loss A"}, {"Loss B", "dB Loss B"}},
                                   {"ID", "Type", "Length", "dB Loss A", "dB Loss B", "Used / Unused", "Comment",
                                    "Source", "Source Type", "Target", "Target Type", "Permanent"},
                                   "Cable"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        KComp_ExpFileReader oldConnections(writer_);
        KComp_ExpFileReader newConnections(writer_);
        int32_t result = readBothExpFiles(18, oldConnections, newConnections, "connect.txt");
        // Old cables are joined with old connections and new with new. The first result other than
        // 0 is returned and the remaining steps are skipped.
        if (result == 0)
            result = addConnectionsToCables(18, oldList, oldConnections);
        return result != 0 ? result : addConnectionsToCables(18, newList, newConnections);
    });
}

int32_t KComp_Report::cmpConnect()
{
    // The seven names in the first list are the five that addCablesToConnections copies and the
    // two that addLinkLosses copies; a change there has to be made here too.
    static const TableReport table{22,
                                   "connect.txt",
                                   {"Type", "Length", "Loss A", "Loss B", "Comment", "Transmit Loss", "Receive Loss"},
                                   {},
                                   {"Source", "Source Type", "Source Unique Key", "Target", "Target Type",
                                    "Target Unique Key", "LOGLINK Target Unique Key", "Sequence", "Permanent",
                                    "Cable ID", "Type", "Length", "Loss A", "Loss B", "Comment", "Transmit Loss",
                                    "Receive Loss"},
                                   "Physical connections"};
    return cmpTable(
        table,
        [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
            KComp_ExpFileReader oldCables(writer_);
            KComp_ExpFileReader newCables(writer_);
            int32_t result = readBothExpFiles(22, oldCables, newCables, "cable.txt");
            if (result == 0)
                result = addCablesToConnections(22, oldList, oldCables);
            if (result == 0)
                result = addCablesToConnections(22, newList, newCables);
            // A failure with the cables ends the step before the link files are read.
            if (result != 0)
                return result;
            KComp_ExpFileReader oldLinks(writer_);
            KComp_ExpFileReader newLinks(writer_);
            result = readBothExpFiles(22, oldLinks, newLinks, "loglink.txt");
            if (result == 0)
                result = addLinkLosses(22, oldList, oldLinks);
            return result != 0 ? result : addLinkLosses(22, newList, newLinks);
        },
        [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
            // Both sides go through the same renaming, since a port renamed on one side alone
            // would no longer match its partner.
            const int32_t result = nameConverterPorts(22, oldList);
            return result != 0 ? result : nameConverterPorts(22, newList);
        },
        [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
            // The mismatch resolution selects what belongs together.
            auto* list = dynamic_cast<KComp_ListWriter*>(writer_);
            // Outside mismatch mode, with a writer that is not a KComp_ListWriter, or with
            // DisableAutoSelect set, the step counts as done and returns 0 without building
            // chains.
            if (mode_ != KCOMP_MODE_MISMATCHES || list == nullptr ||
                GetProfileBoolean(PROFILE_TRACE_SECTION, "DisableAutoSelect"))
                return 0;
            // The new list goes first here, the reverse of the order in which the lambda receives
            // them. A failure is printed and also handed back to cmpTable.
            const int32_t result = list->BuildAutoSelectChains(newList, oldList);
            if (result != 0)
                imt_printf("%s: auto-selection not available on mismatch resolution", "KComp_Report::cmpConnect");
            return result;
        });
}
