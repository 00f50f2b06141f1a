// The package kinds: one class per body layout, each building new packages of
// its types and reading received ones through a view. Fixed parts are read
// only after the import found them whole in the received body.
#pragma once

#include <cstdint>

#include "ypkg.h"

// Package types.
enum : uint32_t {
    ypkgAck = 100,
    ypkgExit = 101,
    ypkgError = 102,
    ypkgMessage = 103,
    ypkgSysCmd = 104,
    ypkgDebug = 105,
    ypkgStartAgent = 200,
    ypkgAgentStarted = 201,
    ypkgAgentReady = 202,
    ypkgAgentInit = 203,
    ypkgLogon = 300,
    ypkgLogoff = 301,
    ypkgRfCall = 302,
    ypkgRfReply = 303,
    ypkgRfOut = 304,
};

// Import codes of the kinds.
enum : int32_t {
    ypkgImpTooSmall = -10,
    ypkgImpBadSize = -11,
    // The key file of the transport key material cannot be used.
    ypkgImpNoTransportKey = -12,
};

// The name of an import code, the kinds' own included, for log lines.
const char* ypkgImpText(int32_t code);

// The identity block of every request to the agent: request number, its
// ones' complement, user id.
constexpr uint32_t identitySize = 40;
// The next request: the number advanced and its complement beside it.
void advanceIdentity(uint8_t (&identity)[identitySize]);

// A kind whose body starts with a fixed part of known size.
class t_ypkgFixed : public t_ypkg {
public:
    // The header test, then the size test of the fixed part.
    int32_t imp() override;
    // The fixed part's bytes; null until the package holds all of them.
    uint8_t* body() const { return body_; }

protected:
    // A text field that runs to the end of the fixed part is cut there on
    // import, whatever the peer sent.
    t_ypkgFixed(uint32_t type, uint32_t fixedSize, uint32_t extra = 0, bool endsWithText = false);
    t_ypkgFixed(t_ypkg& received, uint32_t fixedSize, bool endsWithText = false);

    uint32_t word(uint32_t offset) const { return body_ ? yget32(body_ + offset) : 0; }
    void setWord(uint32_t offset, uint32_t v)
    {
        if (body_)
            yput32(body_ + offset, v);
    }
    // The text field at offset; "" without a body.
    const char* text(uint32_t offset) const { return body_ ? reinterpret_cast<const char*>(body_ + offset) : ""; }
    // At most width - 1 characters and a NUL.
    void setText(uint32_t offset, uint32_t width, const char* text);
    // The header test and the size test of the fixed part and of the
    // variable bytes behind it, which must lie in the same segment; changes
    // nothing.
    int32_t checkFixed(uint32_t variable) const;

private:
    uint32_t fixedSize_;
    bool endsWithText_;
    uint8_t* body_;
};

// Types 100, 101, 103, 104: code, acknowledged number, text.
class t_ypkg1 : public t_ypkgFixed {
public:
    static constexpr uint32_t bodySize = 264;
    static constexpr uint32_t textSize = 256;
    explicit t_ypkg1(uint32_t type);
    explicit t_ypkg1(t_ypkg& received);

    int32_t getCode() const { return static_cast<int32_t>(word(0)); }
    void setCode(int32_t v) { setWord(0, static_cast<uint32_t>(v)); }
    uint32_t getAckNo() const { return word(4); }
    void setAckNo(uint32_t v) { setWord(4, v); }
    const char* getText() const { return text(8); }
    void setText(const char* t) { t_ypkgFixed::setText(8, textSize, t); }
};

// Type 102: error code and text.
class t_ypkg_err : public t_ypkgFixed {
public:
    static constexpr uint32_t bodySize = 260;
    static constexpr uint32_t textSize = 256;
    explicit t_ypkg_err(int32_t code);
    explicit t_ypkg_err(t_ypkg& received);

    int32_t getCode() const { return static_cast<int32_t>(word(0)); }
    const char* getText() const { return text(4); }
    // The text field itself, for formatting into.
    char* textField() { return body() ? reinterpret_cast<char*>(body() + 4) : nullptr; }
};

// Type 105: key in the clear, request, data length, result, then the data
// enciphered under that key.
class t_ypkg_dbg : public t_ypkgFixed {
public:
    static constexpr uint32_t fixedSize = 48;
    explicit t_ypkg_dbg(uint32_t dataLength);
    explicit t_ypkg_dbg(t_ypkg& received);
    void exp() override;
    int32_t imp() override;

