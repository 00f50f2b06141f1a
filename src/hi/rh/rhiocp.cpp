#include "hi/rhiocp.h"

#include <cstring>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

// The output buffer a listing is read into first.
constexpr int32_t TRACE_TEXTS = 40000;
constexpr uint32_t LISTING_FIRST = 0x40000;

// OCI: the processor, the title, the data set, the switches.
constexpr uint32_t OCI_PROC = 8;
constexpr uint32_t OCI_TITLE = 16;
constexpr uint32_t OCI_DATA_SET = 80;
constexpr uint32_t OCI_RETURN_TEXT = 134;
constexpr uint32_t OCI_STAND_ALONE = 135;
constexpr uint32_t OCI_OPTION_A = 142;
constexpr uint32_t OCI_RESERVED = 143;

// VBI: the data set, the switches, the kind's flag and its name.
constexpr uint32_t VBI_DATA_SET = 16;
constexpr uint32_t VBI_OPTION_A = 70;
constexpr uint32_t VBI_KIND_FLAGS = 71;
constexpr uint32_t VBI_OPTION_B = 74;
constexpr uint32_t VBI_RETURN_TEXT = 81;

// MGI: the names and data sets by kind, the switches and the input flag.
constexpr uint32_t MGI_OPTION_B = 134;
constexpr uint32_t MGI_SECOND_NAME = 190;
constexpr uint32_t MGI_THIRD_NAME = 198;
constexpr uint32_t MGI_LEVEL = 136;
constexpr uint32_t MGI_CHARACTER_FLAG = 208;
constexpr uint32_t MGI_CHARACTER = 209;
constexpr uint32_t MGI_INPUT = 210;
constexpr uint32_t MGI_KIND_2 = 211;

constexpr uint32_t NAME = 8;
constexpr uint32_t SHORT_NAME = 2;
constexpr uint32_t DATA_SET = 54;
constexpr uint32_t TITLE = 64;

// Where a kind of statements puts its name and its data set.
struct StatementKind {
    uint32_t vbiFlag;
    uint32_t vbiName;
    uint32_t vbiNameWidth;
    uint32_t mgiName;
    uint32_t mgiNameWidth;
    uint32_t mgiDataSet;
};
constexpr StatementKind KINDS[] = {
    {0x40, 82, NAME, 8, NAME, 24},
    {0x80, 8, NAME, 16, NAME, 78},
    {0x20, 72, SHORT_NAME, 206, SHORT_NAME, 24},
};

const StatementKind& kindOf(uint32_t kind)
{
    LOCALASSERT(kind <= RH_IOSTMT_KIND_2);
    return KINDS[kind];
}

// While one of these lives a call goes out at once, also inside an open
// group (its reply is wanted), with the immediate error display off.
class QuietCall {
public:
    QuietCall() : shown_(getShowAllMsgs()) { setShowAllMsgs(0); }
    ~QuietCall() { setShowAllMsgs(shown_); }
    QuietCall(const QuietCall&) = delete;
    QuietCall& operator=(const QuietCall&) = delete;

private:
    int32_t shown_;
    RhSendAtOnce atOnce_;
};

char yesNo(int32_t on)
{
    return on ? 'Y' : 'N';
}

bool given(const char* text)
{
    return text != nullptr && *text != '\0';
}

void placeText(uint8_t* field, const char* text, uint32_t width)
{
    if (given(text))
        rhCopyBlankPadded(reinterpret_cast<char*>(field), text, width);
}

uint32_t replyField(const uint8_t* reply, uint32_t field)
{
    return le_get32(reply + IOBUF_HRB_OFFSET + field);
}

uint64_t statedTextSize(const uint8_t* record)
{
    return RH_TXTI_HEAD + static_cast<uint64_t>(le_get32(record + RH_TXTI_WIDTH)) * le_get32(record + RH_TXTI_LINES);
}

