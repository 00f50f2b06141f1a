// Cable ends and the chains they form. A cable end is one of the five
// records that begin with the cable-end block (connector, CU interface,
// director port, string interface, crossbar port); a chain hangs from a
// cable source (channel path, crossbar link, director link, device
// interface, or the upper CU interface of a linkage) and runs down through
// connectors to the cable ends that end it. Objects are passed as record
// pointers of any kind; a wrong kind is an internal failure.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Interface types of cable ends and channel paths.
constexpr int32_t INTTYPE_PARALLEL = 1;
constexpr int32_t INTTYPE_SERIAL = 2;
constexpr int32_t INTTYPE_IOC = 4;
constexpr int32_t INTTYPE_INTERNAL = 5;

// Connector kinds.
constexpr uint16_t CONNECTOR_PATCHPORT = 1;
constexpr uint16_t CONNECTOR_SERIAL_TO_PARALLEL = 6537;
constexpr uint16_t CONNECTOR_PARALLEL_TO_SERIAL = 6538;

// State flag of a cable end: the connection at this end is permanent.
constexpr uint16_t CMINT_PERMANENT = 0x0008;
// Drawing flags: the layout's classification bits, and the mark of an end
// whose highest visible end differs from the other end's.
constexpr uint16_t CMINT_DRAW_CLASS_MASK = 0x1DE0;
constexpr uint16_t CMINT_DRAW_HIGHEST_DIFFERS = 0x2000;

// Most chain heads a channel path or crossbar link holds.
constexpr int32_t CABLESRC_MAX_HEADS = 64;

bool cmInt_isCableEnd(const void* object);
bool physObj_isPatchport(const void* object);
bool physObj_isConverter(const void* object);

// Walking a chain.
// The steps of one walk. A chain holds each cable end once, so a walk of
// more steps than there are cable ends (and its source) goes round a cycle,
// which only a damaged file makes: an internal failure naming the walk.
class CmIntWalk {
public:
    explicit CmIntWalk(const char* name) : name_(name) {}
    void step();

private:
    const char* name_;
    int32_t steps_ = 0;
    int32_t limit_ = -1;
};

// The object directly above; null for a kind that is no cable end.
tagHEADER* cmInt_superObj(const void* cableEnd);
// Sets the object directly above a connector, CU interface, director port or
// crossbar port (another kind is an internal failure); the caller has logged the end.
void cmInt_setSuperObj(void* cableEnd, void* upper);
// The first object above that is no connector; for the upper CU interface
// (or director port) of a pair whose chain loops back to it, the other end.
tagHEADER* cmInt_logSuper(const void* cableEnd);
// The same, but a connector with nothing above is the result.
tagHEADER* cmInt_logSuperOrPatchport(const void* cableEnd);
// Down through connectors to the first cable end that is no connector; null
// when a connector has nothing below.
tagHEADER* cmInt_logSub(const void* object);
// The same, but a connector with nothing below is the result.
tagHEADER* cmInt_logSubOrPatchport(const void* object);
// Down from the object itself to the first cable end that owns a serial
// link (a serial-to-parallel converter owns the link of the chain above
// it); else what cmInt_logSub gives.
tagHEADER* cmInt_tamboLinkOwnerBelow(const void* object);
// Up through patchports, from the object itself, to the first converter;
// null at a cable source or at the top.
tagHEADER* lookUpwardsForConverter(const void* object);
tagHEADER* skipAllPatchportsDownwards(const void* object);
// Past patchports that are not shown (patchports hidden, or not placed).
tagHEADER* skipHiddenPatchportsDownwards(const void* object);
tagHEADER* skipHiddenPatchportsUpwards(const void* object);
// A read model's chains: false when connectors follow each other in a
// cycle, upwards or downwards. Only a damaged file holds one, and every walk
// along it would go round.
bool cmInt_chainsEnd();

// Neighbours on a cable.
// The chain heads of the cable end's source into *heads; their number, 0
// without a source.
int32_t cmInt_addrOfSubArray(const void* cableEnd, tagHEADER* const** heads);
// The head of the element after the one that holds the cable end.
tagHEADER* cmInt_nextCmIntOnCable(const void* cableEnd);
// What stands for the element before the one that holds the cable end
// (cmInt_daisyCmInt of its lower end with the flag).
tagHEADER* cmInt_prevCmIntOnCable(const void* cableEnd, int32_t flag);
// A converter above the cable end stands for it: a parallel-to-serial one
// always, a serial-to-parallel one only with flag 0.
tagHEADER* cmInt_daisyCmInt(const void* cableEnd, int32_t flag);
tagHEADER* cmInt_nextVisibleCmIntOnCable(const void* cableEnd);
tagHEADER* cmInt_prevVisibleCmIntOnCable(const void* cableEnd);
bool cmInt_firstOnCable(const void* cableEnd);
bool cmInt_isDaisyChained(const void* cableEnd);

// Cable sources.
// Up through connectors from the object (itself included) to the first CU
// interface, device interface, director link, crossbar link or path.
tagHEADER* cableSrc_logSuper(const void* object);
// Head index; index equal to the count gives null.
tagHEADER* cableSrc_subObj(const void* source, int32_t index);
tagHEADER* cableSrc_logSub(const void* source, int32_t index);
// The lower end of element index; *via is 1 when the object is the source
// or lies on the way down, else 0.
tagHEADER* cableSrc_logSubVia(const void* source, int32_t index, const void* object, int32_t* via);
// Replaces the first occurrence of oldObject below the source (a patchport,
// director link, crossbar link or path); 1 when replaced, else 0.
int32_t cableSrc_replaceSubOnce(void* source, void* newObject, const void* oldObject);
// The diagram hit test: the source's first head when it is a connector
// whose line is hit at (x, y), else the source.
tagHEADER* cableSrc_usOrOurConnectorBelow(const void* source, int32_t x, int32_t y);
// The chain heads of the logical sources: channel path, crossbar link and
// director link.
int32_t logcableSrc_getnSubCmInts(const void* source);
tagHEADER* logcableSrc_getSubCmInt(const void* source, int32_t index);
// Index 0 to the count; a full path or crossbar link is an internal
// failure and nothing changes.
void logcableSrc_insertSubCmInt(void* source, void* head, int32_t index);
void logcableSrc_removeSubCmInt(void* source, const void* head);
// The serial-to-parallel converter at the top of head 0, patchports
// skipped; null when there is none.
tagHEADER* logcableSrc_getSPConverter(const void* source);

// Diagram attachment.
int32_t cmInt_hotX(const void* cableEnd);
int32_t cmInt_hotXSource(const void* cableEnd);
tagHEADER* cmInt_usOrOurConnector(const void* cableEnd, int32_t x, int32_t y);
// Sets the classification bits on the end and on its highest visible end,
// and marks both when the other end reaches another visible end; returns
// the highest visible end.
tagHEADER* processHighestVisibleCmInt(void* cableEnd, void* otherEnd, uint16_t bits);

// Interface type and the permanent mark.
bool cmInt_isParallel(const void* cableEnd);
bool cmInt_isSerial(const void* cableEnd);
bool cmInt_isType(const void* cableEnd, int32_t type);
// Logs the cable end and sets its interface type.
void cmInt_setType(tagCMINT* cableEnd, int32_t type);
bool cmInt_isConnectionPermanent(const void* cableEnd);
void cmInt_setConnectionPermanent(void* cableEnd, bool on);
