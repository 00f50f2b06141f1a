/*
 * Asks the host for prompt values and message help texts and hands them out one string at a time.
 * A query builds its INP and ELP records in a PromptRecords object, which sends them behind a
 * request block and leaves the reply in g_prompt or g_help. The reply is then recounted so that
 * only value records matter, and the next functions copy out the text of one record per call. Each
 * of the two replies must be released before its next query; prompts do this themselves after the
 * last value, help texts do not.
 */
#include "hi/rhprompt.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

// An INP record ends with its prompt id: offset 16 plus 4 characters gives 20.
constexpr uint32_t INP_SIZE = 20;
constexpr uint32_t INP_NAME = 8;
constexpr uint32_t INP_PROMPT = 16;
constexpr uint32_t PROMPT_ID_LEN = 4;
constexpr uint32_t ELP_NAME = 8;
constexpr uint32_t ELP_LENGTH = 16;
// The value starts here and ends the record, so an ELP record is 20 bytes plus the width of its
// value.
constexpr uint32_t ELP_VALUE = 20;
constexpr uint32_t RWP_LENGTH = 12;
constexpr uint32_t RWP_TEXT = 16;
constexpr uint32_t MTQ_LENGTH = 16;
constexpr uint32_t MTQ_TEXT = 20;
constexpr uint32_t CSS_WIDTH = 8;
constexpr uint32_t QUERYX_VALUE = 10;
constexpr uint32_t CHPID_PROMPT_VALUE = 8;
// Prompt 64's values carry zeros in 24 characters from their third on.
constexpr uint32_t PORT_RANGE_PROMPT = 64;
// Counted from the start of the record: the text begins at 16, so its third character is at 18,
// and 24 characters reach up to offset 41.
constexpr uint32_t PORT_RANGE_FROM = 18;
constexpr uint32_t PORT_RANGE_LEN = 24;
constexpr int32_t FEATURE_PORT_RANGES = 11;

// A prompt of the table: its id, the INP qualifier name (sent always, or
// only with a first qualifier), and the elements the qualifiers go in
// (null: the qualifier must not be given).
struct PromptRow {
    // Key of the table, the number callers pass; the id in the next field is what the host gets.
    uint32_t prompt;
    const char* id;
    const char* inpName;
    bool inpWithFirstOnly;
    const char* firstName;
    // Size of the value field in the ELP record, not of the name, which is padded to HRB_NAME_LEN.
    uint32_t firstWidth;
    const char* secondName;
    uint32_t secondWidth;
    // Adds a QCSID element with the channel subsystem id, even when that id is 0.
    bool withCss;
};

