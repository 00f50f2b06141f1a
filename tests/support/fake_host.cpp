/*
 * Plays the host for tests: a call is written to a log with its arguments, counted, and then
 * answered. A code scripted for the call comes back at once; otherwise the answer comes from
 * record vectors, maps or reply queues that the test fills, or from hooks that may change the host
 * objects. Lists such as ports and generics are opened by one call, walked by a cursor and dropped
 * by a release. Without a hook, many of the connecting and updating calls just report success, so
 * a return of 0 does not show that the model changed.
 */
#include "support/fake_host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "hi/hhobj.h"
#include "hi/rhhrb.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/fake_host_text.h"

namespace kwbtest {

namespace {

using fakelog::hex;
using fakelog::quoted;

// Builds the argument text of a log line. A comma is added only once something has been written,
// so an empty part at the start leaves no trace, while a later empty part still gets its comma.
template <typename... Parts> std::string join(const Parts&... parts)
{
    std::string out;
    ((out += (out.empty() ? "" : ","), out += parts), ...);
    return out;
}

// "1A.05": the switch and port numbers of a host port.
std::string portText(const tagHPORT* port)
{
    char text[16];
    // A port without a switch is written with switch number 00, so port 5 alone becomes "00.05".
    std::snprintf(text, sizeof text, "%02X.%02X", port->lpHSwitch != nullptr ? port->lpHSwitch->ulSwitchNum : 0u,
                  port->ulPortNum);
    return text;
}

// A null argument matches no record, which lets the lookups below pass on the caller's pointers
// unchecked.
bool same(const char* record, const char* argument)
{
    return argument != nullptr && std::strcmp(record, argument) == 0;
}

// Copies the first match, so of two records with the same key the earlier one wins. The output is
// left as it was when nothing matches.
template <typename R, typename Match> int32_t answer(const std::vector<R>& store, R* out, Match match)
{
    for (const R& record : store)
        if (match(record)) {
            *out = record;
            return 0;
        }
    return FakeHost::kAbsent;
}

} // namespace

// Occurrences count from 1 for each call name, and 0 stands for every occurrence. Scripting the
// same name and occurrence again replaces the earlier code.
void FakeHost::script(const std::string& call, int32_t occurrence, int32_t code)
{
    scripts_[{call, occurrence}] = code;
}

// Only calls that went through scripted() are counted. Those that are merely noted, such as
// hiTranslateLocalError or hiDel with an empty set, appear in the log but give 0 here.
int32_t FakeHost::calls(const std::string& name) const
{
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

// Returns the matching lines in the order of the log, not of the names. The opening parenthesis is
// part of the comparison, so "rhDVI_get" would not also pick up a longer name that begins the same
// way.
std::vector<std::string> FakeHost::logOf(std::initializer_list<std::string> names) const
{
    std::vector<std::string> lines;
    for (const std::string& line : log_)
        for (const std::string& name : names)
            if (line.rfind(name + "(", 0) == 0)
                lines.push_back(line);
    return lines;
}

// The line is in the log before the callback runs, so the callback can already find the call
// there.
void FakeHost::note(const std::string& call)
{
    log_.push_back(call);
    if (onCall)
        onCall(call);
}

bool FakeHost::scripted(const std::string& name, const std::string& args, int32_t* code)
{
    // The callback inside note() runs before the count is raised and before the scripts are
    // searched. It can therefore still script the very call it is told about, but calls() does not
    // include that call yet.
    note(name + "(" + args + ")");
    const int32_t n = ++counts_[name];
    // The exact occurrence is tried before the general one. With code 5 scripted for occurrence 0
    // and code 0 for occurrence 2, three calls return 5, 0 and 5.
    for (int32_t occurrence : {n, 0}) {
        auto it = scripts_.find({name, occurrence});
        if (it != scripts_.end()) {
            *code = it->second;
            return true;
        }
    }
    return false;
}

// The return leaves the method that uses the macro, so whatever follows it is skipped for a
// scripted call. This holds for a scripted 0 too: the caller sees success, but outputs, queues and
// cursors stay as they were. Outputs that must be defined in any case have to be set before the
// macro.
#define FAKE_SCRIPTED(name, args)                                                                                      \
    do {                                                                                                               \
        int32_t code_ = 0;                                                                                             \
        if (scripted(name, args, &code_))                                                                              \
            return code_;                                                                                              \
    } while (0)

int32_t FakeHost::rh_Init(HINSTANCE instance, HWND window)
{
    // The handles are logged by their low 32 bits, which gives the same form of text for wide and
    // narrow pointers.
    FAKE_SCRIPTED("rh_Init", join(hex(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(instance))),
                                  hex(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)))));
    return 0;
}

int32_t FakeHost::rhTerm()
{
    FAKE_SCRIPTED("rhTerm", "");
    return 0;
}

void FakeHost::rh_setPtrToHIlhReset(RHLHRESET reset)
{
    // The log says only whether a pointer was given, because its address could differ from run to
    // run. The call returns nothing and so goes to note() directly; it can be neither scripted nor
    // counted.
    note(reset != nullptr ? "rh_setPtrToHIlhReset(set)" : "rh_setPtrToHIlhReset(null)");
    lhReset_ = reset;
}

void FakeHost::rh_setPtrToDiDisplayHIError(RHDISPLAYHIERROR display)
{
    note(display != nullptr ? "rh_setPtrToDiDisplayHIError(set)" : "rh_setPtrToDiDisplayHIError(null)");
    display_ = display;
}

