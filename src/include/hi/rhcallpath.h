// The call path's own state: what the last call that reached the host left
// behind, the switches of the host-message display, the registered
// callbacks, and the pending-change marks and group actions of the units of
// work that every request passes through.
#pragma once

#include <cstdint>

#include "hi/rhcalls.h"

// The request was queued in an open group action; nothing was sent.
constexpr uint32_t RH_QUEUED = 0x00400000;
// The host function ended abnormally: the host state is unknown.
constexpr uint32_t HRB_REASON_ABEND = 7;

// One exchange with the host behind the captured mouse, the wait cursor and
// the watchdog, outside the call path's state. 0, or RH_CANNOT_CONTINUE in
// the cannot-continue state; a session failure shows its text and answers
// RH_SESSION_FAILED, with the session ended when its conversation is gone;
// a reply the record conversion refuses answers RH_RC_BAD_HOST_DATA.
uint32_t rhExchangeWaiting(uint8_t* request, uint32_t parameterLength, uint8_t* reply, uint32_t capacity);

// Sends a request whose reply size is not known: a buffer of 256 KiB of
// records first, then a data get into a buffer of the full size. *output
// must be null; it gets a buffer the caller frees with op_freeMem, or null
// after a failure (unless rhKeepOutputOnError was called just before and the
// exchange brought a reply).
// *capacity, when asked for, gets the bytes of records the buffer holds;
// the buffer's HRB_DATA_SIZE never states more.
uint32_t rhCallHOMWithOutput(uint8_t* request, uint32_t parameterLength, uint8_t** output, int32_t update,
                             uint32_t* capacity = nullptr);
void rhKeepOutputOnError();

// The exchanges with the host since the start, and the bytes of records
// their replies carried: for benchmarks.
struct RHExchangeCount {
    uint64_t requests;
    uint64_t replyBytes;
};
RHExchangeCount rhCallPath_exchangeCount();

// The last call that reached the host.
uint32_t rhLastReturnCode();
uint32_t rhLastReasonCode();
uint32_t rhLastMessageCount();
uint32_t rhLastMessageSize();
void rhSetLastMessageSize(uint32_t size);
// Counts one message of the last call off.
void rhTakeMessage();
// Shows the last call's outcome through the error display, leaving the
// last-call state as it was.
void rhDisplayLastError();

// The host-message display switches; each setter returns the value set.
int32_t setShowAllMsgs(int32_t on);
int32_t getShowAllMsgs();
int32_t setShowOneMsgPromptOnly(int32_t on);
int32_t getShowOneMsgPromptOnly();
int32_t setShowOneRecursiveMsgOnly(int32_t on);
int32_t rhGetShowOneRecursiveMsgOnly();

// The three switches set for as long as the scope lasts, and as they were
// on every way out.
class RHMessageSwitches {
public:
    RHMessageSwitches(int32_t all, int32_t firstPrompt, int32_t oneRecursive)
        : all_(getShowAllMsgs()), firstPrompt_(getShowOneMsgPromptOnly()), oneRecursive_(rhGetShowOneRecursiveMsgOnly())
    {
        setShowAllMsgs(all);
        setShowOneMsgPromptOnly(firstPrompt);
        setShowOneRecursiveMsgOnly(oneRecursive);
    }
    ~RHMessageSwitches()
    {
        setShowAllMsgs(all_);
        setShowOneMsgPromptOnly(firstPrompt_);
        setShowOneRecursiveMsgOnly(oneRecursive_);
    }
    RHMessageSwitches(const RHMessageSwitches&) = delete;
    RHMessageSwitches& operator=(const RHMessageSwitches&) = delete;

private:
    int32_t all_;
    int32_t firstPrompt_;
    int32_t oneRecursive_;
};

// The callbacks as registered (rh_setPtrToDiDisplayHIError and
// rh_setPtrToHIlhReset forward here); calling one that is missing is an
// internal failure.
void rhRegisterDisplayHIError(RHDISPLAYHIERROR display);
void rhRegisterHIlhReset(RHLHRESET reset);
// Empties the local host-record cache through its callback, when one is
// registered.
void rhResetLocalCache();
void rh_callDiDisplayHIError(int32_t code);

// The pending message reply of the last call, kept by the message fetch and
// freed by the next call.
uint8_t* rhPendingMessages();
void rhSetPendingMessages(uint8_t* buffer);
void rhFreePendingMessages();

// The host-trace switch.
int32_t rhNLTTraceOn();
void rhSetNLTTraceOn(int32_t on);

// The pending-change marks: the next request opens a new change, or the
// next request is a commit that opens a new change after it.
void rhSetInitchange();
void rhSetCommitInitchange();
// The host change of the configuration's data set: opened, committed (the
// call path takes the host's new token), backed out. 0 or a code; a
// production file gives RH_RC_PROD_FILE and a file treated as read-only
// RH_RC_READ_ONLY, and outside automatic configuration a UPKO enabled for
// multi-user access RH_RC_MUA_ENABLED, sending no change.
constexpr uint32_t RH_RC_READ_ONLY = 0x80002719;
constexpr uint32_t RH_RC_MUA_ENABLED = 0x8000271F;
uint32_t rhInitChange();
uint32_t rhCommit();
uint32_t rhBackout();
// Takes the pending mark: 1 for a new change, 2 for a commit with a new
// change, 0 for none.
int32_t rhTakePendingChangeMark();

// The host messages of the last call, fetched with one message get at the
// first rhNextErrMsg. The text (id, a blank, the message) is cut to
// RH_MESSAGE_TEXT_SIZE bytes with its zero, each field to RH_MESSAGE_FIELD_SIZE.
constexpr uint32_t RH_MESSAGE_TEXT_SIZE = 1024;
constexpr uint32_t RH_MESSAGE_FIELD_SIZE = 9;
int32_t rhErrMsgCount(uint32_t* count, uint32_t* reason);
// 0, or the cannot-continue code; stand-alone or no message left is an
// internal failure.
uint32_t rhNextErrMsg(char* text, char* severity, char* field1, char* field2);