// The prompt number must be unique, since the search stops at the first match; the ids need not
// be. Prompts 66 and 67 both send CHS9 and differ in their INP name and second element. Prompt 1
// names PRQMODL in its INP record only when a first qualifier is given, while 66 names QHCAADP in
// either case.
constexpr PromptRow PROMPTS[] = {
    {1, "PRS0", "PRQMODL", true, "PRQUNIT ", 8, "PRQMODL ", 8, false},
    {2, "PRS1", nullptr, false, "PRQUNIT ", 8, "PRQMODL ", 8, false},
    {3, "PRS2", nullptr, false, "PRQUNIT ", 8, "PRQMODL ", 8, false},
    {4, "CHS0", nullptr, false, "QPRID", 8, "CPQCPID ", 4, false},
    {5, "CHS1", nullptr, false, "QPRID", 8, "QCRANGE ", 8, false},
    {6, "PAS0", nullptr, false, "QPRID", 8, nullptr, 0, false},
    {7, "UTVS", nullptr, false, nullptr, 0, nullptr, 0, false},
    {21, "CUS1", nullptr, false, "QGROUP", 8, "QCUID   ", 8, false},
    {22, "CUS2", nullptr, false, "QPRID", 8, "QCUID   ", 8, false},
    {23, "CUS3", nullptr, false, "QPRID", 8, "QCUID   ", 8, false},
    {24, "CUS4", nullptr, false, "QPRID", 8, "QCUID   ", 8, false},
    {25, "CUS5", nullptr, false, "QPRID", 8, "QCUID   ", 8, false},
    {26, "CUS6", nullptr, false, "QPRID", 8, "QCUID   ", 8, false},
    {27, "CUS7", nullptr, false, "QPRID", 8, "QCUID   ", 8, false},
    {28, "CUS8", "QCUID", true, "QCUID", 8, "QPRID", 8, false},
    {29, "CUSG", nullptr, false, "QPRID", 8, "QCUID   ", 8, false},
    {41, "DVS1", nullptr, false, "QGROUP", 8, nullptr, 0, false},
    {42, "DVS2", nullptr, false, "QDVID", 8, "QPRID", 8, false},
    {43, "DVS3", nullptr, false, "QDVID", 8, "QPRID", 8, true},
    {44, "DVS4", nullptr, false, "QDVID", 8, "QPRID", 8, true},
    {45, "DVS5", nullptr, false, "QDVID", 8, "QPRID", 8, false},
    {46, "DVSG", nullptr, false, "QDVID", 8, "QPRID", 8, false},
    {47, "DVSX", nullptr, false, "QOSID", 8, nullptr, 0, false},
    {61, "SWS0", nullptr, false, nullptr, 0, nullptr, 0, false},
    {62, "POS0", nullptr, false, "SWQTYMO", 13, nullptr, 0, false},
    {63, "OSS1", nullptr, false, nullptr, 0, nullptr, 0, false},
    {64, "SWS9", nullptr, false, "QSWID", 2, "CPQTYPE", 3, false},
    {65, "CHS8", nullptr, false, "QCHMFS", 2, nullptr, 0, false},
    {66, "CHS9", "QHCAADP", false, "QPRID", 8, "QHCAADP", 2, false},
    {67, "CHS9", "QHCAPO", false, "QPRID", 8, "QHCAPO", 2, false},
    {68, "CUS9", "QCUID", false, "QCUID", 8, nullptr, 0, false},
    {69, "UTGR", "QGRPNAM", false, "QGRPNAM", 2, nullptr, 0, false},
    {70, "UTGR", "QGRPNAM", false, "QGRPNAM", 2, nullptr, 0, false},
    // Used without qualifiers: the remote-copy devices of the whole UPKO.
    {71, "DVUS", nullptr, false, nullptr, 0, nullptr, 0, false},
};

// The records of a prompt request behind the request block, built up in
// order and copied into a request buffer when complete.
class PromptRecords {
public:
    // The prompt id must have at least 4 characters, as exactly that many are copied without a
    // terminator. A null name leaves the name field as grow prepared it.
    void inp(const char* promptId, const char* name)
    {
        const size_t at = grow(INP_SIZE, "INP ");
        std::memcpy(bytes_.data() + at + INP_PROMPT, promptId, PROMPT_ID_LEN);
        if (name != nullptr)
            rhCopyBlankPadded(reinterpret_cast<char*>(bytes_.data() + at + INP_NAME), name, HRB_NAME_LEN);
    }
    // Appends one qualifier. A value field of width 2 makes a record of 22 bytes, one of width 13
    // makes 33. The length stored is the full width, padding included, not the length of the text.
    void elp(const char* name, uint32_t nameWidth, const char* value, uint32_t width)
    {
        const size_t at = grow(ELP_VALUE + width, "ELP ");
        rhCopyBlankPadded(reinterpret_cast<char*>(bytes_.data() + at + ELP_NAME), name, nameWidth);
        le_put32(bytes_.data() + at + ELP_LENGTH, width);
        rhCopyBlankPadded(reinterpret_cast<char*>(bytes_.data() + at + ELP_VALUE), value, width);
    }
    // Sends the request; the reply is held in `reply`.
    uint32_t send(uint32_t function, uint32_t object, const char* text, const char* objectName, rhFamilyReply* reply,
                  uint32_t* count)
    {
        // May be 0: rhMTQ_query sends a request without records, and the copy below is then
        // skipped.
        const auto parameters = static_cast<uint32_t>(bytes_.size());
        auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + parameters));
        uint8_t* hrb = rhFamily_initRequestPlain(request, function, object, 0, text);
        if (objectName != nullptr)
            rhFamily_putName(hrb, HRB_OBJ_NAME, objectName);
        if (parameters > 0)
            std::memcpy(request + IOBUF_RECORDS_OFFSET, bytes_.data(), parameters);
        const uint32_t rc = rhFamily_allCounted(reply, request, parameters, count);
        // The request can go at once, because the reply sits in a buffer of its own held by
        // `reply`.
        op_freeMem(request);
        return rc;
    }