// A scripted call returns before the value is stored, so a later rhGetNLTTrace still gives the
// previous one.
int32_t FakeHost::rhSetNLTTrace(int32_t value)
{
    FAKE_SCRIPTED("rhSetNLTTrace", hex(static_cast<uint32_t>(value)));
    nltTrace_ = value;
    return 0;
}

int32_t FakeHost::rhGetNLTTrace()
{
    FAKE_SCRIPTED("rhGetNLTTrace", "");
    return nltTrace_;
}

int32_t FakeHost::rh_setGdwTraceClassesEnabled(uint32_t mask)
{
    FAKE_SCRIPTED("rh_setGdwTraceClassesEnabled", hex(mask));
    return 0;
}

int32_t FakeHost::rh_noRHOM()
{
    FAKE_SCRIPTED("rh_noRHOM", "");
    return 0;
}

// The single-record lookups share this form: log the key, let a script answer, then copy the first
// record whose key fields all agree. The casts bring the record's fields to the unsigned type of
// the arguments before comparing.
int32_t FakeHost::rhCPI_get(const char* procId, uint32_t cssId, uint32_t chpid, LHCPI* out)
{
    FAKE_SCRIPTED("rhCPI_get", join(quoted(procId), hex(cssId), hex(chpid)));
    return answer(chpids, out, [&](const LHCPI& r) {
        return same(r.szProcId, procId) && static_cast<uint32_t>(r.ulCssId) == cssId &&
               static_cast<uint32_t>(r.ulChpid) == chpid;
    });
}

int32_t FakeHost::rhCUI_get(uint32_t cuNumber, LHCUI* out)
{
    FAKE_SCRIPTED("rhCUI_get", hex(cuNumber));
    return answer(controlUnits, out, [&](const LHCUI& r) { return static_cast<uint32_t>(r.ulCuNumber) == cuNumber; });
}

int32_t FakeHost::rhCOI_getlink(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber, LHCOI* out)
{
    FAKE_SCRIPTED("rhCOI_getlink", join(quoted(procId), hex(cssId), hex(chpid), hex(cuNumber)));
    return answer(cuChpids, out, [&](const LHCOI& r) {
        return same(r.szProcId, procId) && static_cast<uint32_t>(r.ulCssId) == cssId &&
               static_cast<uint32_t>(r.ulChpid) == chpid && static_cast<uint32_t>(r.ulCuNumber) == cuNumber;
    });
}

// The last number is written to the log but takes no part in the match; the same holds for the
// device links to configurations and processors.
int32_t FakeHost::rhCAI_getlink(const char* procId, uint32_t cssId, uint32_t cuNumber, uint32_t zero, LHCAI* out)
{
    FAKE_SCRIPTED("rhCAI_getlink", join(quoted(procId), hex(cssId), hex(cuNumber), hex(zero)));
    return answer(cuProcs, out, [&](const LHCAI& r) {
        return same(r.szProcId, procId) && static_cast<uint32_t>(r.ulCssId) == cssId &&
               static_cast<uint32_t>(r.ulCuNumber) == cuNumber;
    });
}

// Looks the device up through an index from id to position, since a plain search on each call
// would be slow with many devices. The test can change the vector directly without the index being
// told, so an entry is used only after it has been checked against the vector.
int32_t FakeHost::rhDVI_get(uint32_t devId, LHDVI* out)
{
    FAKE_SCRIPTED("rhDVI_get", hex(devId));
    auto named = [&](size_t at) { return at < devices.size() && static_cast<uint32_t>(devices[at].ulDevId) == devId; };
    auto found = deviceIndex_.find(devId);
    // The index is rebuilt when the number of devices has changed or when the entry found no
    // longer points to a device of this id. If a record is renamed from 0x100 to 0x200, asking for
    // 0x100 finds a stale entry and rebuilds, while asking for 0x200 first finds no entry and
    // falls through to the search at the end.
    if (deviceIndexed_ != devices.size() || (found != deviceIndex_.end() && !named(found->second))) {
        deviceIndex_.clear();
        // An id already in the index is not replaced by emplace, so the first of several equal
        // devices is kept, just as answer() would choose it.
        for (size_t at = 0; at < devices.size(); ++at)
            deviceIndex_.emplace(static_cast<uint32_t>(devices[at].ulDevId), at);
        deviceIndexed_ = devices.size();
        found = deviceIndex_.find(devId);
    }
    if (found != deviceIndex_.end()) {
        *out = devices[found->second];
        return 0;
    }
    // A record renamed in place since the index was made.
    return answer(devices, out, [&](const LHDVI& r) { return static_cast<uint32_t>(r.ulDevId) == devId; });
}

int32_t FakeHost::rhODI_getlink(const char* opsysId, uint32_t devId, uint32_t zero, LHODI* out)
{
    FAKE_SCRIPTED("rhODI_getlink", join(quoted(opsysId), hex(devId), hex(zero)));
    return answer(devOSs, out, [&](const LHODI& r) {
        return same(r.szOpsysId, opsysId) && static_cast<uint32_t>(r.ulDevId) == devId;
    });
}

int32_t FakeHost::rhEDI_get(const char* opsysId, const char* edtId, LHEDI* out)
{
    FAKE_SCRIPTED("rhEDI_get", join(quoted(opsysId), quoted(edtId)));
    return answer(edts, out, [&](const LHEDI& r) { return same(r.szOpsysId, opsysId) && same(r.szId, edtId); });
}

