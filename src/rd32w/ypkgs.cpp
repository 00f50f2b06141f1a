#include "ypkgs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ycrypt.h"

namespace {

constexpr uint32_t keyBytes = 32;

void readKey(const uint8_t* at, uint32_t (&key)[8])
{
    for (int i = 0; i < 8; ++i)
        key[i] = at ? yget32(at + 4 * i) : 0;
}

void writeKey(uint8_t* at, const uint32_t (&key)[8])
{
    if (!at)
        return;
    for (int i = 0; i < 8; ++i)
        yput32(at + 4 * i, key[i]);
}

// A fresh cipher (initial register) keyed with key over n bytes.
void runCipher(const uint32_t (&key)[8], uint8_t* bytes, uint32_t n, bool encipher)
{
    t_crypt cipher(key);
    if (encipher)
        cipher.encipher(bytes, static_cast<int>(n));
    else
        cipher.decipher(bytes, static_cast<int>(n));
}

// The key of the body's first 32 bytes runs over n bytes from offset on.
void cipherUnderBodyKey(uint8_t* body, uint32_t offset, uint32_t n, bool encipher)
{
    uint32_t key[8];
    readKey(body, key);
    runCipher(key, body + offset, n, encipher);
    std::memset(key, 0, sizeof key);
}

// The key field under the transport key; false, with nothing done, when
// there is none.
bool cipherKeyField(uint8_t* body, bool encipher)
{
    uint32_t key[8];
    if (!t_ypkg_ap::transportKey(key))
        return false;
    runCipher(key, body, keyBytes, encipher);
    std::memset(key, 0, sizeof key);
    return true;
}

} // namespace

const char* ypkgImpText(int32_t code)
{
    return code == ypkgImpTooSmall ? "c_imp_too_small" : t_ypkg::impText(code);
}

void advanceIdentity(uint8_t (&identity)[identitySize])
{
    const uint32_t next = yget32(identity) + 1;
    yput32(identity, next);
    yput32(identity + 4, ~next);
}

t_ypkgFixed::t_ypkgFixed(uint32_t type, uint32_t fixedSize, uint32_t extra, bool endsWithText)
    : t_ypkg(fixedSize + extra), fixedSize_(fixedSize), endsWithText_(endsWithText), body_(byteAt(0))
{
    setType(type);
}

t_ypkgFixed::t_ypkgFixed(t_ypkg& received, uint32_t fixedSize, bool endsWithText)
    : t_ypkg(received), fixedSize_(fixedSize), endsWithText_(endsWithText),
      body_(received.receivedLength() >= fixedSize ? contiguous(fixedSize) : nullptr)
{
}

void t_ypkgFixed::setText(uint32_t offset, uint32_t width, const char* text)
{
    if (body_)
        std::snprintf(reinterpret_cast<char*>(body_ + offset), width, "%s", text ? text : "");
}

int32_t t_ypkgFixed::checkFixed(uint32_t variable) const
{
    if (const int32_t rc = checkHeader())
        return rc;
    if (!body_ || receivedLength() - fixedSize_ < variable)
        return ypkgImpTooSmall;
    if (variable && !contiguous(fixedSize_ + variable))
        return ypkgImpTooSmall;
    return 0;
}

int32_t t_ypkgFixed::imp()
{
    if (const int32_t rc = checkFixed(0))
        return rc;
    if (endsWithText_)
        body_[fixedSize_ - 1] = 0;
    markImported();
    return 0;
}

t_ypkg1::t_ypkg1(uint32_t type) : t_ypkgFixed(type, bodySize, 0, true) {}
t_ypkg1::t_ypkg1(t_ypkg& received) : t_ypkgFixed(received, bodySize, true) {}

t_ypkg_err::t_ypkg_err(int32_t code) : t_ypkgFixed(ypkgError, bodySize, 0, true)
{
    setWord(0, static_cast<uint32_t>(code));
}
t_ypkg_err::t_ypkg_err(t_ypkg& received) : t_ypkgFixed(received, bodySize, true) {}

t_ypkg_dbg::t_ypkg_dbg(uint32_t dataLength) : t_ypkgFixed(ypkgDebug, fixedSize, dataLength)
{
    setWord(36, dataLength);
}
t_ypkg_dbg::t_ypkg_dbg(t_ypkg& received) : t_ypkgFixed(received, fixedSize) {}

void t_ypkg_dbg::getKey(uint32_t (&key)[8]) const
{
    readKey(body(), key);
}
void t_ypkg_dbg::setKey(const uint32_t (&key)[8])
{
    writeKey(body(), key);
}

void t_ypkg_dbg::cipherData(bool encipher)
{
    cipherUnderBodyKey(body(), fixedSize, getDataLength(), encipher);
}

void t_ypkg_dbg::exp()
{
    if (getState() == exported)
        return;
    cipherData(true);
    t_ypkg::exp();
}

int32_t t_ypkg_dbg::imp()
{
    if (const int32_t rc = checkFixed(getDataLength()))
        return rc;
    cipherData(false);
    markImported();
    return 0;
}

