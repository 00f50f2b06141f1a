/*
 * Fetches the host's messages, reads the help lines kept under a message's id, and words the
 * errors numbered 10000 to 19999 in the program's own text. One process-wide state object carries
 * the last field in error, the switch that filters out one internal message, and the number of
 * help lines still to be read. Help comes by two routes. hiGetMessageDetails queries, reads and
 * releases in one call, while hiHelpCount starts a query that the caller must finish by calling
 * hiNextHelp as often as the count says.
 */
#include "hi/himsg.h"

#include <cstring>
#include <sstream>

#include <plat/text.h>

#include "hi/homcall.h"
#include "hi/rhcallpath.h"
#include "hi/rhhrb.h"
#include "hi/rhprompt.h"
#include "hi/rhsession.h"
#include "hi/rhver.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/util.h"

namespace {

constexpr uint32_t LOCAL_ERROR_FIRST = 10000;
constexpr uint32_t LOCAL_ERROR_LAST = 19999;
// The help of a message is kept under its id of at most 8 characters.
constexpr size_t MESSAGE_ID_SIZE = 8;
// Offsets within an "MSI " record: a 4-byte little-endian length at 68, with the text itself right
// behind it at 72.
constexpr uint32_t MSI_TEXT_LENGTH = 68;
constexpr uint32_t MSI_TEXT = 72;

// The field in error reads "NOTSET" until a message is fetched or hiSetErrFieldStr is called. A
// pendingHelpLines above 0 means that a help query is still open.
struct MessageState {
    std::string errorField = "NOTSET";
    bool hideInternal = false;
    int32_t pendingHelpLines = 0;
};

MessageState& state()
{
    static MessageState s;
    return s;
}

// One row of the local error table: a catalogue message, or a name and its
// explanation.
struct LocalError {
    // A row has one of two forms. A nonzero message is looked up in the catalogue; with message 0,
    // both name and explanation must be non-null, because they are joined without a check.
    uint32_t number;
    int32_t message;
    const char* name;
    const char* explanation;
};

// 10004 and 10005 have no row here: their texts need version numbers filled in, so localErrorText
// handles them before it searches the table.
constexpr LocalError LOCAL_ERRORS[] = {
    {10000, 4260, nullptr, nullptr},
    {10001, 4261, nullptr, nullptr},
    {10002, 4262, nullptr, nullptr},
    {10003, 4263, nullptr, nullptr},
    {10006, 6928, nullptr, nullptr},
    {10007, 3872, nullptr, nullptr},
    {10008, 3873, nullptr, nullptr},
    {10009, 3874, nullptr, nullptr},
    {10010, 3089, nullptr, nullptr},
    {10011, 0, "HIRC_E_INCOMPATIBLE_CHPID_TYPE",
     "An error occurred while reading chpid types from NLT host. Please contact Corvell technical support and refer "
     "to the above error code."},
    {10012, 0, "HIRC_E_UNEXPECTED_NUMOF_OBJECTS",
     "Unexpected # of objects returned from NLT host. Please contact Corvell technical support and refer to the "
     "above error code."},
    {10013, 0, "HIRC_E_UNEXPECTED_OBJECT_ID",
     "Unexpected object id returned from NLT host. Please contact Corvell technical support and refer to the above "
     "error code."},
    {10014, 0, "HIRC_E_UNEXPECTED_OUTPUT",
     "Unexpected output returned from NLT host. Please contact Corvell technical support and refer to the above "
     "error code."},
    {10015, 3876, nullptr, nullptr},
    {19998, 0, "HIRC_E_WMCLOSE",
     "Remote HOM layer has posted a WMCLOSE message and is returning control to the Data Interface layer."},
    {19999, 0, "HIRC_E_INVALID_LOGICAL_LINK",
     "Cannot link or unlink local UPKO objects because no such link possible."},
};

constexpr uint32_t ERROR_INCOMPATIBLE_LEVEL = 10004;
constexpr uint32_t ERROR_FEATURE_NOT_SUPPORTED = 10005;
constexpr int32_t MSG_FEATURE_NOT_SUPPORTED = 4266;

std::string localErrorText(uint32_t number)
{
    char text[HI_LOCAL_ERROR_TEXT_SIZE] = {};
    // Without a session the host's level is not known: it reads 0-0.
    const bool session = rhValidHOMSession() != 0;
    const auto major = session ? static_cast<uint32_t>(rhGetHOMMajorVersion()) : 0u;
    const auto minor = session ? static_cast<uint32_t>(rhGetHOMMinorVersion()) : 0u;
    const auto ourMajor = static_cast<uint32_t>(rhGetOurMajorVersion());
    const auto ourMinor = static_cast<uint32_t>(rhGetOurMinorVersion());
    // The arguments go in as host major, host minor, our major, our minor, and the catalogue text
    // must take them in that order.
    if (number == ERROR_INCOMPATIBLE_LEVEL) {
        wsprintf(text, RingString(MSGID_QAV0604E_INCOMPATIBLE_LEVEL_OF_NLT), major, minor, ourMajor, ourMinor);
        return text;
    }
    if (number == ERROR_FEATURE_NOT_SUPPORTED) {
        const char* feature = rhLastUnsupportedFeatureName();
        wsprintf(text, RingString(MSG_FEATURE_NOT_SUPPORTED), feature != nullptr ? feature : "", major, minor, ourMajor,
                 ourMinor);
        return text;
    }
    for (const LocalError& row : LOCAL_ERRORS) {
        if (row.number != number)
            continue;
        if (row.message != 0)
            return RingString(row.message);
        return std::string(row.name) + ":\n\n" + row.explanation;
    }
    // A number in range but without a row still gives a text: 10020 becomes "(decimal) 10020:
    // Unrecognized error code."
    wsprintf(text, "(decimal) %ld: ", number);
    return std::string(text) + "Unrecognized error code.";
}

// NLT's internal message: "TXWG905" whose text names module TXWMSHSS.
bool isInternal(const HOMMsg& message, const std::string& id)
{
    if (id != "TXWG905")
        return false;
    // Splitting at white space makes the match independent of line breaks and padding. The two
    // words must follow each other directly, and "TXWMSHSS." with a full stop attached would not
    // match.
    std::istringstream words(message.text);
    std::string previous, word;
    while (words >> word) {
        if (previous == "module" && word == "TXWMSHSS")
            return true;
        previous = word;
    }
    return false;
}

// The code of a failed call, 0 for success; a code that is not 0 but names
// no error in its low 16 bits is an internal failure.
uint32_t failureOf(uint32_t rc)
{
    // Callers test the result as a plain condition, so a nonzero code that is not a failure must
    // not get through as a warning.
    LOCALASSERT(rc == 0 || rh_failed(static_cast<int32_t>(rc)));
    return rc;
}

} // namespace

