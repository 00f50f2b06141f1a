// The save header: the first record of every configuration file. It says
// which release saved the file, keeps the history of the releases that ever
// saved it, carries the needs-refreshing flags for the host layers and the
// poison marks through which a newer release tells an older one what the
// file holds that it does not know.
//
// In memory the header is kept as its file image (little-endian, read and
// written at the offsets below), in two copies while a configuration is
// open: the working header, which the next save writes, and the header as it
// was read, which answers for the file as found.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Layout of the image.
constexpr uint32_t SAVEHDR_SIZE = 19980; // at least; a longer header is kept whole
constexpr uint32_t SAVEHDR_OFF_LENGTH = 0;
constexpr uint32_t SAVEHDR_OFF_SEQUENCE = 4;
constexpr uint32_t SAVEHDR_OFF_TYPE = 8; // u16, then u16 0
constexpr uint32_t SAVEHDR_OFF_VERSION = 12;
constexpr uint32_t SAVEHDR_OFF_SIZEHINT = 16;
constexpr uint32_t SAVEHDR_OFF_CREATOR = 20;
constexpr uint32_t SAVEHDR_CREATOR_SIZE = 13;
constexpr uint32_t SAVEHDR_OFF_OLDLIST = 40; // 50 versions of headers older than version 80
constexpr uint32_t SAVEHDR_OFF_OLDCOUNT = 240;
constexpr uint32_t SAVEHDR_OFF_MINOR = 244;
constexpr uint32_t SAVEHDR_OFF_MODE = 248;
constexpr uint32_t SAVEHDR_OFF_HISTCOUNT = 252;
constexpr uint32_t SAVEHDR_OFF_HISTORY = 256; // 250 entries of version, minor, mode
constexpr uint32_t SAVEHDR_OFF_FLAGS = 3256;  // u16 needs-refreshing flags
constexpr uint32_t SAVEHDR_OFF_HOMVERSION = 3260;
constexpr uint32_t SAVEHDR_OFF_GENPOISON = 3272;
constexpr uint32_t SAVEHDR_OFF_OLDTEXT = 3276; // 256 bytes for older releases
constexpr uint32_t SAVEHDR_OLDTEXT_SIZE = 256;
constexpr uint32_t SAVEHDR_OFF_POISON1 = 3532;
constexpr uint32_t SAVEHDR_OFF_POISON2 = 3548;
constexpr uint32_t SAVEHDR_OFF_POISONTEXTS = 3564; // text of poison n at 3564 + 128 n
constexpr uint32_t SAVEHDR_OFF_POISON3 = 19948;
constexpr uint32_t SAVEHDR_OFF_POISON4 = 19964;

constexpr uint16_t SAVEHDR_TYPE = 11;
constexpr uint16_t SAVEHDR_TYPE_16BIT = 1; // written by the 16-bit release
constexpr int32_t SAVEHDR_HISTORY_SLOTS = 250;
constexpr int32_t SAVEHDR_OLDLIST_SLOTS = 50;
constexpr int32_t SAVEHDR_FIRST_HISTORY_VERSION = 80; // older headers keep the old list
constexpr uint32_t SAVEHDR_HISTORY_ENTRY = 12;

constexpr int32_t POISON_COUNT = 128;
constexpr uint32_t POISON_TEXT_SIZE = 128;
constexpr uint32_t POISON_ARRAY_SIZE = 16;
inline constexpr uint32_t poisonArrayOffsets[4] = {SAVEHDR_OFF_POISON1, SAVEHDR_OFF_POISON2, SAVEHDR_OFF_POISON3,
                                                   SAVEHDR_OFF_POISON4};
// Poison numbers the reader itself asks about.
constexpr int32_t POISON_EXTENDED_IQD = 23;

// Needs-refreshing flags at SAVEHDR_OFF_FLAGS.
enum : uint16_t {
    SAVEHDR_VOLSER_SAFE = 0x1,
    SAVEHDR_ECLS_NEED_UPDATING = 0x2,
    SAVEHDR_DIRCFGS_NEED_REFRESHING = 0x4,
    SAVEHDR_OCCUPIED_NEEDS_REFRESHING = 0x8,
    SAVEHDR_CAIS_NEED_REFRESHING = 0x10,
    SAVEHDR_DCM_NEEDS_REFRESHING = 0x20,
    SAVEHDR_IQD_NEEDS_REFRESHING = 0x40,
    SAVEHDR_FCTC_NEEDS_REFRESHING = 0x80,
    SAVEHDR_CASCADING_NEEDS_REFRESHING = 0x100,
    SAVEHDR_PCHID_AND_SPANNED_NEEDS_REFRESHING = 0x200,
    SAVEHDR_OSDPRIO_NEEDS_REFRESHING = 0x400,
};

