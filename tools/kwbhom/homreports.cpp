// NLT's reports of the open UPKO, built from the store: the report request
// ("REI ", qualifier 0) answered by a listing of the processors, OS
// configurations and switches its reports cover (as text, or as one XML
// document of report elements cut into the listing's lines when the
// request asks for structured output), the compare ("CMI ", qualifier 117)
// by the processors, OS configurations and switches inserted, deleted or
// unchanged against the old UPKO the record names, and the CSS/OS compare
// ("CSI ", qualifier 118) by the processor and OS configuration it names.
// Each request record is checked for its type and length before a field of
// it is read.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr uint32_t QUAL_CMI = 117;
constexpr uint32_t QUAL_CSI = 118;
// Each length is the smallest record accepted, and longer ones pass too. The fixed offsets read
// below stay under them: at most 758 of 876 in "REI ", 574 of 608 in "CMI " and 32 of 488 in "CSI
// ". A field read further out needs its length raised with it.
constexpr uint32_t REI_LENGTH = 876;
constexpr uint32_t CMI_LENGTH = 608;
constexpr uint32_t CSI_LENGTH = 488;
// The listing's lines: a carriage-control character and 132 more.
constexpr uint32_t LINE_WIDTH = 133;
constexpr uint32_t TXTI_HEAD = 32;
constexpr uint32_t REPORT_ID_WIDTH = 8;

// The flags of "REI " from 8, with the name of each report.
constexpr struct {
    // Offset of the report's flag byte in the "REI " record; 'Y' there selects the report. The
    // order of the rows is the order of the reports in the answer.
    uint32_t flag;
    const char* title;
    const char* element;
    const char* family; // the records it lists
} REPORTS[] = {
    {8, "CSS SUMMARY REPORT", "nlt-processor-summary-report", "PRI "},
    {9, "CHANNEL PATH DETAIL REPORT", "nlt-channel-path-detail-report", "PRI "},
    {10, "CONTROL UNIT DETAIL REPORT", "nlt-control-unit-detail-report", "PRI "},
    {11, "DEVICE DETAIL REPORT", "nlt-device-detail-report", "PRI "},
    {12, "OS DEVICE REPORT", "nlt-device-summary-report", "OSI "},
    {13, "EDT REPORT", "nlt-edt-report", "OSI "},
    {14, "OS CONSOLE REPORT", "nlt-os-console-report", "OSI "},
    {15, "SWITCH REPORT", "nlt-switch-detail-report", "SWI "},
    {17, "SUPPORTED HARDWARE REPORT", "nlt-supported-hardware-report", "PRI "},
    {18, "CTC CONNECTION REPORT", "nlt-ctc-connection-report", "PRI "},
    {19, "I/O PATH REPORT", "nlt-io-path-report", "PRI "},
};
// Kept out of REPORTS because its lines have their own form, with "PROCESSOR" before each name.
constexpr uint32_t REI_IODEF_REFERENCE = 542;
constexpr uint32_t REI_STRUCTURED = 758;

bool isRecord(const std::vector<HomRecord>& records, const char* type, uint32_t length)
{
    // Only the first record is looked at. The size test stands before memcmp so that the four type
    // bytes are there to compare, which holds as long as callers pass a length of at least 4.
    return !records.empty() && records[0].size() >= length && std::memcmp(records[0].data(), type, 4) == 0;
}

// The names of a family's records: their 8 characters at 8, or for
// switches their number at 8 as two hexadecimal digits.
std::vector<std::string> namesOf(const HomUpko& upko, const char* family)
{
    std::vector<std::string> names;
    const auto found = upko.families.find(family);
    // A UPKO without records of the family gives an empty list, not a failure, so its report has a
    // title and no names.
    if (found == upko.families.end())
        return names;
    for (const auto& entry : found->second) {
        const HomRecord& r = entry.second;
        // Both branches below read from offset 8, up to byte 15 for a name, so a record under 16
        // bytes is passed over.
        if (r.size() < 8 + REPORT_ID_WIDTH)
            continue;
        if (std::strcmp(family, "SWI ") == 0) {
            char id[16];
            // The number is padded to two digits, so switch 10 becomes "0A" and 26 becomes "1A". A
            // number above 255 takes more digits (300 gives "12C"), at most eight, which fit in
            // the buffer.
            std::snprintf(id, sizeof id, "%02X", le_get32(r.data() + 8));
            names.emplace_back(id);
        } else {
            names.push_back(trimmedText(r.data() + 8, REPORT_ID_WIDTH));
        }
    }
    return names;
}