// The pointer leads into the shared state and holds only until the field is next set, by
// hiSetErrFieldStr or by hiGetMessages. Copy the text to keep it longer.
LPCSTR hiGetErrFieldStr()
{
    return state().errorField.c_str();
}

// The text is copied into a std::string, so field must not be null.
void hiSetErrFieldStr(LPCSTR field)
{
    state().errorField = field;
}

void setHideInternalHOMMsg(int32_t hide)
{
    calllog_record("setHideInternalHOMMsg(" + std::to_string(hide) + ")");
    state().hideInternal = hide != 0;
}

namespace hiops {

bool getHideInternalHOMMsg()
{
    return state().hideInternal;
}

char* hiTranslateLocalError(char* buffer, size_t size, int32_t code)
{
    // Only the low 16 bits carry the number. 0x80002711, for example, gives 0x2711, which is 10001
    // and leads to catalogue message 4261.
    const uint32_t number = static_cast<uint32_t>(code) & 0xFFFFu;
    LOCALASSERT(buffer != nullptr && size > 0);
    LOCALASSERT(number >= LOCAL_ERROR_FIRST && number <= LOCAL_ERROR_LAST);
    const std::string text = "\n" + localErrorText(number);
    // One byte is kept for the terminator, so a long text is cut: with a size of 10, at most 9
    // characters are copied, the leading newline among them.
    const size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return buffer;
}

// Replaces the contents of messages with what the host holds, and needs a host session. After a
// failure the list is empty, even if some messages had been read. The field in error ends up as
// that of the last message read, and stays as it was when there are none.
int32_t hiGetMessages(std::vector<HOMMsg>* messages, uint32_t* reason)
{
    LOCALASSERT(!getRunningStandalone());
    messages->clear();
    uint32_t count = 0;
    if (const uint32_t rc = failureOf(static_cast<uint32_t>(rhErrMsgCount(&count, reason)))) {
        messages->clear();
        return static_cast<int32_t>(rc);
    }
    for (uint32_t i = 0; i < count; ++i) {
        // The buffers are made anew for each message, so nothing of the one before can show
        // through. The severity reads '?' unless the call fills it in.
        char text[RH_MESSAGE_TEXT_SIZE] = {};
        char severity = '?';
        char field[RH_MESSAGE_FIELD_SIZE] = {};
        char id[RH_MESSAGE_FIELD_SIZE] = {};
        if (const uint32_t rc = failureOf(rhNextErrMsg(text, &severity, field, id))) {
            messages->clear();
            return static_cast<int32_t>(rc);
        }
        // Trailing blanks must go before the id is used: isInternal compares it exactly, and it
        // later serves as the key for the help.
        util_trimTrailWS(field);
        util_trimTrailWS(id);
        HOMMsg message;
        message.text = text;
        message.severity = severity;
        message.fieldName = field;
        message.explanationKey = id;
        // The field in error is taken even from a message left out.
        state().errorField = message.fieldName;
        if (!(state().hideInternal && isInternal(message, message.explanationKey)))
            messages->push_back(std::move(message));
    }
    return 0;
}

// Starts a help query and reports its number of lines. The lines of the query before must all have
// been read. After a count of 0 or a failure nothing is pending, and hiNextHelp must not be
// called.
int32_t hiHelpCount(int32_t* count, const char* key)
{
    LOCALASSERT(count != nullptr && key != nullptr);
    LOCALASSERT(state().pendingHelpLines == 0);
    *count = 0;
    uint32_t lines = 0;
    // The key is cut to 8 characters, and strnlen keeps the scan within them even if no terminator
    // follows.
    const uint32_t rc = rhMTQ_query(std::string(key, strnlen(key, MESSAGE_ID_SIZE)).c_str(), &lines);
    if (!rh_failed(static_cast<int32_t>(rc))) {
        *count = static_cast<int32_t>(lines);
        state().pendingHelpLines = static_cast<int32_t>(lines);
    }
    return static_cast<int32_t>(rc);
}

int32_t hiNextHelp(char* line)
{
    LOCALASSERT(line != nullptr && state().pendingHelpLines > 0);
    // The count goes down before the read, so a failed read uses up a line too. With a count of 3,
    // the third call brings it to 0 and, if its read succeeds, releases the query.
    --state().pendingHelpLines;
    const int32_t rc = rhMTQ_next(line);
    if (!rh_failed(rc) && state().pendingHelpLines == 0)
        LOCALASSERT(rhMTQ_release() == 0);
    return rc;
}

// Runs a command on the host and appends one reply for each usable "MSI " record. Replies already
// in the list are kept.
int32_t hiSkeldaCommand(const char* command, std::vector<std::string>* replies)
{
    LOCALASSERT(command != nullptr && replies != nullptr);
    SkeldaCommandCall call;
    // issueCall reports a failure by throwing its code as a uint32_t; it is turned back into a
    // return code here, before any reply is added.
    try {
        call.issueCall(command);
    } catch (uint32_t failure) {
        return static_cast<int32_t>(failure);
    }
    for (const uint8_t* record : call.getOutputObjects("MSI ")) {
        const uint32_t length = rhHOMRecLength(record);
        // A record that ends before offset 72 has no text, and the subtraction below would wrap
        // around for it.
        if (length < MSI_TEXT)
            continue;
        // The stated length is held to what the record really contains: a record of 100 bytes that
        // claims 60 bytes of text yields 28.
        const uint32_t text = std::min(le_get32(record + MSI_TEXT_LENGTH), length - MSI_TEXT);
        replies->push_back(getHOMText(reinterpret_cast<const char*>(record + MSI_TEXT), static_cast<int32_t>(text)));
    }
    return 0;
}

} // namespace hiops

// Appends the help of the message to lines. A failure empties the whole list, including anything
// the caller had put there. The count kept for hiNextHelp is not touched.
int32_t hiGetMessageDetails(const HOMMsg& message, std::vector<std::string>* lines)
{
    LOCALASSERT(lines != nullptr);
    const std::string id = message.explanationKey.substr(0, MESSAGE_ID_SIZE);
    uint32_t count = 0;
    uint32_t rc = failureOf(rhMTQ_query(id.c_str(), &count));
    // The first failed read ends the loop, and its code is what the function returns.
    for (uint32_t i = 0; i < count && rc == 0; ++i) {
        char line[HI_HELP_LINE_SIZE] = {};
        rc = failureOf(static_cast<uint32_t>(rhMTQ_next(line)));
        if (rc == 0)
            lines->emplace_back(line, strnlen(line, HI_HELP_LINE_SIZE - 1));
    }
    // The release comes after success and failure alike, so an early end of the loop leaves no
    // query open.
    rhMTQ_release();
    if (rc != 0)
        lines->clear();
    return static_cast<int32_t>(rc);
}