private:
    // Appends a zero-filled record and returns its offset, not a pointer: resizing may move the
    // bytes, so a pointer kept from an earlier record would go stale.
    size_t grow(uint32_t size, const char* type)
    {
        const size_t at = bytes_.size();
        bytes_.resize(at + size, 0);
        rhFamily_initRecord(bytes_.data() + at, type, size);
        return at;
    }
    std::vector<uint8_t> bytes_;
};

// Two separate replies, so that a help text can be fetched while prompt values are still being
// read.
rhFamilyReply g_prompt;
rhFamilyReply g_help;

const PromptRow& promptRow(uint32_t prompt)
{
    for (const PromptRow& row : PROMPTS)
        if (row.prompt == prompt)
            return row;
    // A prompt number that is not in the table is a programming error and ends here; the caller
    // gets no row to work with.
    LocalAssertFail(__FILE__, __LINE__);
}

// Treats an empty qualifier like a missing one, so callers may pass "" or null.
bool given(const char* text)
{
    return text != nullptr && text[0] != '\0';
}

// The reply's value records counted, the first one current; an empty reply
// is freed at once.
void countValues(rhFamilyReply* reply, const char* type, uint32_t* count)
{
    if (reply->replyBuffer == nullptr)
        return;
    // The count so far covers records of whatever type; it is redone here for `type` alone,
    // because the next functions rely on it.
    reply->recordCount = 0;
    const uint8_t* first = rhFamily_recordAt(reply->replyBuffer, reply->replyEnd, IOBUF_RECORDS_OFFSET, nullptr);
    // The first record needs its own test, as the search below only looks behind the record it is
    // given.
    if (rhHOMRecTypeIs(first, type)) {
        reply->current = first;
        reply->recordCount = 1;
    }
    // If the reply holds another type and then two values, the loop starts with the count at 0,
    // makes the first value current and ends with 2.
    for (const uint8_t* r = first; (r = rhFamily_nextOfType(reply, r, type)) != nullptr;)
        if (reply->recordCount++ == 0)
            reply->current = r;
    *count = reply->recordCount;
    // Callers that see a count of 0 therefore have nothing to release.
    if (reply->recordCount == 0)
        rhFamily_release(reply);
}

// The text of the current value record, at most 255 characters and only
// what lies inside the record; then the next record of its type.
void nextValue(rhFamilyReply* reply, const char* type, uint32_t lengthAt, uint32_t textAt, char* text)
{
    LOCALASSERT(text != nullptr && reply->replyBuffer != nullptr && reply->current != nullptr);
    // Fails when more values are asked for than were counted.
    LOCALASSERT(reply->nextIndex < reply->recordCount);
    // Takes the current record through the checked lookup again, with its type and the end of the
    // reply, before its bytes are read.
    const uint8_t* record = rhFamily_recordAt(reply->replyBuffer, reply->replyEnd,
                                              static_cast<uint64_t>(reply->current - reply->replyBuffer), type);
    const uint32_t length = rhHOMRecLength(record);
    // Starts from the room behind the text offset, then lets the record's own length field shorten
    // it. With the text at 16, a record of 40 bytes has room for 24: a stated length of 10 gives
    // 10, one of 300 still gives 24.
    uint32_t n = length >= textAt ? length - textAt : 0;
    // The length field itself is read only if its four bytes lie inside the record.
    if (length >= lengthAt + 4 && le_get32(record + lengthAt) < n)
        n = le_get32(record + lengthAt);
    if (n > RH_PROMPT_TEXT_SIZE - 1)
        n = RH_PROMPT_TEXT_SIZE - 1;
    std::memcpy(text, record + textAt, n);
    text[n] = '\0';
    // After the last value `current` stays where it is, and nextIndex equal to recordCount marks
    // the end.
    if (++reply->nextIndex < reply->recordCount) {
        reply->current = rhFamily_nextOfType(reply, record, type);
        LOCALASSERT(reply->current != nullptr);
    }
}

