// Reading a HOM request and writing its reply: the frame and the session
// key, the request block and the parameter records into local form by the
// call layer's record table on the host's side, the canned replies and the
// route of the request, then the reply block and its records into host form.
#include <algorithm>
#include <cstring>

#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "homserver.h"
#include "homwire.h"
#include "objs/bebytes.h"
#include "objs/lebytes.h"

using namespace homwire;

namespace {

std::string recordsRefusal(uint32_t code)
{
    switch (code) {
    case RHOM_CONV_UNKNOWN_TYPE:
        return "a parameter record of a type that is not known";
    case RHOM_CONV_NO_CONVERTER:
        return "a parameter record of a type that is not sent to the host";
    default:
        return "a parameter record with a field beyond its end";
    }
}

bool listMatches(const std::vector<uint32_t>& wanted, const uint8_t* hrb, uint32_t first, uint32_t entries)
{
    if (wanted.size() > entries)
        return false;
    for (size_t i = 0; i < wanted.size(); ++i)
        if (le_get32(hrb + first + i * HRB_ENTRY_SIZE) != wanted[i])
            return false;
    return true;
}

} // namespace

int32_t HomServer::homRequest(const uint8_t* in, uint32_t inLength)
{
    HomLoggedRequest request;
    request.type = in[0];
    request.flags = in[1];
    request.inputLength = be_get32(in + FRAME_INPUT);
    request.outputLength = be_get32(in + FRAME_OUTPUT);
    request.sessionKey = be_get32(in + FRAME_KEY);
    if (inLength < IOBUF_RECORDS_OFFSET)
        return refuse(request, HOM_RC_BAD_REQUEST, line("a request of %u bytes has no request block", inLength));
    if (request.inputLength > inLength - IOBUF_RECORDS_OFFSET)
        return refuse(
            request, HOM_RC_BAD_REQUEST,
            line("the frame's %u bytes of records are not in the %u bytes sent", request.inputLength, inLength));
    // A session is answered only under its own key.
    if (sessionUp() && request.sessionKey != key_)
        return refuse(request, HOM_RC_BAD_REQUEST, "the session key does not match");

    request.hrb.assign(in + IOBUF_HRB_OFFSET, in + IOBUF_RECORDS_OFFSET);
    uint8_t* hrb = request.hrb.data();
    rhomConvertHRB(hrb, RHOM_TO_LOCAL);
    if (std::memcmp(hrb + HRB_ID, "HRB ", 4) != 0 || hrb32(hrb, HRB_LENGTH) != HRB_SIZE)
        return refuse(request, HOM_RC_BAD_REQUEST, "the request block is not one");
    request.function = hrb32(hrb, HRB_FUNCTION);
    request.object = hrb32(hrb, HRB_OBJ_CODE);
    requestObject_ = request.object;
    request.application = trimmedText(hrb + HRB_APPLICATION, HRB_APPLICATION_LEN);
    if (!sessionUp() && request.function != HRB_SETUP)
        return refuse(request, HOM_RC_BAD_REQUEST, "no session is set up");
    if (sessionUp() && request.function == HRB_SETUP)
        return refuse(request, HOM_RC_REJECTED, "the session is set up already");

    // The records, walked in host form before anything is converted: each
    // with a length, and none beyond the records the request block gives.
    const uint32_t declared = hrb32(hrb, HRB_DATA_SIZE);
    const uint32_t bound = declared ? std::min(declared, request.inputLength) : request.inputLength;
    const uint8_t* records = in + IOBUF_RECORDS_OFFSET;
    std::string refusal;
    uint32_t walked = 0;
    for (uint32_t n = 1; walked < request.inputLength && refusal.empty(); ++n) {
        const uint32_t left = request.inputLength - walked;
        const uint32_t length = left >= 8 ? be_get32(records + walked + 4) : 0;
        if (left < 8)
            refusal = line("parameter record %u is cut short", n);
        else if (length < 8)
            refusal = line("parameter record %u has the length %u", n, length);
        else if (length > bound - std::min(bound, walked))
            refusal = line("parameter record %u reaches beyond the %u bytes of HRB_DATA_SIZE", n, bound);
        else
            walked += length;
    }
    std::vector<uint8_t> local(records, records + walked);
    if (refusal.empty())
        if (const uint32_t code = rhomServeRecords(local.data(), walked, RHOM_TO_LOCAL))
            refusal = recordsRefusal(code);
    if (refusal.empty())
        for (uint32_t at = 0; at < walked; at += le_get32(local.data() + at + 4))
            request.records.emplace_back(local.begin() + at, local.begin() + at + le_get32(local.data() + at + 4));

    log_.push_back(request);
    HomLoggedRequest& logged = log_.back();
    // Messages belong to the last request that is not a get of its output
    // or of its messages.
    const bool fetch = request.function == HRB_DGET || request.function == HRB_MGET;
    if (!fetch)
        pendingMessages_.clear();
    if (!refusal.empty())
        return answer(logged, hrb, HomReply::failed(HOM_BAD_INPUT, refusal), request.outputLength);

    if (hrb[HRB_INITCHANGE_FLAG] == 'Y' && openUpko() && !changeOpen())
        snapshot_ = *openUpko();
    const HomRequest call{logged, hrb, logged.records};
    // The client starts a unit's change in the first request it sends for
    // the unit: the change still open is committed before it, and a new one
    // opened.
    if (hrb[HRB_COMMIT_INITCHANGE] == 'Y' && request.function != HRB_COMMIT && changeOpen())
        if (HomReply committed = commit(call); committed.returnCode != HOM_OK)
            return answer(logged, hrb, committed, request.outputLength);
    HomReply reply;
    if (std::optional<HomCanned> canned = cannedFor(hrb)) {
        reply.records = std::move(canned->records);
        reply.wire = std::move(canned->wire);
        reply.dataNr = canned->dataNr;
        reply.dataSize = canned->dataSize;
        reply.returnCode = canned->returnCode;
        reply.reasonCode = canned->reasonCode;
        reply.messages = std::move(canned->messages);
        reply.remoteRc = canned->remoteRc;
        if (canned->ptok.size() == sizeof reply.ptok) {
            std::copy(canned->ptok.begin(), canned->ptok.end(), reply.ptok);
            reply.hasPtok = true;
        }
    } else {
        reply = dispatch(call);
        // A request marked to commit with a new change commits the change
        // it is part of and opens the next, as a commit so marked does.
        if (request.function != HRB_COMMIT && hrb[HRB_COMMIT_INITCHANGE] == 'Y' && reply.returnCode < HOM_FAILED) {
            HomReply committed = commit(call);
            if (committed.returnCode >= HOM_FAILED)
                reply = std::move(committed);
            else
                std::copy(std::begin(committed.ptok), std::end(committed.ptok), reply.ptok);
            reply.hasPtok = committed.hasPtok;
        }
    }
    // The output waits for a data get until the next request that has
    // output of its own.
    if (!fetch)
        pendingOutput_ = reply.records;
    const int32_t rc = answer(logged, hrb, std::move(reply), request.outputLength);
    if (request.function == HRB_TERMINATE && rc == 0)
        endSession();
    return rc;
}

