/*
 * Turns a system error code into a line of text, from a table or, failing that, from the message
 * catalogue. The result lies in one static buffer that the next call overwrites, so a caller who
 * keeps it must copy it first.
 */
#include "objs/syserr.h"

#include <iterator>

#include <plat/text.h>

#include "objs/msgcat.h"

namespace {

// The text under this number is used as a format for the code.
constexpr int32_t MSG_NO_TRANSLATION = 4702;
// Limit for a table text. The 16 bytes added to it in the buffer hold the longest code (11
// characters with its sign), the colon, the blank and the NUL.
constexpr int SYSERR_TEXT_SIZE = 80;

struct SystemError {
    int32_t code;
    const char* text;
};

// The file messages of the program and the library name these codes in
// their own words; any other code
// gets the catalogue's "no translation" text.
constexpr SystemError kSystemErrors[] = {
    {1, "Invalid function"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "Access denied"},
    {6, "Invalid handle"},
    {7, "Arena trashed"},
    {8, "Not enough memory"},
    {9, "Invalid block"},
    {10, "Bad environment"},
    {11, "Bad format"},
    {12, "Invalid access"},
    {13, "Invalid data"},
    {15, "Invalid drive"},
    {16, "Current directory"},
    {17, "Not same device"},
    {18, "No more files"},
    {19, "Write protect error"},
    {20, "Bad unit"},
    {21, "Not ready"},
    {22, "Bad command"},
    {23, "CRC error"},
    {24, "Bad length"},
    {25, "Seek error"},
    {26, "Not MS-DOS disk"},
    {27, "Sector not found"},
    {28, "Out of paper"},
    {29, "Write fault"},
    {30, "Read fault"},
    {31, "General failure"},
    {32, "Sharing violation"},
    {33, "Lock violation"},
    {34, "Wrong disk"},
    {35, "File control block unavailable"},
    {36, "Sharing buffer exceeded"},
    {50, "Not supported"},
    {51, "Remote not listed"},
    {52, "Duplicate name"},
    {53, "Bad netpath"},
    {54, "Network busy"},
    {55, "Device does not exist"},
    {56, "Too many commands"},
    {57, "Adaptor hardware error"},
    {58, "Bad network response"},
    {59, "Unexpected network error"},
    {60, "Bad remote adaptor"},
    {61, "Print queue full"},
    {62, "No spool space"},
    {63, "Print canceled"},
    {64, "Netname deleted"},
    {65, "Network access denied"},
    {66, "Bad device type"},
    {67, "Bad network name"},
    {68, "Too many names"},
    {69, "Too many sessions"},
    {70, "Sharing paused"},
    {71, "Request not accepted"},
    {72, "Redirection paused"},
    {80, "File exists"},
    {81, "Duplicate file control block"},
    {82, "Cannot make"},
    {83, "Interrupt 24 failure"},
    {84, "Out of structures"},
    {85, "Already assigned"},
    {86, "Invalid password"},
    {87, "Invalid parameter"},
    {88, "Net write fault"},
};
// Pins the number of entries, so adding or removing one means changing this figure too.
static_assert(std::size(kSystemErrors) == 67);

} // namespace

LPCSTR objs_systemErrorText(int32_t code)
{
    // The code, a colon and a blank in front of the longest text.
    static char text[SYSERR_TEXT_SIZE + 16];
    // The codes have gaps, such as 14 and 37 to 49, so each entry's code is compared and the table
    // cannot be indexed by it.
    for (const SystemError& e : kSystemErrors) {
        if (e.code == code) {
            // Code 2 gives "2: File not found".
            wsprintf(text, "%ld: %s", code, e.text);
            return text;
        }
    }
    // The catalogue text must have one integer conversion at most. If it cannot be loaded,
    // RingString's own "text missing" line comes through unchanged, as it holds no percent sign.
    wsprintf(text, RingString(MSG_NO_TRANSLATION), code);
    return text;
}
