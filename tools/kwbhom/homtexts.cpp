// The text requests of the I/O configuration program. A deck sent is
// answered by a listing of its lines (refused, with an error line below
// each CHPID statement that has no PCHID), statements sent for migration
// likewise; a data set written or statements built are answered by their
// request record and, when asked for, a one-line listing naming the data
// set. The deck of a processor holds its ID line and a CHPID line for each
// of its CHPIDs in the open UPKO. Every text a
// request carries is checked to hold its head and lines before its lines
// are read. The help lines of a message id ("MTQ " records), the help
// panel of the processor support levels and the replies of a Skelda
// command (one "MSI " record a line) come from the settings.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "homserver.h"
#include "homwire.h"

using namespace homwire;

namespace {

constexpr uint32_t TEXT_HEAD = 32;
constexpr uint32_t TEXT_WIDTH = 12;
constexpr uint32_t TEXT_LINES = 16;
constexpr uint32_t LISTING_WIDTH = 80;
constexpr uint32_t MGI_LENGTH = 240;
// Where the data set and the listing switch lie in the records.
constexpr uint32_t OCI_DATA_SET = 80;
constexpr uint32_t OCI_RETURN_TEXT = 134;
constexpr uint32_t VBI_DATA_SET = 16;
constexpr uint32_t VBI_RETURN_TEXT = 81;
constexpr uint32_t DATA_SET_WIDTH = 54;
constexpr uint32_t MTQ_LENGTH = 16;
constexpr uint32_t MTQ_TEXT = 20;
constexpr uint32_t MTQ_MIN = 24;
// A help line longer than this is cut: no table line sizes a record
// beyond it.
constexpr uint32_t HELP_LINE_MAX = 1024;
constexpr uint32_t HIQ_LENGTH = 56;
constexpr uint32_t HIQ_PANEL = 20;
constexpr uint32_t HIQ_PANEL_WIDTH = 8;
constexpr uint32_t EXI_LENGTH = 12;
constexpr uint32_t EXI_COMMAND = 48;
constexpr uint32_t CPI_CHPID = 8, CPI_PROC = 12, CPI_CSS = 108, CPI_KEYED = 112;

bool isType(const HomRecord& record, const char* type)
{
    return record.size() >= 8 && std::memcmp(record.data(), type, 4) == 0;
}

// The text record holds its head and its lines.
bool wholeText(const HomRecord& record)
{
    if (!isType(record, "TXTI") || record.size() < TEXT_HEAD)
        return false;
    const uint64_t lines =
        static_cast<uint64_t>(le_get32(record.data() + TEXT_WIDTH)) * le_get32(record.data() + TEXT_LINES);
    return lines <= record.size() - TEXT_HEAD;
}

HomRecord textRecord(uint32_t width, const std::vector<std::string>& lines)
{
    HomRecord r(TEXT_HEAD, 0);
    r.resize(TEXT_HEAD + static_cast<size_t>(width) * lines.size(), ' ');
    std::memcpy(r.data(), "TXTI", 4);
    le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
    r[8] = r[9] = r[10] = 'N';
    le_put32(r.data() + TEXT_WIDTH, width);
    le_put32(r.data() + TEXT_LINES, static_cast<uint32_t>(lines.size()));
    for (size_t k = 0; k < lines.size(); ++k)
        std::memcpy(r.data() + TEXT_HEAD + k * width, lines[k].data(), std::min<size_t>(width, lines[k].size()));
    return r;
}

// A listing of the lines of a text: the text itself, as a program that
// found nothing to say about its input lists it.
HomRecord listingOf(const HomRecord& text)
{
    const uint32_t length = TEXT_HEAD + le_get32(text.data() + TEXT_WIDTH) * le_get32(text.data() + TEXT_LINES);
    HomRecord listing(text.begin(), text.begin() + length);
    le_put32(listing.data() + 4, length);
    return listing;
}

// A CHPID statement without the physical channel that the mapping tool
// assigns is refused: the listing names it below its card.
bool lacksPhysicalChannel(const std::string& card)
{
    const size_t word = card.find_first_not_of(' ');
    return word != std::string::npos && card.compare(word, 6, "CHPID ") == 0 &&
           card.find("PCHID=") == std::string::npos;
}

HomReply deck(HomServer&, const HomRequest& request)
{
    if (request.records.empty() || !wholeText(request.records[0]))
        return HomReply::failed(HOM_BAD_INPUT, "the deck must come as one whole \"TXTI\" record");
    const HomRecord& text = request.records[0];
    const uint32_t width = le_get32(text.data() + TEXT_WIDTH);
    std::vector<std::string> lines;
    bool refused = false;
    // Lines of no width hold nothing to check, however many are claimed.
    const uint32_t count = width == 0 ? 0 : le_get32(text.data() + TEXT_LINES);
    for (uint32_t k = 0; k < count; ++k) {
        lines.emplace_back(reinterpret_cast<const char*>(text.data()) + TEXT_HEAD + static_cast<size_t>(k) * width,
                           width);
        if (lacksPhysicalChannel(lines.back())) {
            lines.emplace_back(" *** ERROR: CHPID STATEMENT WITHOUT PCHID");
            refused = true;
        }
    }
    if (!refused) {
        HomReply reply;
        reply.records.push_back(listingOf(text));
        return reply;
    }
    HomReply reply = HomReply::failed(HOM_FAILED, "THE RUSK DECK HAS ERRORS, SEE THE LISTING");
    reply.records.push_back(textRecord(width, lines));
    return reply;
}

// The RUSK deck of the processor the request names, as the host would
// build it from the UPKO.
HomReply processorDeck(HomServer& server, const HomRequest& request)
{
    const std::string proc = trimmedText(request.hrb + HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN);
    HomUpko* upko = server.openUpko();
    if (upko == nullptr || proc.empty())
        return HomReply::failed(HOM_FAILED, "no UPKO is open to build a deck from");
    std::vector<std::string> lines{"ID    MSG1='" + proc + "'"};
    for (const auto& [key, cpi] : upko->families["CPI "])
        if (cpi.size() >= CPI_KEYED && trimmedText(cpi.data() + CPI_PROC, HRB_NAME_LEN) == proc)
            lines.push_back(line("CHPID PATH=(CSS(%u),%02X)", numberAt(cpi, CPI_CSS), numberAt(cpi, CPI_CHPID)));
    if (lines.size() == 1)
        return HomReply::failed(HOM_FAILED, "processor " + proc + " has no CHPIDs to build a deck of");
    HomReply reply;
    reply.records.push_back(textRecord(LISTING_WIDTH, lines));
    return reply;
}

HomReply migration(HomServer&, const HomRequest& request)
{
    if (request.records.empty() || !isType(request.records[0], "MGI ") || request.records[0].size() < MGI_LENGTH)
        return HomReply::failed(HOM_BAD_INPUT, "the migration needs an \"MGI \" record");
    HomReply reply;
    if (request.records.size() > 1) {
        if (!wholeText(request.records[1]))
            return HomReply::failed(HOM_BAD_INPUT, "the statements must come as one whole \"TXTI\" record");
        reply.records.push_back(listingOf(request.records[1]));
    }
    return reply;
}

// A data set written or statements built: the request record back, and
// the listing when the record asks for it.
HomReply written(const HomRequest& request, const char* type, uint32_t dataSet, uint32_t returnText)
{
    if (request.records.empty() || !isType(request.records[0], type) || request.records[0].size() < returnText + 1)
        return HomReply::failed(HOM_BAD_INPUT, std::string("the request needs a \"") + type + "\" record");
    const HomRecord& record = request.records[0];
    HomReply reply;
    reply.records.push_back(record);
    if (record[returnText] == 'Y')
        reply.records.push_back(textRecord(
            LISTING_WIDTH, {"DATA SET " + trimmedText(record.data() + dataSet, DATA_SET_WIDTH) + " WRITTEN"}));
    return reply;
}

HomRecord helpLine(const std::string& text)
{
    const auto length = static_cast<uint32_t>(std::min<size_t>(text.size(), HELP_LINE_MAX));
    const uint32_t size = std::max(MTQ_MIN, (MTQ_TEXT + length + 3) & ~3u);
    HomRecord r(size, 0);
    std::memcpy(r.data(), "MTQ ", 4);
    le_put32(r.data() + 4, size);
    le_put32(r.data() + MTQ_LENGTH, length);
    std::memcpy(r.data() + MTQ_TEXT, text.data(), length);
    return r;
}

// The help of the message id the request block names; an id the table
// does not hold has no help.
HomReply help(HomServer& server, const HomRequest& request)
{
    const std::string id = trimmedText(request.hrb + HRB_OBJ_NAME, HRB_NAME_LEN);
    const auto found = server.settings().help.find(id);
    if (found == server.settings().help.end())
        return HomReply::failed(HOM_FAILED, "no help is kept for message " + id);
    HomReply reply;
    for (const std::string& text : found->second)
        reply.records.push_back(helpLine(text));
    return reply;
}

// The help panel of the processor support levels: the request's "HIQ "
// record back with the panel's id, blank when the settings name none.
HomReply supportLevelHelp(HomServer& server, const HomRequest& request)
{
    if (request.records.size() != 1 || !isType(request.records[0], "HIQ ") || request.records[0].size() < HIQ_LENGTH)
        return HomReply::failed(HOM_BAD_INPUT, "the help of the support levels is asked with one \"HIQ \" record");
    HomRecord hiq = request.records[0];
    const std::string& panel = server.settings().supportLevelHelp;
    std::fill(hiq.begin() + HIQ_PANEL, hiq.begin() + HIQ_PANEL + HIQ_PANEL_WIDTH, ' ');
    std::memcpy(hiq.data() + HIQ_PANEL, panel.data(), std::min<size_t>(panel.size(), HIQ_PANEL_WIDTH));
    HomReply reply;
    reply.records.push_back(hiq);
    return reply;
}

HomReply skelda(HomServer& server, const HomRequest& request)
{
    if (request.records.size() != 1 || !isType(request.records[0], "EXI ") || request.records[0].size() < EXI_COMMAND)
        return HomReply::failed(HOM_BAD_INPUT, "a Skelda command comes as one \"EXI \" record");
    const HomRecord& exi = request.records[0];
    const uint32_t length = le_get32(exi.data() + EXI_LENGTH);
    if (length > exi.size() - EXI_COMMAND)
        return HomReply::failed(HOM_BAD_INPUT, "the command runs past its \"EXI \" record");
    const std::string command(exi.begin() + EXI_COMMAND, exi.begin() + EXI_COMMAND + length);
    const auto found = server.settings().skelda.find(command);
    if (found == server.settings().skelda.end())
        return HomReply::failed(HOM_FAILED, "the Skelda hosts do not know the command " + command);
    HomReply reply;
    uint32_t number = 0;
    for (const std::string& text : found->second)
        reply.records.push_back(messageRecord(text, ++number, HOM_OK));
    return reply;
}

} // namespace

void homAddTextRoutes(HomServer& server)
{
    server.route({HRB_SETTEXT, HRB_RUSKDECK, {}, {}, {}, deck});
    server.route({HRB_GETTEXT, HRB_RUSKDECK, {}, {}, {}, processorDeck});
    server.route({HRB_SETTEXT, HRB_IOSTMT, {}, {}, {}, migration});
    server.route({HRB_GETTEXT, HRB_RUSKDS, {}, {}, {}, [](HomServer&, const HomRequest& r) {
                      return written(r, "OCI ", OCI_DATA_SET, OCI_RETURN_TEXT);
                  }});
    server.route({HRB_GETTEXT, HRB_IOSTMT, {}, {}, {}, [](HomServer&, const HomRequest& r) {
                      return written(r, "VBI ", VBI_DATA_SET, VBI_RETURN_TEXT);
                  }});
    server.route({HRB_HELP, HRB_MSGID, {}, {}, {}, help});
    server.route({HRB_HELP, HRB_PROC, {}, {}, {}, supportLevelHelp});
    server.route({HRB_EXECUTE, HRB_DATA, {}, {}, {}, skelda});
}