// Whether the text record of `available` bytes holds its head and lines.
bool holdsText(const uint8_t* record, uint64_t available)
{
    if (record == nullptr || available < RH_TXTI_HEAD)
        return false;
    const uint32_t length = rhHOMRecLength(record);
    return length >= RH_TXTI_HEAD && length <= available && statedTextSize(record) <= length;
}

// Bytes of a text record's head and lines; the caller's must hold them.
uint32_t textSize(const uint8_t* record, uint64_t available)
{
    LOCALASSERT(holdsText(record, available));
    return static_cast<uint32_t>(statedTextSize(record));
}

// The text record that starts a reply's records, copied; null (traced)
// where the host's reply holds none that is whole.
uint8_t* firstText(const uint8_t* reply, uint32_t end)
{
    if (!rhFamily_holdsRecordAt(reply, end, IOBUF_RECORDS_OFFSET, "TXTI")) {
        obuTrace(TRACE_TEXTS, __FILE__, __LINE__, "the reply's first record is no whole text record");
        return nullptr;
    }
    return rh_copyTXTI(reply + IOBUF_RECORDS_OFFSET, end - IOBUF_RECORDS_OFFSET);
}

// A request of the text family with its processor, when it names one.
uint8_t* textRequest(uint8_t* request, uint32_t function, uint32_t object, const char* procId, const char* text)
{
    uint8_t* hrb = request + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, function, object);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text, HRB_APPLICATION_LEN);
    if (procId != nullptr) {
        le_put32(hrb + HRB_OBJ_PATH + HRB_PATH_CODE, HRB_PROC);
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_OBJ_PATH + HRB_PATH_NAME), procId, HRB_NAME_LEN);
    }
    return hrb;
}

uint8_t* zeroedRecord(uint8_t* request, const char* type, uint32_t size)
{
    uint8_t* record = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(record, type, size);
    return record;
}

// A copy of the caller's text behind the records already in the request.
void appendText(uint8_t* at, const uint8_t* input, uint32_t size)
{
    std::memcpy(at, input, size);
    std::memcpy(at + HOMREC_TYPE, "TXTI", 4);
    le_put32(at + HOMREC_LENGTH, size);
}

void showMessagesOfSuccess(const uint8_t* reply, uint32_t rc)
{
    if (reply == nullptr || rh_failed(static_cast<int32_t>(rc)))
        return;
    const uint32_t returnCode = replyField(reply, HRB_RETURN_CODE);
    if (returnCode == 4 || (returnCode == 0 && replyField(reply, HRB_MSG_NR) != 0))
        rh_callDiDisplayHIError(static_cast<int32_t>(rc));
}

// A reply buffer whose request block reads as unanswered until a reply
// fills it.
uint8_t* newOutput(uint32_t capacity)
{
    auto* buffer = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + capacity));
    std::memset(buffer, 0, IOBUF_RECORDS_OFFSET);
    return buffer;
}

// Sends an update whose listing the caller takes: into 256 KiB, or when the
// host has more, by a data get into a buffer of that size. *output is null
// when no data came, or the data get failed (its code is returned then).
uint32_t sendForListing(uint8_t* request, uint32_t parameters, const char* followUp, uint8_t** output,
                        uint32_t* capacity)
{
    *output = nullptr;
    request[IOBUF_HRB_OFFSET + HRB_OUTPUT_FLAG] = 'Y';
    uint8_t* buffer = newOutput(LISTING_FIRST);
    rhomSetLargeOutputPending(1);
    uint32_t rc = 0;
    {
        QuietCall quiet;
        rc = rhCallHOM(request, parameters, buffer, LISTING_FIRST, 1);
    }
    rhomSetLargeOutputPending(0);
    const uint32_t size =
        rhMemEqual(buffer + IOBUF_HRB_OFFSET + HRB_ID, "HRB ", 4) ? replyField(buffer, HRB_DATA_SIZE) : 0;
    if (size == 0) {
        op_freeMem(buffer);
        return rc;
    }
    showMessagesOfSuccess(buffer, rc);
    *capacity = LISTING_FIRST;
    if (size > LISTING_FIRST) {
        op_freeMem(buffer);
        buffer = newOutput(size);
        textRequest(request, HRB_DGET, HRB_DATA, nullptr, followUp);
        uint32_t fetched = 0;
        {
            QuietCall quiet;
            fetched = rhCallHOM(request, 0, buffer, size, 1);
        }
        if (rh_failed(static_cast<int32_t>(fetched))) {
            op_freeMem(buffer);
            return fetched;
        }
        *capacity = size;
    }
    *output = buffer;
    return rc;
}