std::optional<HomCanned> HomServer::cannedFor(const uint8_t* hrb)
{
    for (auto it = canned_.begin(); it != canned_.end(); ++it) {
        const HomMatcher& m = it->match;
        if (m.function != hrb32(hrb, HRB_FUNCTION) || (m.object && *m.object != hrb32(hrb, HRB_OBJ_CODE)) ||
            !listMatches(m.qualifiers, hrb, HRB_QUAL + HRB_QUAL_CODE, HRB_QUAL_ENTRIES) ||
            !listMatches(m.pathCodes, hrb, HRB_OBJ_PATH + HRB_PATH_CODE, HRB_PATH_ENTRIES))
            continue;
        if (it->skip > 0) {
            --it->skip;
            return std::nullopt;
        }
        HomCanned found = *it;
        if (it->uses > 0 && --it->uses == 0)
            canned_.erase(it);
        return found;
    }
    return std::nullopt;
}

HomReply HomServer::dispatch(const HomRequest& request)
{
    const uint8_t* hrb = request.hrb;
    for (const HomRoute& r : routes_) {
        if (r.function != request.log.function || (r.object && *r.object != request.log.object) ||
            (r.qualifier && *r.qualifier != hrb32(hrb, HRB_QUAL + HRB_QUAL_CODE)) ||
            (r.scope && *r.scope != hrb32(hrb, HRB_SCOPE)) ||
            (r.pathCode && *r.pathCode != hrb32(hrb, HRB_OBJ_PATH + HRB_PATH_CODE)) ||
            (r.secondObject && *r.secondObject != hrb32(hrb, HRB_SOBJ_CODE)) ||
            (r.secondPathCode && *r.secondPathCode != hrb32(hrb, HRB_OBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_CODE)))
            continue;
        return r.handler(*this, request);
    }
    return HomReply::failed(HOM_FAILED, line("function %u on object %u is not served by this host",
                                             request.log.function, request.log.object));
}