int32_t FakeHost::rhEGI_get(const char* opsysId, const char* edtId, const char* name, LHEGI* out)
{
    FAKE_SCRIPTED("rhEGI_get", join(quoted(opsysId), quoted(edtId), quoted(name)));
    return answer(esoterics, out, [&](const LHEGI& r) {
        return same(r.szOpsysId, opsysId) && same(r.szEDTId, edtId) && same(r.szName, name);
    });
}

int32_t FakeHost::rhOSI_get(const char* opsysId, LHOSI* out)
{
    FAKE_SCRIPTED("rhOSI_get", quoted(opsysId));
    return answer(opsyss, out, [&](const LHOSI& r) { return same(r.szId, opsysId); });
}

int32_t FakeHost::rhDAI_getlink(const char* procId, uint32_t cssId, uint32_t devId, uint32_t zero, LHDAI* out)
{
    FAKE_SCRIPTED("rhDAI_getlink", join(quoted(procId), hex(cssId), hex(devId), hex(zero)));
    return answer(devProcs, out, [&](const LHDAI& r) {
        return same(r.szProcId, procId) && static_cast<uint32_t>(r.ulCssId) == cssId &&
               static_cast<uint32_t>(r.ulDevId) == devId;
    });
}

int32_t FakeHost::rhPAI_get(const char* procId, uint32_t cssId, const char* name, LHPAI* out)
{
    FAKE_SCRIPTED("rhPAI_get", join(quoted(procId), hex(cssId), quoted(name)));
    return answer(partitions, out, [&](const LHPAI& r) {
        return same(r.szProcId, procId) && static_cast<uint32_t>(r.ulCssId) == cssId && same(r.szName, name);
    });
}

int32_t FakeHost::rhPRI_get(const char* procId, LHPRI* out)
{
    FAKE_SCRIPTED("rhPRI_get", quoted(procId));
    return answer(processors, out, [&](const LHPRI& r) { return same(r.szProcId, procId); });
}

int32_t FakeHost::rhSWI_get(uint32_t switchNum, LHSWI* out)
{
    FAKE_SCRIPTED("rhSWI_get", hex(switchNum));
    return answer(switches, out, [&](const LHSWI& r) { return static_cast<uint32_t>(r.ulSwitchNum) == switchNum; });
}

int32_t FakeHost::rhSCI_get(uint32_t switchNum, const char* configId, LHSCI* out)
{
    FAKE_SCRIPTED("rhSCI_get", join(hex(switchNum), quoted(configId)));
    return answer(switchConfigs, out, [&](const LHSCI& r) {
        return static_cast<uint32_t>(r.ulSwitchNum) == switchNum && same(r.szId, configId);
    });
}

int32_t FakeHost::rhCSS_get(const char* procId, uint32_t cssId, LHCSSI* out)
{
    FAKE_SCRIPTED("rhCSS_get", join(quoted(procId), hex(cssId)));
    return answer(channelSubsystems, out, [&](const LHCSSI& r) {
        return same(r.szProcId, procId) && static_cast<uint32_t>(r.ulCssId) == cssId;
    });
}

// Takes a copy of the switch's ports, so changes to the store do not disturb a reply being read,
// and a second call starts a new one. A switch without ports gives a count of 0 and the absent
// code, whereas rhGGI_all reports success for an empty list.
int32_t FakeHost::rhPOI_all(uint32_t switchNum, uint32_t* count)
{
    FAKE_SCRIPTED("rhPOI_all", hex(switchNum));
    portReply_.clear();
    portNext_ = 0;
    for (const LHPOI& r : ports)
        if (static_cast<uint32_t>(r.ulSwitchNum) == switchNum)
            portReply_.push_back(r);
    *count = static_cast<uint32_t>(portReply_.size());
    return portReply_.empty() ? kAbsent : 0;
}

int32_t FakeHost::rhPOI_next(LHPOI* out)
{
    FAKE_SCRIPTED("rhPOI_next", "");
    // Reading past the last port gives the absent code and leaves the output untouched, also when
    // no reply is open.
    if (portNext_ >= portReply_.size())
        return kAbsent;
    *out = portReply_[portNext_++];
    return 0;
}

int32_t FakeHost::rhPOI_release()
{
    FAKE_SCRIPTED("rhPOI_release", "");
    portReply_.clear();
    portNext_ = 0;
    return 0;
}

// Walks the device vector itself and not a copy, so devices added during a walk are still reached.
// Only the release sets the cursor back; without it a second walk starts where the first one
// stopped.
int32_t FakeHost::rhDVI_next(LHDVI* out)
{
    FAKE_SCRIPTED("rhDVI_next", "");
    if (deviceNext_ >= devices.size())
        return kAbsent;
    *out = devices[deviceNext_++];
    return 0;
}

int32_t FakeHost::rhDVI_release()
{
    FAKE_SCRIPTED("rhDVI_release", "");
    deviceNext_ = 0;
    return 0;
}

void FakeHost::hiTranslateLocalError(char* buffer, size_t size, int32_t code)
{
    // The log gets the whole code but the text only its low 16 bits, in decimal: 0x00030012 is
    // reported as "Local error 18."
    note("hiTranslateLocalError(" + hex(static_cast<uint32_t>(code)) + ")");
    std::snprintf(buffer, size, "\nLocal error %u.", static_cast<uint32_t>(code) & 0xFFFFu);
}