// A request whose reply may carry a listing behind its first record; the
// reply is freed whatever happens. 0 after success, else the call's code.
uint32_t sendForText(uint8_t* request, uint32_t parameters, int32_t returnText, uint8_t** text)
{
    uint8_t* reply = nullptr;
    uint32_t rc = 0;
    {
        QuietCall quiet;
        rhKeepOutputOnError();
        rc = rhCallHOMWithOutput(request, parameters, &reply, 0);
    }
    if (!rh_failed(static_cast<int32_t>(rc))) {
        showMessagesOfSuccess(reply, rc);
        rc = returnText ? static_cast<uint32_t>(rh_takeTXTI(reply, text)) : 0;
    }
    op_freeMem(reply);
    return rc;
}

} // namespace

uint8_t* rh_copyTXTI(const uint8_t* record, uint64_t available)
{
    if (!holdsText(record, available)) {
        obuTrace(TRACE_TEXTS, __FILE__, __LINE__, "a text record that does not hold its lines");
        return nullptr;
    }
    const uint32_t size = textSize(record, available);
    auto* copy = static_cast<uint8_t*>(op_allocMem(size));
    appendText(copy, record, size);
    return copy;
}

int32_t rh_takeTXTI(const uint8_t* reply, uint8_t** text)
{
    LOCALASSERT(text != nullptr);
    if (reply == nullptr || replyField(reply, HRB_DATA_NR) == 0 || replyField(reply, HRB_DATA_SIZE) == 0 ||
        replyField(reply, HRB_RETURN_CODE) >= 5)
        return 0;
    const uint64_t end = IOBUF_RECORDS_OFFSET + static_cast<uint64_t>(replyField(reply, HRB_DATA_SIZE));
    if (end < IOBUF_RECORDS_OFFSET + HOMREC_HEADER)
        return 0;
    const uint64_t second = IOBUF_RECORDS_OFFSET + static_cast<uint64_t>(rhHOMRecLength(reply + IOBUF_RECORDS_OFFSET));
    if (second + HOMREC_HEADER > end || !rhHOMRecTypeIs(reply + second, "TXTI"))
        return 0;
    uint8_t* copy = rh_copyTXTI(reply + second, end - second);
    if (copy == nullptr)
        return RH_RC_BAD_HOST_DATA;
    *text = copy;
    return 0;
}

