// The host session library's exports (qavrhm32). The host request library
// finds them at run time under their decorated names ("_rh0_hom@28" and the
// others), which the platform's export lookup maps to these names.
#pragma once

#include <cstdint>

// Return codes of the session library itself; the host's HOM server answers
// 1100 to 1107, the transport's codes are passed up as its message texts say.
constexpr int32_t RH0_E_NO_CONVERSATION = 1000;
constexpr int32_t RH0_E_ALLOC = 1001;
constexpr int32_t RH0_E_NO_IBUF = 1002;
constexpr int32_t RH0_E_NO_OBUF = 1003;
constexpr int32_t RH0_E_STARTSRV = 1004;
constexpr int32_t RH0_E_HOSTNAME = 1005;
constexpr int32_t RFHOM_E_REJECTED = 1107;
// The transport failure described in a message area.
constexpr int32_t RH0_E_TRANSPORT = 1211;

// The transport's codes as the session library passes them up: the
// conversation failed, whatever the host did.
inline bool rh0_isTransportCode(int32_t code)
{
    return (code >= 1200 && code <= RH0_E_TRANSPORT) || (code >= 1301 && code <= 1314) ||
           (code >= 1401 && code <= 1405);
}

// A request and reply buffer carry 1004 bytes (frame and request block)
// before their records; the transport moves 1007 bytes beyond the records.
constexpr uint32_t RH0_RECORDS_OFFSET = 1004;
constexpr uint32_t RH0_BUFFER_OVERHEAD = 1007;
// The most record bytes one reply may carry: the transport takes no package
// beyond 256 MiB, frame included (a whole UPKO's export is one reply).
constexpr uint32_t RH0_MAX_REPLY = (256u << 20) - RH0_BUFFER_OVERHEAD;

extern "C" {
// Field converters between host form and local form, in place.
void* rh0_dc_i16(void* field);
void* rh0_dc_i32(void* field);
int32_t rh0_dc_sna(char* field, int32_t length);
int32_t rh0_dc_sne(char* field, int32_t length);

// One HOM exchange: the frame is filled in the first 256 bytes of `request`;
// `message` (at least 249 bytes) receives the host's remote message.
int32_t rh0_hom(void* session, void* request, uint32_t parameterLength, void* reply, uint32_t outputLength,
                uint8_t flags, char* message);
int32_t rh0_logoff(void** session);
int32_t rh0_logon(const char* destination, const char* userId, const char* password, void** session);
// Writes the text of a return code and returns the whole text's length.
int32_t rh0_message(int32_t code, char* buffer, int32_t bufferLength);
// Writes the transport's notice on the key it speaks with (empty when there
// is nothing to say) and returns the whole notice's length.
int32_t rh0_keyNotice(char* buffer, int32_t bufferLength);
int32_t rh0_send(void* session, const void* input, uint32_t inputLength, void* output, uint32_t outputLength);
int32_t rh0_setrf(void* session, const char* remoteFunction, uint16_t value);
int32_t rh0_suppLevel(int32_t* first, int32_t* second);
int32_t rh0_tlogon(const char* host, uint16_t port, const char* userId, const char* password, const char* jobSkeleton,
                   void** session);
}