int32_t FakeHost::hiGetMessages(int32_t code, std::vector<HOMMsg>* messages, uint32_t* reason)
{
    *reason = 0;
    // Reason and messages are reset before a script can answer, so a scripted failure does not
    // leave the caller with the messages of an earlier call.
    messages->clear();
    FAKE_SCRIPTED("hiGetMessages", hex(static_cast<uint32_t>(code)));
    if (messageReplies.empty())
        return 0;
    // Each unscripted call uses up one queued reply, in the order they were queued. A scripted
    // call leaves the queue alone, and once it is empty the answer is success without messages.
    MessageReply reply = std::move(messageReplies.front());
    messageReplies.pop_front();
    *messages = std::move(reply.messages);
    *reason = reply.reason;
    return reply.code;
}

// The list is copied, so the reply stays whole if the test changes the source, and opening again
// starts from the first value.
int32_t FakeHost::OpenList::open(const std::vector<std::string>& from, int32_t* count)
{
    values = from;
    next = 0;
    *count = static_cast<int32_t>(values.size());
    return 0;
}

int32_t FakeHost::OpenList::take(char* out, size_t size)
{
    if (next >= values.size())
        return kAbsent;
    // A value too long for the buffer is cut and still terminated. After the last value the buffer
    // is not written, which is why the callers empty it beforehand.
    std::snprintf(out, size, "%s", values[next++].c_str());
    return 0;
}

int32_t FakeHost::hiHelpCount(int32_t* count, const char* key)
{
    *count = 0;
    FAKE_SCRIPTED("hiHelpCount", quoted(key));
    auto it = help.find(key);
    // An unknown key leaves an earlier reply open, so hiNextHelp would go on with that one; the
    // count of 0 tells the caller not to read.
    if (it == help.end())
        return kNoHelp;
    return helpReply_.open(it->second, count);
}

int32_t FakeHost::hiNextHelp(char* line)
{
    // Emptied before the script is asked, so the caller has a valid string even when the call
    // fails or the lines have run out.
    line[0] = '\0';
    FAKE_SCRIPTED("hiNextHelp", "");
    return helpReply_.take(line, HI_HELP_LINE_SIZE);
}

int32_t FakeHost::hiMFSCount_chpidType(uint32_t chpidType, int32_t* count)
{
    *count = 0;
    FAKE_SCRIPTED("hiMFSCount_chpidType", hex(chpidType));
    auto it = frameSizes.find(chpidType);
    if (it == frameSizes.end())
        return kAbsent;
    // Frame sizes have a reply of their own, apart from the help lines, so the two lists can be
    // read in turns without losing their places.
    return mfsReply_.open(it->second, count);
}

int32_t FakeHost::hiNextMFS(char* text)
{
    text[0] = '\0';
    FAKE_SCRIPTED("hiNextMFS", "");
    return mfsReply_.take(text, HI_MFS_TEXT_SIZE);
}

int32_t FakeHost::hiSkeldaCommand(const char* command, std::vector<std::string>* replies)
{
    FAKE_SCRIPTED("hiSkeldaCommand", quoted(command));
    // The command has to match a key exactly, blanks included. Its replies are added behind
    // whatever the caller's vector already holds.
    auto it = skeldaReplies.find(command);
    if (it == skeldaReplies.end())
        return kAbsent;
    replies->insert(replies->end(), it->second.begin(), it->second.end());
    return 0;
}

std::vector<uint8_t> FakeHost::homRecord(const char* type, uint32_t length)
{
    // The vector is filled with zeros and is never shorter than the header, since type and length
    // are written into it in any case. The length field still carries the value asked for, even
    // where that is smaller. The type must supply four characters.
    std::vector<uint8_t> record(length < HOMREC_HEADER ? HOMREC_HEADER : length);
    std::memcpy(record.data() + HOMREC_TYPE, type, 4);
    le_put32(record.data() + HOMREC_LENGTH, length);
    return record;
}

std::vector<uint8_t> FakeHost::ctqRecord(const char* name, uint32_t code, uint32_t flags,
                                         const std::vector<uint32_t>& coupling, const std::vector<uint32_t>& ctc)
{
    std::vector<uint8_t> r = homRecord("CTQ ", 96);
    const size_t length = std::strlen(name);
    // The name field is five bytes wide, and four partners of 4 bytes each, starting at 80, end
    // exactly at the record's 96 bytes. A fifth would be written past its end.
    LOCALASSERT(length <= 5 && coupling.size() + ctc.size() <= 4);
    std::memcpy(&r[8], name, length);
    std::memset(&r[8 + length], ' ', 5 - length);
    le_put32(&r[16], code);
    le_put32(&r[20], flags);
    le_put32(&r[56], static_cast<uint32_t>(coupling.size()));
    le_put32(&r[60], static_cast<uint32_t>(ctc.size()));
    uint32_t at = 80;
    // Both lists share one run of entries, coupling partners first, and only the two counts tell
    // where one ends. With one coupling and two CTC partners the entries stand at 80, 84 and 88.
    for (const std::vector<uint32_t>* list : {&coupling, &ctc})
        for (uint32_t partner : *list) {
            le_put32(&r[at], partner);
            at += 4;
        }
    return r;
}