uint32_t rhCPI_getRUSK(const char* procId, uint8_t** text)
{
    LOCALASSERT(procId != nullptr && text != nullptr);
    LOCALASSERT(!rhCPI_holdsReply());
    *text = nullptr;
    uint8_t request[IOBUF_OVERHEAD];
    textRequest(request, HRB_GETTEXT, HRB_RUSKDECK, procId, "HRB_GETTEXT(rusk deck)");
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    uint32_t rc = 0;
    {
        QuietCall quiet;
        rc = rhCallHOMWithOutput(request, 0, &reply, 0, &capacity);
    }
    showMessagesOfSuccess(reply, rc);
    if (reply == nullptr)
        return rc;
    if (replyField(reply, HRB_DATA_NR) == 0) {
        op_freeMem(reply);
        return rc;
    }
    *text = firstText(reply, rhFamily_replyEnd(reply, capacity));
    if (*text == nullptr) {
        op_freeMem(reply);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    rhCPI_holdReply(reply, capacity);
    return rc;
}

uint32_t rhCPI_putRUSK(const char* procId, const uint8_t* input, uint8_t** output)
{
    LOCALASSERT(procId != nullptr && input != nullptr && output != nullptr);
    *output = nullptr;
    const uint32_t size = textSize(input, rhHOMRecLength(input));
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + size));
    textRequest(request, HRB_SETTEXT, HRB_RUSKDECK, procId, "HRB_SETTEXT(rusk deck)");
    appendText(request + IOBUF_RECORDS_OFFSET, input, size);
    uint8_t* listing = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc =
        sendForListing(request, size, "HRB_DGET for HRB_SETTEXT(rusk deck) output", &listing, &capacity);
    op_freeMem(request);
    if (listing == nullptr)
        return rc;
    *output = firstText(listing, rhFamily_replyEnd(listing, capacity));
    op_freeMem(listing);
    // A failed deck keeps its own code.
    if (*output == nullptr && !rh_failed(static_cast<int32_t>(rc)))
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    return rc;
}

uint32_t rhOCI_createRUSK(const char* procId, const char* dataSetName, const char* title, int32_t optionA,
                          int32_t standAlone, int32_t returnText, uint8_t** text)
{
    LOCALASSERT(procId != nullptr && text != nullptr);
    *text = nullptr;
    uint8_t request[IOBUF_OVERHEAD + RH_OCI_SIZE];
    textRequest(request, HRB_GETTEXT, HRB_RUSKDS, procId, "HRB_GETTEXT(rusk dataset)");
    uint8_t* oci = zeroedRecord(request, "OCI ", RH_OCI_SIZE);
    placeText(oci + OCI_PROC, procId, NAME);
    placeText(oci + OCI_TITLE, title, TITLE);
    placeText(oci + OCI_DATA_SET, dataSetName, DATA_SET);
    oci[OCI_RETURN_TEXT] = yesNo(returnText);
    oci[OCI_STAND_ALONE] = yesNo(standAlone);
    oci[OCI_OPTION_A] = yesNo(optionA);
    oci[OCI_RESERVED] = 'N';
    return sendForText(request, RH_OCI_SIZE, returnText, text);
}

uint32_t rhVBI_createIO_statements(const char* name, const char* dataSetName, int32_t optionA, int32_t optionB,
                                   int32_t returnText, uint32_t kind, uint8_t** text)
{
    LOCALASSERT(text != nullptr);
    *text = nullptr;
    const StatementKind& k = kindOf(kind);
    uint8_t request[IOBUF_OVERHEAD + RH_VBI_SIZE];
    textRequest(request, HRB_GETTEXT, HRB_IOSTMT, nullptr, "HRB_GETTEXT(build io statements)");
    uint8_t* vbi = zeroedRecord(request, "VBI ", RH_VBI_SIZE);
    placeText(vbi + VBI_DATA_SET, dataSetName, DATA_SET);
    vbi[VBI_OPTION_A] = yesNo(optionA);
    vbi[VBI_OPTION_B] = yesNo(optionB);
    vbi[VBI_RETURN_TEXT] = yesNo(returnText);
    vbi[VBI_KIND_FLAGS] = static_cast<uint8_t>(k.vbiFlag);
    placeText(vbi + k.vbiName, name, k.vbiNameWidth);
    return sendForText(request, RH_VBI_SIZE, returnText, text);
}