// Builds the one text record that the three handlers answer with: a 32-byte head, then the lines
// at a fixed width without separators. Two lines make 32 + 2 * 133 = 298 bytes.
HomRecord listing(const std::vector<std::string>& lines)
{
    HomRecord r(TXTI_HEAD, 0);
    // The head was filled with zeros above; this adds the lines' area filled with blanks, so a
    // short line needs no padding of its own.
    r.resize(TXTI_HEAD + static_cast<size_t>(LINE_WIDTH) * lines.size(), ' ');
    std::memcpy(r.data(), "TXTI", 4);
    // The record's full length, head included, stands at 4, where homRequest also finds the length
    // of an incoming record.
    le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
    r[8] = 'F';
    r[9] = 'Y';
    r[10] = 'N';
    le_put32(r.data() + 12, LINE_WIDTH);
    le_put32(r.data() + 16, static_cast<uint32_t>(lines.size()));
    // Line k starts at 32 + k * 133. A line longer than 133 characters loses its tail here, and
    // that width includes the carriage-control character.
    for (size_t k = 0; k < lines.size(); ++k)
        std::memcpy(r.data() + TXTI_HEAD + k * LINE_WIDTH, lines[k].data(),
                    std::min<size_t>(LINE_WIDTH, lines[k].size()));
    return r;
}

// The document cut into whole lines, the last one padded with blanks.
std::vector<std::string> cut(const std::string& document)
{
    std::vector<std::string> lines;
    // A document of 300 characters gives pieces of 133, 133 and 34; the last gets its blanks in
    // `listing`. A cut can fall inside a tag or a name, so the lines have to be joined before the
    // document is parsed.
    for (size_t at = 0; at < document.size(); at += LINE_WIDTH)
        lines.push_back(document.substr(at, LINE_WIDTH));
    return lines;
}

HomReply answer(HomRecord record)
{
    HomReply reply;
    reply.records.push_back(std::move(record));
    return reply;
}

HomReply report(HomServer& server, const HomRequest& request)
{
    // The record is checked before the UPKO, so a malformed request gets HOM_BAD_INPUT even when
    // no UPKO is open.
    if (!isRecord(request.records, "REI ", REI_LENGTH))
        return HomReply::failed(HOM_BAD_INPUT, "a report request needs an \"REI \" record of 876 bytes");
    HomUpko* upko = server.openUpko();
    if (upko == nullptr)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const HomRecord& rei = request.records[0];
    const std::string processor = trimmedText(rei.data() + 20, REPORT_ID_WIDTH);
    const std::string os = trimmedText(rei.data() + 36, REPORT_ID_WIDTH);
    // Narrows processor names to the one at 20 and OS configuration names to the one at 36. An
    // empty name means no limit, and switches are not limited. A name that matches nothing leaves
    // an empty list, so the report still appears, without entries.
    auto limited = [&](const char* family, std::vector<std::string> names) {
        const std::string& only = std::strcmp(family, "PRI ") == 0   ? processor
                                  : std::strcmp(family, "OSI ") == 0 ? os
                                                                     : "";
        // The names are compared whole and in the same case; those that stay keep their order.
        if (!only.empty())
            names.erase(std::remove_if(names.begin(), names.end(), [&](const std::string& n) { return n != only; }),
                        names.end());
        return names;
    };
    if (rei[REI_STRUCTURED] == 'Y') {
        std::string document = "<nlt-reports>";
        for (const auto& r : REPORTS) {
            if (rei[r.flag] != 'Y')
                continue;
            // A selected report gets its element even when it has no rows, so a reader can tell an
            // empty report from one not asked for.
            document += std::string("<") + r.element + ">";
            for (const std::string& name : limited(r.family, namesOf(*upko, r.family)))
                document += "<row><name>" + name + "</name></row>";
            document += std::string("</") + r.element + ">";
        }
        document += "</nlt-reports>";
        return answer(listing(cut(document)));
    }
    // The first character of each line is the carriage control: '1' starts a page, '0' leaves a
    // blank line before the text and a blank goes to the next line. A name's line starts with two
    // blanks, the control and one of indent.
    std::vector<std::string> lines = {"1NLT REPORTS OF UPKO " + server.openUpkoName()};
    for (const auto& r : REPORTS) {
        if (rei[r.flag] != 'Y')
            continue;
        lines.push_back(std::string("0") + r.title);
        for (const std::string& name : limited(r.family, namesOf(*upko, r.family)))
            lines.push_back("  " + name);
    }
    if (rei[REI_IODEF_REFERENCE] == 'Y') {
        lines.push_back("0I/O DEFINITION REFERENCE REPORT");
        for (const std::string& name : limited("PRI ", namesOf(*upko, "PRI ")))
            lines.push_back("  PROCESSOR " + name);
    }
    return answer(listing(lines));
}

