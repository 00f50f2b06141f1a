/*
 * Sends one test request of chosen input and output sizes over a session's conversation and
 * reports how it went. The sizes are parsed from text, both buffers are allocated with room for
 * the frame around the data, and the session's own send block carries them. Success means that
 * transport and remote function both returned 0; the returned data is not compared.
 */
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "hi/rh0.h"
#include "objs/bebytes.h"
#include "rd32w/ebcdic.h"
#include "rh0log.h"
#include "rh0session.h"

namespace {

constexpr const char* kXferFunction = "rh0_xfertest";
constexpr uint8_t kTransferTest = 7;
// The sizes come from the settings file: a test larger than this is refused
// as an allocation that failed.
constexpr unsigned long kLargestTest = 16ul << 20;

struct Sizes {
    unsigned long input = 0;
    unsigned long output = 0;
};

// Two decimal numbers separated by blanks; what is missing counts 0.
Sizes parseSizes(const char* text)
{
    Sizes sizes;
    char* end = nullptr;
    sizes.input = std::strtoul(text, &end, 10);
    // Without a leading number strtoul leaves end at text, and both sizes stay 0. "100" gives 100
    // and 0.
    if (end != text)
        sizes.output = std::strtoul(end, nullptr, 10);
    return sizes;
}

std::unique_ptr<uint8_t[]> allocate(unsigned long bytes)
{
    // Exactly 16 MiB still passes. A size of "-1" is turned by strtoul into the largest unsigned
    // long and is refused here.
    if (bytes > kLargestTest)
        return nullptr;
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes + RH0_BUFFER_OVERHEAD]);
}

} // namespace

int32_t rh0_xfertest(rh0Session* session, const char* text)
{
    if (!session)
        return RH0_E_NO_CONVERSATION;
    const Sizes sizes = parseSizes(text);
    // These narrowed values are used only after both allocations succeed, which limits them to 16
    // MiB, so nothing is cut off by then.
    const uint32_t nu = static_cast<uint32_t>(sizes.input);
    const uint32_t nd = static_cast<uint32_t>(sizes.output);
    rh0log_msg(*session, kXferFunction, "entry: nu = %lu, nd = %lu", sizes.input, sizes.output);
    std::unique_ptr<uint8_t[]> input = allocate(sizes.input);
    // Tried only when the input buffer exists, so a null input below tells which of the two
    // failed.
    std::unique_ptr<uint8_t[]> output = input ? allocate(sizes.output) : nullptr;
    if (!input || !output) {
        if (!input)
            rh0log_msg(*session, kXferFunction, "ibuf(%lu) : xalloc(%lu) failed", sizes.input,
                       sizes.input + RH0_BUFFER_OVERHEAD);
        else
            rh0log_msg(*session, kXferFunction, "obuf(%lu) : xalloc(%lu) failed", sizes.output,
                       sizes.output + RH0_BUFFER_OVERHEAD);
        rh0log_msg(*session, kXferFunction, "error exit");
        return RH0_E_ALLOC;
    }
    // The buffers come uninitialized, so the frame before the data has to be cleared before its
    // fields are set.
    std::memset(input.get(), 0, RH0_RECORDS_OFFSET);
    std::memset(output.get(), 0, RH0_RECORDS_OFFSET);
    std::memset(input.get() + RH0_RECORDS_OFFSET, ebcdic('i'), nu);
    std::memset(output.get() + RH0_RECORDS_OFFSET, ebcdic('o'), nd);
    input[0] = kTransferTest;
    input[1] = session->forcelog ? 1 : 0;
    // Both sizes go big-endian into the request, at offsets 4 and 8: 32 is stored as 00 00 00 20.
    be_put32(input.get() + 4, nu);
    be_put32(input.get() + 8, nd);

    STUIF3SNDT& send = session->send;
    // The send block keeps these pointers after the buffers are freed on return, so every send
    // must set all four fields anew, as rh0_send does.
    send.hpInputBuf = input.get();
    send.ulInputBufLen = nu + RH0_BUFFER_OVERHEAD;
    send.hpOutputBuf = output.get();
    send.ulOutputBufLen = nd + RH0_BUFFER_OVERHEAD;
    const int32_t transport = BusC3Snd(&send);
    const int32_t rc = rh0_mapTransportCode(transport);
    rh0_keepMessageArea(transport, send.error);
    if (rc != 0) {
        rh0log_msg(*session, kXferFunction, "BusC3Snd returns %d", transport);
        rh0log_msg(*session, kXferFunction, "error exit, (external) rdts_rc=%d", rc);
        return rc;
    }
    char message[RH0_REMOTE_MESSAGE_SIZE + 1];
    // Read before the return code is checked, so that the host's message is logged even when the
    // remote function failed.
    rh0_remoteMessage(output.get(), message);
    if (message[0])
        rh0log_msg(*session, kXferFunction, "remote message: %s", message);
    // The remote function's code is returned as it is, without the transport mapping.
    if (send.lXmitServRC != 0) {
        rh0log_msg(*session, kXferFunction, "remote function returns %d", send.lXmitServRC);
        return send.lXmitServRC;
    }
    rh0log_msg(*session, kXferFunction, "normal exit");
    return 0;
}
