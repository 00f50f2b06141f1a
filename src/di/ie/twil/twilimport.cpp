// The imports of the remote-copy link files: TWILSPAN commands, site
// statements and the TWILLINK table alone.
#include "di/ietwil.h"

#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/ieimport.h"
#include "di/impconn.h"
#include "di/import.h"
#include "di/twilfile.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/status.h"

namespace {

using ParseRoutine = TWILCommand (*)(TWILStatement&);

// Reads the statements that `wanted` accepts and applies each that parses;
// how many were accepted. A terminating error passes on.
int32_t twilImportStatements(TWILFileReader& reader, bool (*wanted)(const std::string&), ParseRoutine parse,
                             TWILCounts& counts)
{
    // Counts statements by their keyword, before they are parsed, so one that fails to parse still
    // counts as found.
    int32_t accepted = 0;
    while (ieErrMgr_canContinue() != 0) {
        TWILStatement statement;
        statement.text = reader.readStatement();
        statement.line = reader.lineNumber();
        // An empty text marks the end of the input.
        if (statement.text.empty())
            break;
        if (!wanted(statement.text))
            continue;
        ++accepted;
        // A statement error costs just that statement: it is not counted as processed and the loop
        // goes on. Parsing is finished before any link is applied, so a statement that does not
        // parse has changed nothing.
        try {
            ietwil_applyLinks(parse(statement), statement.line, counts);
            ++counts.processed;
        } catch (ErrorCode code) {
            if (code != ErrorCode::Statement)
                throw;
        }
    }
    return accepted;
}

bool twilAnyStatement(const std::string&)
{
    return true;
}

// The import of one kind of statement file, its summary headed by `what`;
// site statements must be found.
bool twilImportFile(bool* changed, bool (*wanted)(const std::string&), ParseRoutine parse, const char* what,
                    bool mustFind)
{
    LOCALASSERT(changed != nullptr);
    *changed = false;
    // The marks of an earlier import must go first, or its links would be taken for repeats within
    // this file.
    ieUpdated_reset();
    TWILCounts counts;
    TWILFileReader reader;
    try {
        reader.open();
        const int32_t found = twilImportStatements(reader, wanted, parse, counts);
        // The failure is thrown as terminating, so the summary below is skipped and the import
        // returns false.
        if (mustFind && found == 0)
            ietwil_fail(ErrorCode::Terminating, "No SITEn= or SITEnPDAS= statements were found.", reader.lineNumber());
        ietwil_reportSummary(counts, what, reader.lineNumber());
    } catch (ErrorCode) {
        return false;
    }
    reader.close();
    *changed = counts.created > 0 || counts.updated > 0;
    return true;
}

} // namespace

// Every statement is handed to the parser, and a file without any is no failure: the summary then
// says that none were processed.
bool ietwil_importTWILSPAN(bool* changed)
{
    return twilImportFile(changed, twilAnyStatement, ietwil_parseTWILSPAN, "TWILSPAN commands", false);
}

// Statements with other keywords are passed over silently, which is why at least one site
// statement must be found.
bool ietwil_importOstrell(bool* changed)
{
    return twilImportFile(changed, ietwil_isSiteStatement, ietwil_parseSiteStatement, "Wenlock control statements",
                          true);
}

// Goes through the general table import with a filter for one table, so the result comes from the
// impconn counters and not from TWILCounts.
bool ietwil_importStandard(bool* changed)
{
    LOCALASSERT(changed != nullptr);
    *changed = false;
    OCL filter = ocl_new(IETABLE_COUNT);
    ieAddTableToFlagsOcl("TWILLINK", &filter);
    msgstack_pushMessage(RingString(MSGID_READING_IMPORT_FILES));
    const int32_t read = CreateTablesFromInput(filter);
    msgstack_popMessage();
    ocl_del(filter);
    // These two results end the import before import_physical runs; the message and the filter
    // have been dealt with by then.
    if (read == 2 || read == 3)
        return false;
    // Required by the call; the number is not used here.
    int32_t unplaced = 0;
    import_physical(false, &unplaced);
    *changed = impconn_getTwilLinksCreated() > 0 || impconn_getTwilLinksUpdated() > 0;
    return true;
}
