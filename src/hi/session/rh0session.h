// The session block and the process-wide state of the host session library,
// shared by its modules.
#pragma once

#include <cstdint>

#include "rd32w/busc3.h"

// The session block: the send block that every exchange hands to the
// transport, then the library's own state.
struct rh0Session {
    STUIF3SNDT send;
    uint32_t sessionNumber; // names the session log
    int32_t forcelog;
    int32_t tcpip; // 1 for a TCP/IP session, 0 for a destination logon
    int32_t noapf;
    int32_t timestamps;
    int32_t rhomlog;
    char* logLine; // the session log's line buffer, null when it could not be had
    uint32_t logLineSize;
    int32_t exitLog;
    uint8_t sessionKey[4]; // exactly as the host sent it; zero until the first success
};

constexpr uint32_t RH0_LOG_LINE_SIZE = 1024;
constexpr uint32_t RH0_FRAME_REMOTE_MESSAGE = 8;
constexpr uint32_t RH0_REMOTE_MESSAGE_SIZE = 248;

// Settings of the "comrhom" section of the program's INI file.
int32_t rh0_iniInt(const char* key, int32_t def);
void rh0_iniString(const char* key, const char* def, char* value, uint32_t size);
// The "COMJCL" job skeleton of a host; "qavdxr.jcl" without one.
void rh0_jobSkeletonOf(const char* host, char* value, uint32_t size);

// The transport's result as a session code: 0 stays, 1301-1314 and 1401-1405
// stay, every other code loses 3900 (on its low 16 bits).
int32_t rh0_mapTransportCode(int32_t code);
// Keeps the error block of a failed transport call for rh0_message when the
// transport's result is the one that describes its failure there.
void rh0_keepMessageArea(int32_t transportCode, const BusC3Error& error);
const BusC3Error& rh0_savedMessageArea();

// The flag set when the host rejected the last request.
bool rh0_rejected();
void rh0_setRejected(bool rejected);

// Closes the session's conversation; the mapped result.
int32_t rh0_closeConversation(rh0Session& session);

// The remote message of a reply frame, converted to ASCII: at most 248 bytes
// and always terminated (`text` holds 249).
void rh0_remoteMessage(const uint8_t* reply, char* text);

// The transfer test with "nu nd" (input and output bytes).
int32_t rh0_xfertest(rh0Session* session, const char* sizes);