    void getKey(uint32_t (&key)[8]) const;
    void setKey(const uint32_t (&key)[8]);
    uint32_t getRequest() const { return word(32); }
    void setRequest(uint32_t v) { setWord(32, v); }
    uint32_t getDataLength() const { return word(36); }
    int32_t getResult() const { return static_cast<int32_t>(word(40)); }
    void setResult(int32_t v) { setWord(40, static_cast<uint32_t>(v)); }
    uint32_t getReserved() const { return word(44); }
    uint8_t* data() const { return body() ? body() + fixedSize : nullptr; }

private:
    // Runs the cipher keyed from the body over the data.
    void cipherData(bool encipher);
};

// Types 200 and 203: a key and the agent-parameter block enciphered under
// it, the key itself under the transport key.
class t_ypkg_ap : public t_ypkgFixed {
public:
    static constexpr uint32_t bodySize = 1800;
    static constexpr uint32_t paramsSize = 1768;
    static constexpr uint32_t maxUserId = 8;
    explicit t_ypkg_ap(uint32_t type);
    explicit t_ypkg_ap(t_ypkg& received);
    void exp() override;
    int32_t imp() override;

    void getKey(uint32_t (&key)[8]) const;
    void setKey(const uint32_t (&key)[8]);
    uint8_t* params() const { return body() ? body() + 32 : nullptr; }

    // The key file's (t_crypt::keyMaterial); without one eight words, the
    // last six 0, from the setting QAVKWB_TRANSPORT_KEY (hexadecimal text)
    // when it is set, else the built-in default. False, and no key, when
    // the named key file cannot be used: nothing may fall back then.
    static bool transportKey(uint32_t (&key)[8]);
    // Whether transportKey gives the built-in default: no key file and no
    // key setting.
    static bool builtInTransportKey();
};

// Type 201: the agent's port and key.
class t_ypkg_agent_started : public t_ypkgFixed {
public:
    static constexpr uint32_t bodySize = 36;
    t_ypkg_agent_started(uint32_t port, const uint32_t (&key)[8]);
    explicit t_ypkg_agent_started(t_ypkg& received);

    uint32_t getPort() const { return word(0); }
    void getKey(uint32_t (&key)[8]) const;
};

// Types 300 to 302 begin with the identity block.
class t_ypkg_ident : public t_ypkgFixed {
public:
    uint32_t getRequestNo() const { return word(0); }
    uint32_t getRequestCheck() const { return word(4); }
    const uint8_t* userId() const { return body() ? body() + 8 : nullptr; }

protected:
    t_ypkg_ident(uint32_t type, uint32_t fixedSize, uint8_t (&identity)[identitySize], uint32_t extra = 0);
    t_ypkg_ident(t_ypkg& received, uint32_t fixedSize) : t_ypkgFixed(received, fixedSize) {}
};

// Type 300: identity, module and function names.
class t_ypkg_clogon : public t_ypkg_ident {
public:
    static constexpr uint32_t bodySize = 104;
    static constexpr uint32_t namesSize = 64;
    t_ypkg_clogon(uint8_t (&identity)[identitySize], const uint8_t (&names)[namesSize]);
    explicit t_ypkg_clogon(t_ypkg& received);

    const uint8_t* names() const { return body() ? body() + identitySize : nullptr; }
};

// Type 301: the identity alone.
class t_ypkg_clogoff : public t_ypkg_ident {
public:
    explicit t_ypkg_clogoff(uint8_t (&identity)[identitySize]);
    explicit t_ypkg_clogoff(t_ypkg& received);
};

// Type 302: identity, input length, then the input, sent from the caller's
// buffer.
class t_ypkg_rfcall : public t_ypkg_ident {
public:
    static constexpr uint32_t fixedSize = 48;
    t_ypkg_rfcall(uint8_t (&identity)[identitySize], const void* input, uint32_t length);
    explicit t_ypkg_rfcall(t_ypkg& received);
    int32_t imp() override;

    uint32_t getInputLength() const { return word(44); }
    const uint8_t* input() const { return body() ? body() + fixedSize : nullptr; }
};

// Type 303: return code and output length.
class t_ypkg_rfreply : public t_ypkgFixed {
public:
    static constexpr uint32_t bodySize = 8;
    t_ypkg_rfreply(int32_t rc, int32_t outputLength);
    explicit t_ypkg_rfreply(t_ypkg& received);

    int32_t getRc() const { return static_cast<int32_t>(word(0)); }
    int32_t getOutputLength() const { return static_cast<int32_t>(word(4)); }
};

// Type 304: the output bytes; with a buffer they are sent from, or received
// into, the caller's buffer.
class t_ypkg_rfout : public t_ypkg {
public:
    explicit t_ypkg_rfout(void* buffer = nullptr, uint32_t length = 0);
};