std::vector<uint8_t> FakeHost::swqRecord(const char* type, const char* model, int32_t low, int32_t high,
                                         int32_t internal, char lurke)
{
    std::vector<uint8_t> r = homRecord("SWQ ", 160);
    // Type and model are filled with blanks first, 8 + 4 = 12 bytes, because the copies below
    // bring no terminator and may be shorter than their fields. Longer texts are cut to the field.
    std::memset(&r[8], ' ', 12);
    std::memcpy(&r[8], type, std::min<size_t>(std::strlen(type), 8));
    std::memcpy(&r[16], model, std::min<size_t>(std::strlen(model), 4));
    le_put32(&r[20], static_cast<uint32_t>(low));
    le_put32(&r[24], static_cast<uint32_t>(high));
    le_put32(&r[28], static_cast<uint32_t>(internal));
    r[96] = static_cast<uint8_t>(lurke);
    return r;
}

int32_t FakeHost::rhCallHOMWithOutput(uint8_t* request, int32_t paramSize, std::vector<uint8_t>* reply, int32_t flag)
{
    const uint8_t* hrb = request + IOBUF_HRB_OFFSET;
    // The reply is built from nothing here, so a vector still holding an earlier reply counts as a
    // caller's error.
    LOCALASSERT(reply->empty());
    // The request is kept as a copy before a script can answer, so a test can also examine
    // requests that were made to fail.
    homRequests.emplace_back(request, request + IOBUF_OVERHEAD + paramSize);
    FAKE_SCRIPTED("rhCallHOMWithOutput", join(hex(le_get32(hrb + HRB_FUNCTION)), hex(le_get32(hrb + HRB_OBJ_CODE)),
                                              hex(static_cast<uint32_t>(flag))));
    // With no reply queued this default is used, which carries no records.
    HOMReply answer;
    if (!homReplies.empty()) {
        answer = std::move(homReplies.front());
        homReplies.pop_front();
    }
    // The reply opens with the request's own bytes up to the records, so header fields that are
    // not set below come back as they were sent.
    reply->assign(request, request + IOBUF_RECORDS_OFFSET);
    uint32_t size = 0;
    for (const auto& record : answer.records) {
        reply->insert(reply->end(), record.begin(), record.end());
        size += static_cast<uint32_t>(record.size());
    }
    // Four zero bytes follow the last record and are not part of the data size. Two records of 96
    // and 160 bytes give a number of 2 and a size of 256, with 260 bytes behind the header part.
    reply->resize(reply->size() + 4, 0);
    // The header is written only now because the growing vector may have moved its memory; data()
    // is therefore asked again after the last resize.
    le_put32(reply->data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, static_cast<uint32_t>(answer.records.size()));
    le_put32(reply->data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, size);
    return answer.code;
}

// Sets the copied records back to the first one, which makes them readable again after a release.
int32_t FakeHost::rhOSI_repeat(int32_t flag)
{
    FAKE_SCRIPTED("rhOSI_repeat", hex(static_cast<uint32_t>(flag)));
    copyNext_ = 0;
    return 0;
}

int32_t FakeHost::rhCpy_next(int32_t* result, void* record, uint32_t size)
{
    *result = 0;
    FAKE_SCRIPTED("rhCpy_next", "");
    if (copyNext_ >= copyResult.size()) {
        // The end is told twice, by the return value and by -1 at the start of the record, the
        // latter only if the buffer has room for it.
        if (size >= sizeof(int32_t))
            *static_cast<int32_t*>(record) = -1;
        return -1;
    }
    const CopyRecord& next = copyResult[copyNext_++];
    // A record marked with any nonzero answer, or a buffer too small for it, gives -2 and not the
    // answer itself. The cursor has already moved on, so the next call takes the following record.
    if (next.answer != 0 || size < sizeof(LHOSI))
        return -2;
    std::memcpy(record, &next.osi, sizeof(LHOSI));
    *result = LHT_OSI;
    return 0;
}

int32_t FakeHost::rhCpy_release()
{
    FAKE_SCRIPTED("rhCpy_release", "");
    // Placed behind the last record and not at the first, so that reading after the release finds
    // the end until rhOSI_repeat starts over.
    copyNext_ = copyResult.size();
    return 0;
}

int32_t FakeHost::rhGGI_all(const char* opsysId, const char* generic, uint32_t* count)
{
    FAKE_SCRIPTED("rhGGI_all", join(quoted(opsysId), quoted(generic)));
    genericReply_.clear();
    genericNext_ = 0;
    for (const LHGGI& r : generics)
        if (same(r.szOpsysId, opsysId) && (generic == nullptr || same(r.szName, generic)))
            genericReply_.push_back(r);
    *count = static_cast<uint32_t>(genericReply_.size());
    return 0;
}

int32_t FakeHost::rhGGI_next(LHGGI* out)
{
    FAKE_SCRIPTED("rhGGI_next", "");
    if (genericNext_ >= genericReply_.size())
        return kAbsent;
    *out = genericReply_[genericNext_++];
    return 0;
}

int32_t FakeHost::rhGGI_release()
{
    FAKE_SCRIPTED("rhGGI_release", "");
    genericReply_.clear();
    genericNext_ = 0;
    return 0;
}

namespace {

// Sets are logged by their size in decimal, so a log line shows how many objects were passed but
// not which ones.
std::string sizeOf(OCL set)
{
    return std::to_string(ocl_size(set));
}

} // namespace

// The attributes are not logged and the model is not changed; a test sees only the sizes and the
// last number.
int32_t FakeHost::HOpsysSet_connectHDevSet(OCL opsyss, OCL hdevs, HDevOSAttrs*, uint32_t schs)
{
    FAKE_SCRIPTED("HOpsysSet_connectHDevSet", join(sizeOf(opsyss), sizeOf(hdevs), hex(schs)));
    return 0;
}