// The working header.

// Creates the header of a new configuration: 19980 bytes, stamped with this
// release. A working header that exists already is an internal failure.
uint8_t* savehdr_initNew();
// Builds the working header from a header just read (its length word says how
// many bytes it has, at least SAVEHDR_SIZE) and keeps an unchanged copy of it.
uint8_t* savehdr_initFromFile(const uint8_t* readHeader);
// Null while there is none.
uint8_t* savehdr_get();
// The header as it was read; null for a new configuration.
const uint8_t* savehdr_getAsRead();
// Frees both headers; ending one when none exists is an internal failure.
void savehdr_term();

// Each sets (TRUE) or clears its flag in the working header only.
void savehdr_setVOLSERSafe(BOOL on);
void savehdr_setECLsNeedUpdating(BOOL on);
void savehdr_setDircfgsNeedRefreshing(BOOL on);
void savehdr_setOccupiedNeedsRefreshing(BOOL on);
void savehdr_setCAIsNeedRefreshing(BOOL on);
void savehdr_setDCMNeedsRefreshing(BOOL on);
void savehdr_setIQDNeedsRefreshing(BOOL on);
void savehdr_setFCTCNeedsRefreshing(BOOL on);
void savehdr_setCascadingNeedsRefreshing(BOOL on);
void savehdr_setPCHID_And_SPANNED_NeedsRefreshing(BOOL on);
void savehdr_setOSDPRIO_NeedsRefreshing(BOOL on);
// Copies every needs-refreshing flag of a header into its process flag.
void savehdr_applyRefreshFlags(const uint8_t* header);

// Marks poison n (0 to 127) in the working header by its kind in this
// release's table and copies its text into text slot n.
void savehdr_setPoison(int32_t n);
// Clears the four poison bit arrays; the texts stay.
void savehdr_clearPoisons(uint8_t* header);
// The header as read carries poison n of any kind. Asking without a read
// copy (a new configuration) is an internal failure.
BOOL savehdr_isPoisoned(int32_t n);

// Reading any header image.

struct SaveHdrRelease {
    int32_t version;
    int32_t minor;
    int32_t mode;
};
// The history count as a usable number: a negative count is 0.
int32_t savehdr_historyCount(const uint8_t* header);
// History slot i (0 to 249).
SaveHdrRelease savehdr_historyEntry(const uint8_t* header, int32_t i);
// The creator id, cut at its 13 bytes; out holds at least SAVEHDR_CREATOR_SIZE.
LPSTR savehdr_creator(const uint8_t* header, LPSTR out);

// Poison marks.

// Kind 1 must not open, 2 read-only only, 3 updating may harm, 4 only tell
// the user; 0 not poisoned.
int32_t poison_getKind(const uint8_t* header, int32_t n);
// Bit n of poison bit array a (0 to 3 for arrays 1 to 4).
BOOL poison_hasBit(const uint8_t* header, uint32_t a, int32_t n);
// Sets bit n in the arrays of a kind (1 to 4) in a header.
void poison_mark(uint8_t* header, int32_t n, int32_t kind);
// Word `word` (0 to 7) of the four bit arrays together, without the
// poisons this release knows: bit 0x8000 >> k stands for poison 16 word + k,
// set when any array marks it, whether or not its bits make a kind.
uint16_t poison_foreignMarks(const uint8_t* header, uint32_t word);
// This release knows poison n: its table has a text for it.
BOOL poison_isKnown(int32_t n);
// That text; null for an unknown poison.
LPCSTR poison_getText(int32_t n);
// The text slot n of a header: at most 127 characters, whether or not the
// slot holds its NUL. out holds at least POISON_TEXT_SIZE.
LPSTR poison_slotText(const uint8_t* header, int32_t n, LPSTR out);