uint32_t sendPrompt(PromptRecords& records, const char* text, uint32_t* count)
{
    LOCALASSERT(count != nullptr);
    // The previous prompt must have been read to its end or released, or its buffer would be lost.
    LOCALASSERT(g_prompt.replyBuffer == nullptr && g_prompt.recordCount == 0);
    *count = 0;
    const uint32_t rc = records.send(HRB_PROMPT, HRB_NOO, text, nullptr, &g_prompt, count);
    // Replaces the count from the send with the number of RWP records, which is how many times
    // rhPrompt_next may be called.
    countValues(&g_prompt, "RWP ", count);
    return rc;
}

} // namespace

// Uses channel subsystem 0, which matters only for the prompts whose row has withCss set.
uint32_t rhPrompt_query(uint32_t prompt, uint32_t* count, const char* first, const char* second)
{
    return rhPrompt_queryWithCSId(prompt, count, first, second, 0);
}

uint32_t rhPrompt_queryWithCSId(uint32_t prompt, uint32_t* count, const char* first, const char* second, uint32_t cssId)
{
    const PromptRow& row = promptRow(prompt);
    char css[16];
    // Hexadecimal in capitals without leading zeros: 10 becomes "A" and 255 becomes "FF". The
    // element pads it with blanks to 8 characters.
    std::snprintf(css, sizeof css, "%lX", static_cast<unsigned long>(cssId));
    LOCALASSERT(count != nullptr && g_prompt.replyBuffer == nullptr && g_prompt.recordCount == 0);
    *count = 0;
    // Returns before anything is sent, with the count at 0 and no reply held.
    if (prompt == PORT_RANGE_PROMPT && !rhomSupports(FEATURE_PORT_RANGES))
        return static_cast<uint32_t>(RH_RC_NOT_SUPPORTED);
    const bool hasFirst = given(first);
    const bool hasSecond = given(second);
    // A qualifier for which the row has no element would be dropped silently; the assertions stop
    // the caller instead.
    LOCALASSERT(!hasFirst || row.firstName != nullptr);
    LOCALASSERT(!hasSecond || row.secondName != nullptr);
    PromptRecords records;
    // The INP record goes in first and the qualifiers follow it in table order, with the subsystem
    // last.
    records.inp(row.id, row.inpName != nullptr && (!row.inpWithFirstOnly || hasFirst) ? row.inpName : nullptr);
    if (hasFirst)
        records.elp(row.firstName, HRB_NAME_LEN, first, row.firstWidth);
    if (hasSecond)
        records.elp(row.secondName, HRB_NAME_LEN, second, row.secondWidth);
    if (row.withCss)
        records.elp("QCSID", HRB_NAME_LEN, css, CSS_WIDTH);
    const uint32_t rc = sendPrompt(records, "HRB_PROMPT (rhPrompt_query)", count);
    // An empty reply has already been freed by the recount, so the buffer has to be tested before
    // walking it.
    if (prompt == PORT_RANGE_PROMPT && g_prompt.replyBuffer != nullptr) {
        // The port ranges come with zeros in their text; they read as blanks.
        for (const uint8_t* r = g_prompt.current; r != nullptr; r = rhFamily_nextOfType(&g_prompt, r, "RWP ")) {
            // The walk yields read-only pointers; the same position is reached through the buffer
            // to make it writable.
            uint8_t* record = g_prompt.replyBuffer + (r - g_prompt.replyBuffer);
            const uint32_t length = rhHOMRecLength(record);
            // Stops at the end of a short record: with a length of 30, only offsets 18 to 29 are
            // looked at. Without the blanks, the text would appear to end at the first zero.
            for (uint32_t i = PORT_RANGE_FROM; i < PORT_RANGE_FROM + PORT_RANGE_LEN && i < length; ++i)
                if (record[i] == '\0')
                    record[i] = ' ';
        }
    }
    return rc;
}