int32_t FakeHost::HOpsysSet_disconnectHDevSet(OCL opsyss, OCL hdevs)
{
    FAKE_SCRIPTED("HOpsysSet_disconnectHDevSet", join(sizeOf(opsyss), sizeOf(hdevs)));
    return 0;
}

int32_t FakeHost::HOpsysSet_hiUpdateHDevConnections(OCL opsyss, OCL hdevs, HDevOSAttrs*, uint32_t schs, int32_t fifth,
                                                    HWND)
{
    FAKE_SCRIPTED("HOpsysSet_hiUpdateHDevConnections",
                  join(sizeOf(opsyss), sizeOf(hdevs), hex(schs), hex(static_cast<uint32_t>(fifth))));
    return 0;
}

// The same attributes are returned for any pair of configuration and device, so the pair asked for
// can be seen only in the log.
int32_t FakeHost::HOpsys_getHDevConnectionAttrs(tagHOPSYS* opsys, tagHDEV* hdev, HDevOSAttrs* attrs)
{
    FAKE_SCRIPTED("HOpsys_getHDevConnectionAttrs", join(quoted(opsys->szId), hex(hdev->ulDevId)));
    *attrs = connectionAttrs;
    return 0;
}

int32_t FakeHost::hiHOpsys_consoleDevSet(tagHOPSYS* opsys, int32_t eligible, OCL* hdevs)
{
    FAKE_SCRIPTED("hiHOpsys_consoleDevSet", join(quoted(opsys->szId), hex(static_cast<uint32_t>(eligible))));
    // The devices are added to what the caller's set already holds. The result of ocl_add has to
    // be stored back, since the set may be a new one after growing. Eligibility is logged but does
    // not filter.
    for (tagHDEV* hdev : consoleDevices)
        *hdevs = ocl_add(*hdevs, reinterpret_cast<intptr_t>(hdev));
    return 0;
}

int32_t FakeHost::HEsoteric_connectHDevSet(tagHESOTERIC* esoteric, OCL hdevs)
{
    FAKE_SCRIPTED("HEsoteric_connectHDevSet", join(quoted(esoteric->szName), sizeOf(hdevs)));
    return 0;
}

int32_t FakeHost::HEsoteric_disconnectHDevSet(tagHESOTERIC* esoteric, OCL hdevs)
{
    FAKE_SCRIPTED("HEsoteric_disconnectHDevSet", join(quoted(esoteric->szName), sizeOf(hdevs)));
    return 0;
}

int32_t FakeHost::HEsotericSet_setHDevConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs)
{
    FAKE_SCRIPTED("HEsotericSet_setHDevConnections", join(quoted(opsys->szId), sizeOf(esoterics), sizeOf(hdevs)));
    return 0;
}

int32_t FakeHost::HOpsys_updateGeneric(const LHGGI* generic)
{
    FAKE_SCRIPTED("HOpsys_updateGeneric", quoted(generic->szName));
    // Kept as a copy for the test to examine; a scripted call is not recorded here.
    updatedGenerics.push_back(*generic);
    return 0;
}

// Unlike the device connections above, this really changes the model: the links between the
// control unit and the given channel paths are taken out at both ends and deleted, under undo.
int32_t FakeHost::HCu_disconnectHChpidSet(tagHCU* cu, OCL chpids)
{
    FAKE_SCRIPTED("HCu_disconnectHChpidSet", join(hex(cu->ulCuNumber), sizeOf(chpids)));
    for (int32_t i = 0; i < ocl_size(chpids); ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i));
        tagHCUCHPID* link = nullptr;
        // The link object is searched for in the control unit's array by the channel path it
        // points to. A channel path that is not attached has none and is passed over without an
        // error.
        for (int32_t k = 0; link == nullptr && k < vla_size(cu->vlaHCuChpids); ++k) {
            auto* candidate = reinterpret_cast<tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, k));
            if (candidate->lpHChpid == chpid)
                link = candidate;
        }
        if (link == nullptr)
            continue;
        // Both ends hold the link in an array of their own, and the header's type tells which
        // array to use. Each end is saved before it is changed, since an undo can only restore the
        // state that was saved; a link left in one array would point to a deleted object.
        for (tagHEADER* end : {&cu->hdr, &chpid->hdr}) {
            undo_save(end);
            tagVLA* array = end->type == TYPE_HCU ? cu->vlaHCuChpids : chpid->vlaHCuChpids;
            vla_removeObj(array, reinterpret_cast<intptr_t>(link));
        }
        // Saved ahead of the deletion, so that an undo can bring back the link as well as its two
        // ends.
        undo_save(&link->hdr);
        op_delete(&link->hdr);
    }
    return 0;
}

// The hook, if set, carries out the change and its result becomes the host's answer; true asks for
// connecting and false for disconnecting. The other port and control unit links work alike and
// pass the objects in the order of their own parameters.
int32_t FakeHost::HPort_connectHChpid(tagHPORT* port, tagHCHPID* chpid)
{
    FAKE_SCRIPTED("HPort_connectHChpid", join(portText(port), hex(chpid->ulChpid)));
    return linkInModel ? linkInModel(port, chpid, true) : 0;
}

