// The text requests of the I/O configuration program: a processor's input
// deck read and sent (with the program's listing back), a deck data set
// written by the host, configuration statements built from the UPKO and
// migrated into it. Texts travel as "TXTI" records in local form (a 32-byte
// head, then the lines) allocated with op_allocMem; a text handed out
// belongs to the receiver, who frees it with op_freeMem. Every host call
// goes with the immediate error display off; after a successful call the
// host's messages are shown when its return code is 4, or 0 with messages.
#pragma once

#include <cstdint>

#include "hi/rhchpid.h"

// The "TXTI" head: the flags, of which the third says the lines are binary,
// the line width and the line count; the lines follow the head.
constexpr uint32_t RH_TXTI_HEAD = 32;
constexpr uint32_t RH_TXTI_BINARY = 10;
constexpr uint32_t RH_TXTI_WIDTH = 12;
constexpr uint32_t RH_TXTI_LINES = 16;
// Sizes of the request records (RH_VBI_SIZE in hi/rhchpid.h).
constexpr uint32_t RH_OCI_SIZE = 640;
constexpr uint32_t RH_MGI_SIZE = 240;

// The kinds of statements that are built or migrated.
constexpr uint32_t RH_IOSTMT_KIND_0 = 0;
constexpr uint32_t RH_IOSTMT_KIND_1 = 1;
constexpr uint32_t RH_IOSTMT_KIND_2 = 2;

// A copy of the text record of `available` bytes at `record`: its head and
// its lines, its length stating just these; null (traced) for a record that
// does not hold its head and lines.
uint8_t* rh_copyTXTI(const uint8_t* record, uint64_t available);

// The processor's input deck, or null. The reply stays with the
// channel-path family until rhCPI_release, which must come first; a reply
// without a whole deck is RH_RC_BAD_HOST_DATA and is not kept.
uint32_t rhCPI_getRUSK(const char* procId, uint8_t** text);
// Sends a deck; *output gets the listing, also with a failing code. A
// listing that is no whole text gives none, and RH_RC_BAD_HOST_DATA unless
// the deck failed.
uint32_t rhCPI_putRUSK(const char* procId, const uint8_t* input, uint8_t** output);
// Has the host write a deck data set; the listing when asked for.
uint32_t rhOCI_createRUSK(const char* procId, const char* dataSetName, const char* title, int32_t optionA,
                          int32_t standAlone, int32_t returnText, uint8_t** text);
uint32_t rhVBI_createIO_statements(const char* name, const char* dataSetName, int32_t optionA, int32_t optionB,
                                   int32_t returnText, uint32_t kind, uint8_t** text);
// Sends the statements of a data set, and the input text when one is
// given, for migration into the UPKO; *output gets the last listing that
// holds lines. A reply record not whole gives no listing, and
// RH_RC_BAD_HOST_DATA unless the migration failed.
uint32_t rhMGI_migrateIO_statements(const char* dataSetName, const char* name, const char* oneCharacter,
                                    const char* secondName, const char* thirdName, int32_t optionA, int32_t optionB,
                                    uint32_t kind, const uint8_t* input, uint8_t** output);
// The migration's request buffer in *buffer (op_allocMem); its parameter
// bytes.
uint32_t rhMGI_fill_inputArea(uint8_t** buffer, const char* dataSetName, const char* name, const char* oneCharacter,
                              const char* secondName, const char* thirdName, int32_t optionA, int32_t optionB,
                              uint32_t kind, const uint8_t* input);
// The text record after the reply's first record into *text, when the
// reply has data and a return code below 5; else *text is left alone.
// Returns 0, or RH_RC_BAD_HOST_DATA (traced, *text left alone) for a text
// that does not hold its lines.
int32_t rh_takeTXTI(const uint8_t* reply, uint8_t** text);
