// The discovery requests: discover the storage controllers on the fabric,
// ask for the proposal of control units and devices for one of them, have
// the host recalculate a proposal the user changed, and end the discovery.
// Each hands back the whole reply buffer in *holder (null first), whatever
// the return code, for the caller to free with op_freeMem. In in-house
// tests the return codes can be overridden from section "qavtrace".
#pragma once

#include <cstdint>

// Discovery scopes.
constexpr uint32_t RH_DISCOVER_NEW = 0;
constexpr uint32_t RH_DISCOVER_ALL = 1;
constexpr uint32_t RH_DISCOVER_CU = 2;
// What an invalid scope returns, sending nothing.
constexpr uint32_t RH_DISCOVER_BAD_SCOPE = 12;
// Record sizes of the requests and of each discovered controller.
constexpr uint32_t RH_NDRI_SIZE = 128;
constexpr uint32_t RH_PNDI_SIZE = 128;
constexpr uint32_t RH_DNLI_SIZE = 128;

// cuNumber counts for scope RH_DISCOVER_CU only.
uint32_t rhIOI_discover(uint32_t scope, uint32_t cuNumber, uint8_t** holder);
// position: of the controller in the discovery reply, from 1.
uint32_t rhIOI_propose(uint32_t position, int32_t fullMode, uint8_t** holder);
// Sends the leading "LSHI", "LSRI" and "LSCI" records of a proposal reply
// on the buffer's own request block, which is cleared for it; the buffer
// stays the caller's.
uint32_t rhIOI_recalc_propose(uint8_t* buffer, int32_t c, int32_t d, int32_t n, uint8_t** holder);
uint32_t rhIOI_termnubo();

// The bytes of the leading "LSHI", "LSRI" and "LSCI" records of a reply
// buffer; 0 for none.
uint32_t rhIOI_proposalLength(const uint8_t* buffer);
// The return-code override of section "qavtrace" for the reply's request:
// the code to return instead of `code`, or `code` without an override.
uint32_t rhIOI_applyTestRc(uint8_t* reply, uint32_t code);
// Shows a failing reply: its messages, or a box when it has none.
void rhIOI_reportHOMResult(const uint8_t* replyHrb, uint32_t code);
// Traces the records of a proposal reply; a record of an unexpected type or
// a part outside its record ends the trace, never the request.
void rhIOI_traceProposal(const uint8_t* reply);