int32_t FakeHost::HPort_disconnectHChpid(tagHPORT* port, tagHCHPID* chpid)
{
    FAKE_SCRIPTED("HPort_disconnectHChpid", join(portText(port), hex(chpid->ulChpid)));
    return linkInModel ? linkInModel(port, chpid, false) : 0;
}

int32_t FakeHost::HCu_connectHPort(tagHCU* cu, tagHPORT* port)
{
    FAKE_SCRIPTED("HCu_connectHPort", join(hex(cu->ulCuNumber), portText(port)));
    return linkInModel ? linkInModel(cu, port, true) : 0;
}

int32_t FakeHost::HCu_disconnectHPort(tagHCU* cu, tagHPORT* port)
{
    FAKE_SCRIPTED("HCu_disconnectHPort", join(hex(cu->ulCuNumber), portText(port)));
    return linkInModel ? linkInModel(cu, port, false) : 0;
}

int32_t FakeHost::HPort_connectHPort(tagHPORT* port, tagHPORT* partner)
{
    FAKE_SCRIPTED("HPort_connectHPort", join(portText(port), portText(partner)));
    return linkInModel ? linkInModel(port, partner, true) : 0;
}

int32_t FakeHost::HPort_disconnectHPort(tagHPORT* port, tagHPORT* partner)
{
    FAKE_SCRIPTED("HPort_disconnectHPort", join(portText(port), portText(partner)));
    return linkInModel ? linkInModel(port, partner, false) : 0;
}

int32_t FakeHost::hiDel(OCL hobjs, int32_t sendChpids)
{
    // An empty set is only noted, so it uses up no scripted occurrence: after one empty and one
    // filled set, the filled one is occurrence 1.
    if (ocl_size(hobjs) == 0) {
        note("hiDel(0," + hex(static_cast<uint32_t>(sendChpids)) + ")");
        return 0;
    }
    FAKE_SCRIPTED("hiDel", join(sizeOf(hobjs), hex(static_cast<uint32_t>(sendChpids))));
    return 0;
}

int32_t FakeHost::hiCFDisconnect(tagHCHPID* chpid)
{
    // The partner is read before anything is cleared, because the first round of the loop wipes
    // the only pointer to it that is used here. A channel path without a partner is logged with 0,
    // and only its own end is then cleared.
    tagHCHPID* partner = chpid->lpHChpidCF;
    FAKE_SCRIPTED("hiCFDisconnect", join(hex(chpid->ulChpid), hex(partner != nullptr ? partner->ulChpid : 0u)));
    // A hook replaces the default change entirely, so it has to clear both ends itself if the test
    // expects that.
    if (cfDisconnectInModel)
        return cfDisconnectInModel(chpid);
    for (tagHCHPID* end : {chpid, partner}) {
        if (end == nullptr)
            continue;
        undo_save(&end->hdr);
        end->lpHChpidCF = nullptr;
    }
    return 0;
}

int32_t FakeHost::HiCFConnectionInfo_issueQuery(HiCFSide* source, HiCFSide* destination, int32_t ztkLinkMode)
{
    FAKE_SCRIPTED("HiCFConnectionInfo_issueQuery", join(hex(source->chpid->ulChpid), hex(destination->chpid->ulChpid),
                                                        hex(static_cast<uint32_t>(ztkLinkMode))));
    CFQueryReply reply;
    // These numbers apply only while nothing is queued. A queued reply replaces the whole
    // structure, so it has to carry its own control unit numbers.
    reply.source.cuNumber = reply.destination.cuNumber = 0xFFFF;
    if (!cfQueryReplies.empty()) {
        reply = cfQueryReplies.front();
        cfQueryReplies.pop_front();
    }
    for (auto [side, answer] : {std::pair{source, &reply.source}, std::pair{destination, &reply.destination}}) {
        // The assignment overwrites the whole side, including the channel path pointer, so the
        // caller's own pointer is put aside and restored; otherwise it would be replaced by the
        // one in the queued reply.
        tagHCHPID* chpid = side->chpid;
        *side = *answer;
        side->chpid = chpid;
    }
    return 0;
}

int32_t FakeHost::HiCFConnectionInfo_connect(const HiCFSide* source, const HiCFSide* destination, int32_t ztkLinkMode)
{
    // After the two channel paths and the link mode, the control unit, first device and device
    // count are logged for the source and then for the destination, so a test can check the chosen
    // numbers without a hook.
    FAKE_SCRIPTED("HiCFConnectionInfo_connect",
                  join(hex(source->chpid->ulChpid), hex(destination->chpid->ulChpid),
                       hex(static_cast<uint32_t>(ztkLinkMode)), hex(source->cuNumber), hex(source->firstDevNum),
                       hex(source->devCount), hex(destination->cuNumber), hex(destination->firstDevNum),
                       hex(destination->devCount)));
    return cfConnectInModel ? cfConnectInModel(*source, *destination) : 0;
}