uint32_t rhMGI_fill_inputArea(uint8_t** buffer, const char* dataSetName, const char* name, const char* oneCharacter,
                              const char* secondName, const char* thirdName, int32_t optionA, int32_t optionB,
                              uint32_t kind, const uint8_t* input)
{
    LOCALASSERT(buffer != nullptr);
    const StatementKind& k = kindOf(kind);
    const uint32_t textBytes = input != nullptr ? textSize(input, rhHOMRecLength(input)) : 0;
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + RH_MGI_SIZE + textBytes));
    std::memset(request, 0, IOBUF_RECORDS_OFFSET);
    textRequest(request, HRB_SETTEXT, HRB_IOSTMT, nullptr, "HRB_SETTEXT(import io statements)");
    uint8_t* mgi = zeroedRecord(request, "MGI ", RH_MGI_SIZE);
    mgi[MGI_OPTION_B] = yesNo(optionB);
    le_put32(mgi + MGI_LEVEL, optionA ? 2 : 1);
    mgi[MGI_INPUT] = 'N';
    placeText(mgi + k.mgiDataSet, dataSetName, DATA_SET);
    placeText(mgi + k.mgiName, name, k.mgiNameWidth);
    if (kind == RH_IOSTMT_KIND_0 && given(oneCharacter)) {
        mgi[MGI_CHARACTER] = static_cast<uint8_t>(oneCharacter[0]);
        mgi[MGI_CHARACTER_FLAG] = 'Y';
    } else if (kind == RH_IOSTMT_KIND_1) {
        placeText(mgi + MGI_SECOND_NAME, secondName, NAME);
        placeText(mgi + MGI_THIRD_NAME, thirdName, NAME);
    } else if (kind == RH_IOSTMT_KIND_2) {
        mgi[MGI_KIND_2] = 'Y';
    }
    if (input != nullptr) {
        mgi[MGI_INPUT] = 'Y';
        appendText(mgi + RH_MGI_SIZE, input, textBytes);
    }
    *buffer = request;
    return RH_MGI_SIZE + textBytes;
}

uint32_t rhMGI_migrateIO_statements(const char* dataSetName, const char* name, const char* oneCharacter,
                                    const char* secondName, const char* thirdName, int32_t optionA, int32_t optionB,
                                    uint32_t kind, const uint8_t* input, uint8_t** output)
{
    LOCALASSERT(output != nullptr);
    *output = nullptr;
    uint8_t* request = nullptr;
    const uint32_t parameters = rhMGI_fill_inputArea(&request, dataSetName, name, oneCharacter, secondName, thirdName,
                                                     optionA, optionB, kind, input);
    uint8_t* listing = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc =
        sendForListing(request, parameters, "HRB_DGET for HRB_SETTEXT(import io statements2)", &listing, &capacity);
    op_freeMem(request);
    if (listing == nullptr)
        return rc;
    // Of several texts the last that holds lines is the listing.
    const uint32_t end = rhFamily_replyEnd(listing, capacity);
    const uint32_t n = replyField(listing, HRB_DATA_NR);
    uint64_t at = IOBUF_RECORDS_OFFSET;
    for (uint32_t i = 0; i < n; ++i) {
        const bool whole = rhFamily_holdsRecordAt(listing, end, at, nullptr);
        const uint8_t* record = listing + at;
        const bool isText = whole && rhHOMRecTypeIs(record, "TXTI");
        uint8_t* copy = isText ? rh_copyTXTI(record, end - at) : nullptr;
        if (!whole || (isText && copy == nullptr)) {
            obuTrace(TRACE_TEXTS, __FILE__, __LINE__, "listing record %lu of %lu is not whole",
                     static_cast<unsigned long>(i + 1), static_cast<unsigned long>(n));
            op_freeMem(*output);
            *output = nullptr;
            op_freeMem(listing);
            return rh_failed(static_cast<int32_t>(rc)) ? rc : static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
        }
        at += rhHOMRecLength(record);
        if (!isText)
            continue;
        if (le_get32(copy + RH_TXTI_LINES) == 0) {
            op_freeMem(copy);
            continue;
        }
        op_freeMem(*output);
        *output = copy;
    }
    op_freeMem(listing);
    return rc;
}