t_ypkg_ap::t_ypkg_ap(uint32_t type) : t_ypkgFixed(type, bodySize) {}
t_ypkg_ap::t_ypkg_ap(t_ypkg& received) : t_ypkgFixed(received, bodySize) {}

void t_ypkg_ap::getKey(uint32_t (&key)[8]) const
{
    readKey(body(), key);
}
void t_ypkg_ap::setKey(const uint32_t (&key)[8])
{
    writeKey(body(), key);
}

bool t_ypkg_ap::transportKey(uint32_t (&key)[8])
{
    if (t_crypt::fileTransportKey(key))
        return true;
    if (t_crypt::keyMaterial() == t_keyMaterial::unusable)
        return false;
    std::memset(key, 0, sizeof key);
    if (const char* setting = std::getenv("QAVKWB_TRANSPORT_KEY")) {
        t_crypt fromText;
        fromText.keyFromText(setting);
        fromText.getKey(key);
    } else {
        key[0] = 0x4B575A17u;
        key[1] = 0x9EC3003Bu;
    }
    for (int i = 2; i < 8; ++i)
        key[i] = 0;
    return true;
}

bool t_ypkg_ap::builtInTransportKey()
{
    return t_crypt::keyMaterial() == t_keyMaterial::builtIn && !std::getenv("QAVKWB_TRANSPORT_KEY");
}

void t_ypkg_ap::exp()
{
    if (getState() == exported)
        return;
    // Without a usable transport key it stays unexported: sndp refuses it.
    if (t_crypt::keyMaterial() == t_keyMaterial::unusable)
        return;
    t_ypkg::exp();
    cipherUnderBodyKey(body(), keyBytes, paramsSize, true);
    cipherKeyField(body(), true);
}

int32_t t_ypkg_ap::imp()
{
    if (getTotalLength() != bodySize + t_yhdr::size)
        return ypkgImpBadSize;
    if (!body())
        return ypkgImpTooSmall;
    if (!cipherKeyField(body(), false))
        return ypkgImpNoTransportKey;
    cipherUnderBodyKey(body(), keyBytes, paramsSize, false);
    if (const int32_t rc = checkFixed(0))
        return rc;
    if (strnlen(reinterpret_cast<const char*>(params()), maxUserId + 1) > maxUserId)
        return ypkgImpTooSmall;
    markImported();
    return 0;
}

t_ypkg_agent_started::t_ypkg_agent_started(uint32_t port, const uint32_t (&key)[8])
    : t_ypkgFixed(ypkgAgentStarted, bodySize)
{
    setWord(0, port);
    writeKey(body() + 4, key);
}
t_ypkg_agent_started::t_ypkg_agent_started(t_ypkg& received) : t_ypkgFixed(received, bodySize) {}

void t_ypkg_agent_started::getKey(uint32_t (&key)[8]) const
{
    readKey(body() ? body() + 4 : nullptr, key);
}

t_ypkg_ident::t_ypkg_ident(uint32_t type, uint32_t fixedSize, uint8_t (&identity)[identitySize], uint32_t extra)
    : t_ypkgFixed(type, fixedSize, extra)
{
    advanceIdentity(identity);
    std::memcpy(body(), identity, identitySize);
}

t_ypkg_clogon::t_ypkg_clogon(uint8_t (&identity)[identitySize], const uint8_t (&names)[namesSize])
    : t_ypkg_ident(ypkgLogon, bodySize, identity)
{
    std::memcpy(body() + identitySize, names, namesSize);
}
t_ypkg_clogon::t_ypkg_clogon(t_ypkg& received) : t_ypkg_ident(received, bodySize) {}

t_ypkg_clogoff::t_ypkg_clogoff(uint8_t (&identity)[identitySize]) : t_ypkg_ident(ypkgLogoff, identitySize, identity) {}
t_ypkg_clogoff::t_ypkg_clogoff(t_ypkg& received) : t_ypkg_ident(received, identitySize) {}

t_ypkg_rfcall::t_ypkg_rfcall(uint8_t (&identity)[identitySize], const void* input, uint32_t length)
    : t_ypkg_ident(ypkgRfCall, fixedSize, identity)
{
    setWord(44, length);
    // The input is only sent, never written.
    if (length)
        append(const_cast<void*>(input), length);
}
t_ypkg_rfcall::t_ypkg_rfcall(t_ypkg& received) : t_ypkg_ident(received, fixedSize) {}

int32_t t_ypkg_rfcall::imp()
{
    if (const int32_t rc = checkFixed(getInputLength()))
        return rc;
    markImported();
    return 0;
}

t_ypkg_rfreply::t_ypkg_rfreply(int32_t rc, int32_t outputLength) : t_ypkgFixed(ypkgRfReply, bodySize)
{
    setWord(0, static_cast<uint32_t>(rc));
    setWord(4, static_cast<uint32_t>(outputLength < 0 ? 0 : outputLength));
}
t_ypkg_rfreply::t_ypkg_rfreply(t_ypkg& received) : t_ypkgFixed(received, bodySize) {}

t_ypkg_rfout::t_ypkg_rfout(void* buffer, uint32_t length) : t_ypkg(0u)
{
    setType(ypkgRfOut);
    if (buffer && length)
        append(buffer, length);
}