namespace {

// "1A" for a switch, "1A.05" for a port, "new" for none, else the type.
std::string objectText(const tagHOBJ* object)
{
    if (object == nullptr)
        return "new";
    switch (object->hdr.type) {
    case TYPE_HSWITCH: {
        char text[16];
        std::snprintf(text, sizeof text, "%02X", reinterpret_cast<const tagHSWITCH*>(object)->ulSwitchNum);
        return text;
    }
    case TYPE_HPORT:
        return portText(reinterpret_cast<const tagHPORT*>(object));
    case TYPE_HSWITCHCONFIG: {
        // A switch configuration is written as its switch and its id, such as "1A:CFG1"; without a
        // switch the first part is "new".
        const auto* config = reinterpret_cast<const tagHSWITCHCONFIG*>(object);
        return objectText(reinterpret_cast<const tagHOBJ*>(config->lpHSwitch)) + ":" + config->szId;
    }
    default:
        return "type " + hex(object->hdr.type);
    }
}

// The blocks of a copy, each by its object; a port with the name it
// carries: "1A.05=\"A\",1A.06=\"\"".
std::string blocksOf(const HHObj* copy)
{
    std::string out;
    for (const HHObj* block = copy; block != nullptr; block = block->lpChain) {
        out += objectText(block->lpHObj);
        // The block's own type is used here because a block for a new port has no host object to
        // ask. Such a block appears as new="A", with the name taken from the record it carries.
        if (block->wType == TYPE_HPORT)
            out += "=" + quoted(static_cast<const LHPOI*>(block->lpLHObj)->szName);
        if (block->lpChain != nullptr)
            out += ",";
    }
    return out;
}

} // namespace

int32_t FakeHost::HSwitch_accessAsNew(uint32_t switchNum, HHObj** copy)
{
    FAKE_SCRIPTED("HSwitch_accessAsNew", hex(switchNum));
    // Making a copy needs the effects object; without it the call reports that it is not supported
    // and leaves the caller's pointer as it was.
    if (!effects)
        return RH_RC_NOT_SUPPORTED;
    *copy = effects->newSwitch(switchNum);
    return 0;
}

int32_t FakeHost::hiUpdate(OCL copies, OCL* results)
{
    // Only the first copy is spelled out in the log, although each copy in the set is applied
    // below. An empty set gives empty arguments.
    FAKE_SCRIPTED("hiUpdate", blocksOf(ocl_size(copies) > 0 ? reinterpret_cast<HHObj*>(ocl_at(copies, 0)) : nullptr));
    if (!effects)
        return RH_RC_NOT_SUPPORTED;
    for (int32_t i = 0; i < ocl_size(copies); ++i)
        effects->apply(reinterpret_cast<HHObj*>(ocl_at(copies, i)), results);
    return 0;
}

int32_t FakeHost::HSwitch_refreshPorts(tagHSWITCH* hswitch)
{
    // The refresh is only logged and nothing is read again, so the ports in the model stay as the
    // test has set them.
    FAKE_SCRIPTED("HSwitch_refreshPorts", objectText(reinterpret_cast<tagHOBJ*>(hswitch)));
    return 0;
}

int32_t FakeHost::HSwitch_refreshSwitchConfigs(tagHSWITCH* hswitch)
{
    FAKE_SCRIPTED("HSwitch_refreshSwitchConfigs", objectText(reinterpret_cast<tagHOBJ*>(hswitch)));
    return 0;
}

int32_t FakeHost::HSwitchConfig_refreshPortConfigs(tagHSWITCHCONFIG* config)
{
    FAKE_SCRIPTED("HSwitchConfig_refreshPortConfigs",
                  join(objectText(reinterpret_cast<tagHOBJ*>(config->lpHSwitch)), quoted(config->szId)));
    return 0;
}

int32_t FakeHost::HPortSet_moveConnections(OCL ports, int32_t moveNames)
{
    FAKE_SCRIPTED("HPortSet_moveConnections", join(sizeOf(ports), hex(static_cast<uint32_t>(moveNames))));
    // Without effects the move still reports success, unlike hiUpdate, so a test that depends on
    // moved connections has to supply them.
    if (effects)
        effects->moveConnections(ports, moveNames != 0);
    return 0;
}

int32_t FakeHost::hiSCTC_addImageHCus(tagHCHPID* chpid, int32_t linkAddress, int32_t twoByte, tagHCHPID* partner,
                                      const tagSCTCIMAGEHCU* images, int32_t count, const char* serial, OCL* newCus,
                                      OCL* newDevices)
{
    FAKE_SCRIPTED("hiSCTC_addImageHCus", join(hex(chpid->ulChpid), hex(static_cast<uint32_t>(linkAddress)),
                                              hex(static_cast<uint32_t>(twoByte)), hex(partner->ulChpid),
                                              hex(static_cast<uint32_t>(count)), quoted(serial)));
    // The images are copied because the caller's array need not outlive the call. A negative count
    // is treated as none for the copy, since it would give an invalid range, but it is logged as
    // it was passed.
    imageHCuRequests.push_back({chpid, linkAddress, twoByte, partner,
                                std::vector<tagSCTCIMAGEHCU>(images, images + std::max(count, 0)), serial});
    // The hook receives the request just recorded and fills the two sets of new objects. Without a
    // hook both sets stay untouched and the call succeeds.
    return imageHCusInModel ? imageHCusInModel(imageHCuRequests.back(), newCus, newDevices) : 0;
}

int32_t FakeHost::di_hiUpgrade_refreshNeededVOLSERs()
{
    FAKE_SCRIPTED("di_hiUpgrade_refreshNeededVOLSERs", "");
    // Answers 1 and not 0 when nothing is scripted, unlike the refresh calls that follow.
    return 1;
}

int32_t FakeHost::hiRefreshFetchSCTCSemiliteData()
{
    FAKE_SCRIPTED("hiRefreshFetchSCTCSemiliteData", "");
    return 0;
}

int32_t FakeHost::HCuProc_refreshAll()
{
    FAKE_SCRIPTED("HCuProc_refreshAll", "");
    return 0;
}

} // namespace kwbtest
