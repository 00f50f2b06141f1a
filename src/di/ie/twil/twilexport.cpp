// The exports of the remote-copy connections: TWILSPAN commands, site
// statements for the user to complete, and the TWILLINK table alone.
#include "di/ietwil.h"

#include <plat/kernel.h>
#include <plat/text.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "di/cuint.h"
#include "di/export.h"
#include "di/gen.h"
#include "di/ie.h"
#include "di/twilconn.h"
#include "di/twilfile.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/vla.h"

namespace {

// The ulCuAddr value that ietwil_lssText leaves out as no address.
constexpr int32_t kCuaddNotSet = 255;
constexpr size_t kLinksPerSiteLine = 4;

// Pads with zeros to at least four digits: 1A becomes "001A". A larger value is written with all
// its digits.
std::string twilHex4(uint32_t value)
{
    char text[16];
    wsprintf(text, "%4.4X", value);
    return text;
}

// Creates or truncates the file and writes the text whole; a warning box
// tells what failed.
bool twilWriteFile(LPCSTR fileName, const std::string& text)
{
    // CREATE_ALWAYS empties an existing file at once, so a write that fails later does not leave
    // the old content behind.
    HANDLE file = CreateFile(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        gen_messageWarning((std::string("Error opening file '") + fileName + "' for output.").c_str());
        return false;
    }
    DWORD written = 0;
    // A short write counts as a failure too. The handle is closed next whether or not the write
    // worked.
    const bool wrote =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    // The system may write late: a close that fails has lost the end.
    const bool closed = CloseHandle(file) != 0;
    if (wrote && closed)
        return true;
    gen_messageWarning((std::string("Error writing file '") + fileName + "'.").c_str());
    return false;
}

// The operand of PRIM or SEC: the SSID, the serial number after a blank
// when there is one, and the LSS.
std::string twilOperand(const char* ssid, const char* serial, const tagHCU* hcu)
{
    // With SSID 0123, serial 45678 and LSS 02 the result is X'0123' 45678 X'02'. The blank before
    // the LSS comes from ietwil_lssText, which gives an empty text when there is no LSS to name.
    std::string operand = std::string("X'") + ssid + "'";
    if (serial[0] != '\0')
        operand += std::string(" ") + serial;
    return operand + ietwil_lssText(hcu);
}

// Device number and both operands are taken from the first link and stand for the whole
// connection, so there must be at least one link. A DEVN of -1 must not get here;
// ietwil_collectConnections drops those when asked for TWILSPAN.
std::string twilspanText(const TWILConnection& connection)
{
    const tagCUINTCU* first = connection.getLinks().front();
    std::string text = "TWILSPAN -\n  DEVN(X'" + twilHex4(static_cast<uint32_t>(first->lDEVN)) + "') -\n";
    text += "  PRIM(" +
            twilOperand(cuIntCu_getPrimarySSID(first), cuIntCu_getPrimarySerial(first), cuIntCu_getSourceHCu(first)) +
            ") -\n";
    text += "  SEC(" +
            twilOperand(cuIntCu_getSecondarySSID(first), cuIntCu_getSecondarySerial(first), cuIntCu_getHCu(first)) +
            ") -\n";
    text += "  LINK(";
    // Every link after the first starts a new line, indented to stand under the first, with " -"
    // ending the line before.
    for (size_t i = 0; i < connection.getLinks().size(); ++i)
        text += (i > 0 ? " -\n       X'" : "X'") + std::string(cuIntCu_getLink(connection.getLinks()[i])) + "'";
    return text + ")\n";
}

std::string twilSiteText(const TWILConnection& connection)
{
    // Needed for the calls to getSSID; its result is not looked at here.
    bool ambiguous = false;
    // The <SITE> placeholder is for the user to replace by a site keyword. The two N elements fill
    // the places that ietwil_parseSiteStatement reads past between the SSIDs and the links.
    std::string text = "<SITE>='" + twilHex4(connection.getPrimary().getSSID(ambiguous)) + "," +
                       twilHex4(connection.getSecondary().getSSID(ambiguous)) + ",N,N,";
    const std::vector<tagCUINTCU*>& links = connection.getLinks();
    for (size_t i = 0; i < links.size(); ++i) {
        text += cuIntCu_getLink(links[i]);
        // With five links, a plain comma follows the first three, a comma and a continued line the
        // fourth, and nothing the fifth.
        if (i + 1 < links.size())
            text += (i + 1) % kLinksPerSiteLine == 0 ? ",-\n" : ",";
    }
    return text + "'\n";
}

// The text with every line end a CR LF.
std::string twilWithCrLf(const std::string& text)
{
    // Expects bare line feeds: a CR already in front of one would be doubled. The statement
    // builders write "\n" alone.
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The whole text is built before the file is opened, so when no connection is eligible the user
// gets the message in `none` and an existing file is left as it was.
bool twilExportConnections(LPCSTR fileName, bool forTWILSPAN, const char* none,
                           std::string (*statement)(const TWILConnection&))
{
    const std::vector<const TWILConnection*> connections = ietwil_collectConnections(forTWILSPAN);
    if (connections.empty()) {
        gen_messageWarning(none);
        return false;
    }
    std::string text;
    for (const TWILConnection* connection : connections)
        text += statement(*connection);
    return twilWriteFile(fileName, twilWithCrLf(text));
}

} // namespace

// The pointers refer to connections held by the list, so the caller must not delete them.
std::vector<const TWILConnection*> ietwil_collectConnections(bool forTWILSPAN)
{
    const TWILConnectionList* list = TWILConnectionList::getInstance();
    std::vector<const TWILConnection*> eligible;
    for (int32_t i = 0; i < list->size(); ++i) {
        const TWILConnection* connection = list->at(i);
        LOCALASSERT(!connection->getLinks().empty());
        // Eligibility is judged by the first link, the same one from which twilspanText takes its
        // operands.
        const tagCUINTCU* first = connection->getLinks().front();
        if (cuIntCu_getPrimarySSID(first)[0] == '\0' || cuIntCu_getSecondarySSID(first)[0] == '\0')
            continue;
        if (forTWILSPAN && first->lDEVN == -1)
            continue;
        eligible.push_back(connection);
    }
    // Connections that compare equal keep their order in the list, so repeated exports of one
    // model agree.
    std::stable_sort(eligible.begin(), eligible.end(), ietwil_compareConnections);
    return eligible;
}

// Orders by the primary's text, then the secondary's. This is a strict "less than", as the sort
// requires: equal connections give false both ways.
bool ietwil_compareConnections(const TWILConnection* a, const TWILConnection* b)
{
    const int primary = a->getPrimary().getText().compare(b->getPrimary().getText());
    if (primary != 0)
        return primary < 0;
    return a->getSecondary().getText() < b->getSecondary().getText();
}

// Names an LSS only when it is beyond doubt: all addresses known for the CU, from its processors
// and its links, must be one and the same value.
std::string ietwil_lssText(const tagHCU* hcu)
{
    if (lstrcmpi(hcu->szCuUnit, "6615") != 0)
        return "";
    // A set, so that repeats fold into one: 2 and 2 give " X'02'", while 2 and 3 give an empty
    // text.
    std::set<int32_t> values;
    for (int32_t i = 0; hcu->vlaHCuProcs != nullptr && i < vla_size(hcu->vlaHCuProcs); ++i) {
        const auto* cuProc = reinterpret_cast<const tagHCUPROC*>(vla_get(hcu->vlaHCuProcs, i));
        if (cuProc->ulCuAddr != kCuaddNotSet)
            values.insert(static_cast<int32_t>(cuProc->ulCuAddr));
    }
    OCL links = ocl_new(8);
    HCu_getCuIntCus(hcu, &links);
    for (int32_t i = 0; i < ocl_size(links); ++i) {
        const auto* link = reinterpret_cast<const tagCUINTCU*>(ocl_at(links, i));
        if (link->lCUADD != -1)
            values.insert(link->lCUADD);
    }
    // Released before the test below, since that may return early.
    ocl_del(links);
    if (values.size() != 1)
        return "";
    char text[16];
    wsprintf(text, " X'%2.2X'", static_cast<uint32_t>(*values.begin()) & 0xFF);
    return text;
}

// Passing true leaves out connections whose first link has no device number, as the DEVN operand
// could not be written.
bool ietwil_exportTWILSPAN(LPCSTR fileName)
{
    return twilExportConnections(
        fileName, true, "There are no TWIL connections eligible for export to a TWILSPAN command file.", twilspanText);
}

// Passing false keeps connections without a device number, since a site statement does not carry
// one.
bool ietwil_exportOstrell(LPCSTR fileName)
{
    return twilExportConnections(fileName, false,
                                 "There are no TWIL connections eligible for export to Wenlock control statements.",
                                 twilSiteText);
}

// Formats nothing itself: it selects the one table and leaves the file to runExport, where any
// result but 0 counts as written. The selection is freed either way.
bool ietwil_exportStandard(LPCSTR fileName)
{
    ieLoadCatalogue();
    OCL selection = ocl_new(IETABLE_COUNT);
    ieAddTableToFlagsOcl("TWILLINK", &selection);
    const bool written = runExport(fileName, 0, selection, 1) != 0;
    ocl_del(selection);
    return written;
}
