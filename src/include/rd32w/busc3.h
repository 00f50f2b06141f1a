// The transport's conversation interface as the host session library calls
// it: the open, send and close blocks and the error block at the end of each.
// The transport (qavrd32w) and the session library (qavrhm32) share these
// declarations; the field order is what both agree on, pointers are native.
#pragma once

#include <cstdint>

// Every failure of the transport's exports; only the low 16 bits of a result
// are defined. The error block of the call describes the failure.
constexpr int32_t BUSC3_FAILED = 5111;

// The conversation reference (9 bytes, always copied as a whole).
struct __attribute__((packed)) BusC3ConvRef {
    uint32_t handle; // opaque, issued by the open
    uint8_t kind;    // 1 APPC, 2 TCP/IP; only 2 is served
    uint8_t spare[4];
};
static_assert(sizeof(BusC3ConvRef) == 9);

// The error block (1040 bytes). Callers copy it byte for byte, so it holds
// the id of the failed conversation's error stack, which the transport keeps,
// and no pointer.
struct BusC3Error {
    int32_t code;
    int32_t kind;
    int32_t spare;
    uint32_t errorStack; // 0: none
    char location[128];
    char operation[128];
    char messageFormat[128];
    char arguments[3][128];
    char explanation[256];
};
static_assert(sizeof(BusC3Error) == 1040);

// The open block.
struct BusC3Parms {
    char destination[9]; // APPC destination; its first byte is 0 for TCP/IP
    char hostName[257];
    uint16_t port; // 0: none
    char tpName[9];
    char userId[9];
    char password[101];        // up to 8 characters a password, longer a pass phrase
    BusC3ConvRef conversation; // out
    uint8_t spare[4];
    uint32_t logonTimeout;
    char jobSkeleton[256];
    BusC3Error error;
};

// The send block: the head of the session library's session block.
struct STUIF3SNDT {
    BusC3ConvRef conversation;
    char achXmitLib[256]; // remote function library, at most 8 characters
    char remoteFunction[33];
    uint16_t value;
    const void* hpInputBuf;
    uint32_t ulInputBufLen;
    void* hpOutputBuf;
    uint32_t ulOutputBufLen; // in: capacity; out: bytes received
    int32_t lXmitServRC;     // out: the remote function's return code
    BusC3Error error;
};

// The close block.
struct BusC3ClsParms {
    BusC3ConvRef conversation;
    uint8_t spare[3];
    BusC3Error error;
};

extern "C" {
int32_t BusC3Opn(BusC3Parms* block);
int32_t BusC3Snd(STUIF3SNDT* psend);
int32_t BusC3Cls(BusC3ClsParms* block);
// Writes the text of a failure (at most bufferLength - 1 characters and a
// terminator; bufferLength at least 1) and returns its length; the text comes
// from the error block, which may be null.
int32_t BusC3Message(int32_t code, char* buffer, int32_t bufferLength, BusC3Error* error);
// The notice that the transport speaks with its built-in key, and how to
// set one; null when the installation set a key of its own.
const char* BusC3KeyNotice();
}