HomReply compare(HomServer& server, const HomRequest& request)
{
    if (!isRecord(request.records, "CMI ", CMI_LENGTH))
        return HomReply::failed(HOM_BAD_INPUT, "a compare request needs a \"CMI \" record of 608 bytes");
    HomUpko* upko = server.openUpko();
    if (upko == nullptr)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const HomRecord& cmi = request.records[0];
    const std::string oldName = trimmedText(cmi.data() + 8, HomStore::UPKO_NAME_MAX);
    HomUpko* old = server.store().find(oldName);
    if (old == nullptr)
        return HomReply::failed(HOM_FAILED, "UPKO " + oldName + " is not defined");
    // The three flags work independently; with none set the listing has its heading alone.
    const bool inserted = cmi[572] == 'Y', deleted = cmi[573] == 'Y', unchanged = cmi[574] == 'Y';
    std::vector<std::string> lines = {"1NLT COMPARE REPORT NEW UPKO " + server.openUpkoName() + " OLD UPKO " + oldName};
    // The flag offset that selects each family, and the word its lines use. The groups are listed
    // in this order.
    const struct {
        uint32_t groupFlag;
        const char* family;
        const char* kind;
    } groups[] = {{52, "PRI ", "PROCESSOR"}, {53, "SWI ", "SWITCH"}, {54, "OSI ", "OS CONFIG"}};
    for (const auto& g : groups) {
        if (cmi[g.groupFlag] != 'Y')
            continue;
        // The comparison goes by names alone, so a record present in both UPKOs under one name
        // counts as unchanged whatever its other fields hold.
        const std::vector<std::string> now = namesOf(*upko, g.family), before = namesOf(*old, g.family);
        // The sets serve the lookups; the loops run over the vectors, which keep the order of the
        // store.
        const std::set<std::string> was(before.begin(), before.end()), is(now.begin(), now.end());
        // With all flags 'Y', new names A and B against old names B and C give INSERTED A and
        // UNCHANGED B here, then DELETED C from the loop below.
        for (const std::string& n : now)
            if (!was.count(n) ? inserted : unchanged)
                lines.push_back(std::string(!was.count(n) ? " INSERTED " : " UNCHANGED ") + g.kind + " " + n);
        for (const std::string& n : before)
            if (!is.count(n) && deleted)
                lines.push_back(std::string(" DELETED ") + g.kind + " " + n);
    }
    return answer(listing(lines));
}

HomReply cssOsCompare(HomServer& server, const HomRequest& request)
{
    if (!isRecord(request.records, "CSI ", CSI_LENGTH))
        return HomReply::failed(HOM_BAD_INPUT, "a CSS/OS compare request needs a \"CSI \" record of 488 bytes");
    HomUpko* upko = server.openUpko();
    if (upko == nullptr)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const HomRecord& csi = request.records[0];
    const std::string processor = trimmedText(csi.data() + 8, REPORT_ID_WIDTH);
    // The partition is repeated in the heading only; the lookups below use the processor and the
    // OS configuration.
    const std::string partition = trimmedText(csi.data() + 16, REPORT_ID_WIDTH);
    const std::string os = trimmedText(csi.data() + 24, REPORT_ID_WIDTH);
    std::vector<std::string> lines = {"1NLT CSS/OS COMPARE REPORT OF UPKO " + server.openUpkoName(),
                                      " PROCESSOR " + processor + " PARTITION " + partition + " OS CONFIG " + os};
    const std::vector<std::string> procs = namesOf(*upko, "PRI "), systems = namesOf(*upko, "OSI ");
    const bool hasProc = std::find(procs.begin(), procs.end(), processor) != procs.end();
    const bool hasOs = std::find(systems.begin(), systems.end(), os) != systems.end();
    // An undefined name is reported as a line of the listing and the reply keeps HOM_OK. Both
    // names are tested, so one answer can report both.
    if (!hasProc)
        lines.push_back(" PROCESSOR " + processor + " NOT DEFINED");
    if (!hasOs)
        lines.push_back(" OS CONFIG " + os + " NOT DEFINED");
    // The closing line is added only when both names are defined, and the flag at 32 chooses its
    // wording.
    if (hasProc && hasOs)
        lines.push_back(csi[32] == 'Y' ? " ALL DATA LISTED" : " NO DIFFERENCES FOUND");
    return answer(listing(lines));
}

} // namespace

void homAddReportRoutes(HomServer& server)
{
    // The three routes differ only in the qualifier. The 0 has to be given: an empty qualifier
    // would match any value, and this route would then also take requests with qualifiers that
    // none of the three names.
    server.route({HRB_GETTEXT, HRB_REPORT, 0u, {}, {}, report});
    server.route({HRB_GETTEXT, HRB_REPORT, QUAL_CMI, {}, {}, compare});
    server.route({HRB_GETTEXT, HRB_REPORT, QUAL_CSI, {}, {}, cssOsCompare});
}
