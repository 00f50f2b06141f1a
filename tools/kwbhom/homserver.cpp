/*
 * Turns each request buffer into a reply buffer, with the first byte choosing between a transfer
 * test and a HOM request. Whichever path runs, refusals included, leaves its reply in out_ and
 * returns the remote code. `finish` then applies the faults a test has set, and only after that
 * does `call` hand out the pointer and length. As out_ is reused, a caller must be done with one
 * reply before the next call.
 */
#include "homserver.h"

#include <algorithm>

#include <plat/kernel.h>

#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "homwire.h"
#include "objs/bebytes.h"
#include "objs/lebytes.h"
#include "rd32w/ebcdic.h"

using namespace homwire;

int32_t HomServer::call(const uint8_t* in, uint32_t inLength, const uint8_t** out, int32_t* outLength)
{
    if (outLength)
        *outLength = 0;
    if (!out) {
        // The termination call.
        endSession();
        // The swap gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(out_);
        return 0;
    }
    *out = nullptr;
    out_.clear();
    // Without this reset, a request refused before its block is read could match an object-limited
    // fault through the previous request's object.
    requestObject_ = 0;
    int32_t rc = 0;
    if (!in || inLength < FRAME_MIN) {
        HomLoggedRequest request;
        request.inputLength = inLength;
        rc = refuse(request, HOM_RC_BAD_REQUEST, line("a request of %u bytes has no frame", inLength));
    } else if (in[0] == TYPE_TRANSFER_TEST) {
        rc = transferTest(in, inLength);
    } else if (in[0] == TYPE_HOM) {
        rc = homRequest(in, inLength);
    } else {
        HomLoggedRequest request;
        request.type = in[0];
        rc = refuse(request, HOM_RC_BAD_REQUEST, line("request type %u is not known", in[0]));
    }
    rc = finish(rc);
    *out = out_.data();
    if (outLength)
        *outLength = static_cast<int32_t>(out_.size());
    return rc;
}

void HomServer::frame(const std::string& message)
{
    // Only ever grows the buffer, so records already placed behind the head stay.
    out_.resize(std::max<size_t>(out_.size(), IOBUF_RECORDS_OFFSET), 0);
    be_put32(out_.data() + REPLY_KEY, key_);
    // A longer message is cut to MESSAGE_MAX, and the zero goes right after the last character
    // copied.
    const size_t n = std::min<size_t>(message.size(), MESSAGE_MAX);
    for (size_t i = 0; i < n; ++i)
        out_[REPLY_MESSAGE + i] = static_cast<uint8_t>(ebcdic(static_cast<uint8_t>(message[i])));
    out_[REPLY_MESSAGE + n] = 0;
}

int32_t HomServer::refuse(HomLoggedRequest& request, int32_t remoteRc, const std::string& message, bool log)
{
    request.remoteRc = remoteRc;
    if (log)
        log_.push_back(request);
    // Drops any partly built reply; the request block goes back as zeros.
    out_.assign(IOBUF_RECORDS_OFFSET, 0);
    frame(message);
    return remoteRc;
}

int32_t HomServer::finish(int32_t rc)
{
    // A count of 0 turns the faults off, and -1 is never counted down. Requests on other objects
    // use up neither `skip` nor `count`.
    if (faults_.count == 0 || (faults_.object && requestObject_ != *faults_.object))
        return rc;
    if (faults_.skip > 0) {
        --faults_.skip;
        return rc;
    }
    if (faults_.delayMs)
        Sleep(faults_.delayMs);
    if (faults_.truncateTo && out_.size() > IOBUF_RECORDS_OFFSET + *faults_.truncateTo)
        out_.resize(IOBUF_RECORDS_OFFSET + *faults_.truncateTo);
    // Offsets beyond the shortened reply are ignored.
    for (uint32_t offset : faults_.flips)
        if (offset < out_.size())
            out_[offset] ^= 0xFF;
    // The result differs from key_ in its upper bits, and the low bit keeps it from being 0, which
    // stands for no session.
    if (faults_.wrongKey && out_.size() >= REPLY_KEY + 4)
        be_put32(out_.data() + REPLY_KEY, (key_ ^ 0x5A5A5A5Au) | 1u);
    if (faults_.dropAfter && out_.size() > *faults_.dropAfter)
        out_.resize(*faults_.dropAfter);
    // The percentage is of what the earlier cuts left: 1000 bytes with dropAfter 600 and 50
    // percent end as 300.
    if (faults_.dropPercent && *faults_.dropPercent < 100)
        out_.resize(out_.size() * *faults_.dropPercent / 100);
    if (faults_.remoteRc)
        rc = *faults_.remoteRc;
    if (faults_.returnCode && out_.size() >= IOBUF_HRB_OFFSET + HRB_SIZE)
        be_put32(out_.data() + IOBUF_HRB_OFFSET + HRB_RETURN_CODE, *faults_.returnCode);
    if (faults_.count > 0)
        --faults_.count;
    return rc;
}

int32_t HomServer::transferTest(const uint8_t* in, uint32_t inLength)
{
    HomLoggedRequest request;
    request.type = in[0];
    request.flags = in[1];
    request.inputLength = be_get32(in + 4);
    request.outputLength = be_get32(in + 8);
    // The first test keeps the unsigned subtraction from wrapping on a short buffer.
    if (inLength < BUFFER_OVERHEAD || request.inputLength != inLength - BUFFER_OVERHEAD)
        return refuse(request, HOM_RC_BAD_REQUEST,
                      line("a transfer test of %u bytes says %u", inLength, request.inputLength));
    if (request.outputLength > TRANSFER_MAX)
        return refuse(request, HOM_RC_BAD_REQUEST, line("a transfer test asks for %u bytes", request.outputLength));
    log_.push_back(request);
    // The head is zeroed first, so only the bytes that resize adds carry the fill. `frame` comes
    // last, since assign would wipe what it writes.
    out_.assign(IOBUF_RECORDS_OFFSET, 0);
    out_.resize(size_t{BUFFER_OVERHEAD} + request.outputLength, TRANSFER_FILL);
    frame(settings_.remoteMessage);
    return 0;
}