// Sends a prompt that the caller describes, bypassing the table. `fields` is a row of slots, each
// RH_PROMPT_FIELD wide: the prompt id, the INP name, then a name and a value for each element.
uint32_t rhPrompt_queryX(uint32_t elements, const char* fields, uint32_t* count)
{
    LOCALASSERT(fields != nullptr);
    PromptRecords records;
    const char* name = fields + RH_PROMPT_FIELD;
    // The length is bounded because a name that fills its field may have no terminator; the copy
    // supplies one.
    std::string qualifier(name, strnlen(name, HRB_NAME_LEN));
    records.inp(fields, name[0] != '\0' ? qualifier.c_str() : nullptr);
    for (uint32_t k = 0; k < elements; ++k) {
        // Element k uses slots 2 + 2k and 3 + 2k, so the second one (k = 1) has its name in slot 4
        // and its value in slot 5.
        const char* element = fields + (2 + 2 * k) * RH_PROMPT_FIELD;
        const std::string value(element + RH_PROMPT_FIELD, strnlen(element + RH_PROMPT_FIELD, QUERYX_VALUE));
        records.elp(element, HRB_NAME_LEN, value.c_str(), QUERYX_VALUE);
    }
    return sendPrompt(records, "HRB_PROMPT (rhPrompt_queryX)", count);
}

// Has four qualifiers where a table row can hold two, so it builds its records itself. All four
// are sent even when empty, as blank values.
uint32_t rhPrompt_queryChpid(const char* chpidType, const char* procType, const char* procModel,
                             const char* supportLevel, uint32_t* count)
{
    LOCALASSERT(chpidType != nullptr && procType != nullptr && procModel != nullptr && supportLevel != nullptr);
    PromptRecords records;
    records.inp("CHS6", nullptr);
    records.elp("PRQUNIT", HRB_NAME_LEN, procType, CHPID_PROMPT_VALUE);
    records.elp("PRQMODL", HRB_NAME_LEN, procModel, CHPID_PROMPT_VALUE);
    records.elp("PRQSUPL", HRB_NAME_LEN, supportLevel, CHPID_PROMPT_VALUE);
    records.elp("CPQTYPE", HRB_NAME_LEN, chpidType, CHPID_PROMPT_VALUE);
    return sendPrompt(records, "HRB_PROMPT (rhPrompt_queryChpid)", count);
}

int32_t rhPrompt_next(char* text)
{
    nextValue(&g_prompt, "RWP ", RWP_LENGTH, RWP_TEXT, text);
    // The last value frees the reply, so a caller that reads them all need not release; one that
    // stops early must call rhPrompt_release before the next query.
    if (g_prompt.nextIndex == g_prompt.recordCount)
        rhPrompt_release();
    return 0;
}

int32_t rhPrompt_release()
{
    rhFamily_release(&g_prompt);
    return 0;
}

// The key travels as the object name, so no records are needed. Lines are counted as MTQ records,
// and a reply without them is freed at once.
uint32_t rhMTQ_query(const char* messageId, uint32_t* count)
{
    LOCALASSERT(messageId != nullptr && count != nullptr);
    LOCALASSERT(g_help.replyBuffer == nullptr && g_help.recordCount == 0);
    *count = 0;
    PromptRecords none;
    // A help text is asked for while a message is being shown; its outcome
    // must not change whether the program can go on.
    const int32_t cannotContinue = getCannotContinue();
    // The object name holds the key's first eight characters, all of a
    // message id or a help panel's name.
    const uint32_t rc = none.send(HRB_HELP, HRB_MSGID, "HRB_HELP(MsgId", messageId, &g_help, count);
    // Put back straight after the send, whatever its return code.
    setCannotContinue(cannotContinue);
    countValues(&g_help, "MTQ ", count);
    return rc;
}

// Does not free the reply after the last line, unlike rhPrompt_next; without a call to
// rhMTQ_release, the next rhMTQ_query fails its assertion.
int32_t rhMTQ_next(char* text)
{
    nextValue(&g_help, "MTQ ", MTQ_LENGTH, MTQ_TEXT, text);
    return 0;
}

int32_t rhMTQ_release()
{
    rhFamily_release(&g_help);
    return 0;
}