int32_t HomServer::answer(HomLoggedRequest& request, const uint8_t* hrb, HomReply reply, uint32_t capacity)
{
    request.remoteRc = reply.remoteRc;
    request.returnCode = reply.returnCode;
    request.reasonCode = reply.reasonCode;
    request.replyRecords = reply.records;
    for (const std::string& message : reply.messages)
        pendingMessages_.push_back(
            messageRecord(message, static_cast<uint32_t>(pendingMessages_.size() + 1), reply.returnCode, reply.field));

    // The records that fit whole into the capacity go with the reply; the
    // counts tell all of them.
    std::vector<uint8_t> records;
    uint32_t total = 0;
    for (const HomRecord& r : reply.records) {
        total += static_cast<uint32_t>(r.size());
        if (records.size() + r.size() <= capacity)
            records.insert(records.end(), r.begin(), r.end());
    }
    if (const uint32_t code = rhomServeRecords(records.data(), static_cast<uint32_t>(records.size()), RHOM_TO_HOST))
        return refuse(request, HOM_RC_BAD_REQUEST, line("the reply's records cannot be written (%u)", code), false);
    total += static_cast<uint32_t>(reply.wire.size());
    if (records.size() + reply.wire.size() <= capacity)
        records.insert(records.end(), reply.wire.begin(), reply.wire.end());

    uint8_t out[HRB_SIZE];
    std::memcpy(out, hrb, HRB_SIZE);
    const uint32_t count = reply.dataNr.value_or(static_cast<uint32_t>(reply.records.size()));
    le_put32(out + HRB_DATA_NR, count);
    le_put32(out + HRB_DATA_SIZE, reply.dataSize.value_or(total));
    le_put32(out + HRB_DATA_MAXS, capacity);
    // A message get's counts describe the message records it carries;
    // every other reply's those still waiting for one.
    uint32_t messages = count;
    uint32_t messageBytes = total;
    if (hrb32(hrb, HRB_FUNCTION) != HRB_MGET) {
        messages = static_cast<uint32_t>(pendingMessages_.size());
        messageBytes = 0;
        for (const HomRecord& m : pendingMessages_)
            messageBytes += static_cast<uint32_t>(m.size());
    }
    le_put32(out + HRB_MSG_NR, messages);
    le_put32(out + HRB_MSG_SIZE, messageBytes);
    le_put32(out + HRB_MSG_MAXS, messageBytes);
    le_put32(out + HRB_RETURN_CODE, reply.returnCode);
    le_put32(out + HRB_REASON_CODE, reply.reasonCode);
    if (reply.hasPtok)
        std::memcpy(out + HRB_PTOK, reply.ptok, PTOK_SIZE);
    rhomConvertHRB(out, RHOM_TO_HOST);

    out_.assign(IOBUF_RECORDS_OFFSET, 0);
    std::memcpy(out_.data() + IOBUF_HRB_OFFSET, out, HRB_SIZE);
    out_.insert(out_.end(), records.begin(), records.end());
    frame(settings_.remoteMessage);
    return reply.remoteRc;
}
