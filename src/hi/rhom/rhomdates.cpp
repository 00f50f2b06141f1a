// The fields whose conversion depends on the host's support level: the
// volume serial of "DVI ", the multi-user fields of "IOI ", and the
// extended dates that are filled in on the way to the workstation.
#include <cstring>

#include "hi/rhver.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "rhomrec.h"

namespace {

constexpr uint32_t SHORT_DATE_LEN = 8;
constexpr uint32_t EXTENDED_DATE_LEN = 10;
constexpr int32_t FEATURE_EXTENDED_DATES = 1;
constexpr int32_t FEATURE_UPKO_DESCRIPTIONS = 9;

bool emptyDate(const uint8_t* date)
{
    return date[0] == ' ' || date[0] == 0;
}

bool before2000()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    return now.wYear < 2000;
}

// Fills the extended date at `extended` from the short date at `shortDate`
// when the host left it empty; the two may overlap.
void expandDate(HOMConv& c, uint32_t shortDate, uint32_t extended)
{
    // Only the workstation fills them; the host keeps what it was sent.
    if (!c.toLocal() || c.serving() || !c.fits(shortDate, SHORT_DATE_LEN) || !c.fits(extended, EXTENDED_DATE_LEN))
        return;
    uint8_t* record = c.record();
    uint8_t date[EXTENDED_DATE_LEN];
    std::memcpy(date, record + extended, EXTENDED_DATE_LEN);
    const bool hostFillsDates = rhomSupports(FEATURE_EXTENDED_DATES) != 0;
    if (!hostFillsDates)
        date[0] = 0;
    if (emptyDate(date) && !emptyDate(record + shortDate)) {
        static bool noticeShown = false;
        if (hostFillsDates && getInHouse() && !noticeShown) {
            noticeShown = true;
            util_showBlurb(nullptr,
                           "IN-HOUSE WARNING: HOM driver is NOT filling in XDATES but it is an advanced enough "
                           "driver that it SHOULD be.\n\n(This warning disappears after 5 seconds or on OK.)",
                           5);
        }
        const bool twentiethCentury = before2000();
        if (!twentiethCentury && getInHouse())
            util_appMessageBox("IN-HOUSE WARNING: Attempt intercepted to fake up an extended date from a 2-digit "
                               "year date by prepending 19 to it, despite the fact that it is the 21st century.",
                               MB_ICONEXCLAMATION);
        std::memmove(date + 2, record + shortDate, SHORT_DATE_LEN);
        std::memcpy(date, twentiethCentury ? "19" : "  ", 2);
    }
    std::memcpy(record + extended, date, EXTENDED_DATE_LEN);
}

} // namespace

void rhomConvDVI(HOMConv& c)
{
    constexpr uint32_t VOLSER = 98;
    constexpr uint32_t VOLSER_LEN = 6;
    if (c.toLocal() || c.serving() || rhHostEnhancedForVOLSERs()) {
        c.text(VOLSER, VOLSER_LEN);
        return;
    }
    // A host that does not keep volume serials gets none.
    if (c.fits(VOLSER, VOLSER_LEN))
        std::memset(c.record() + VOLSER, 0, VOLSER_LEN);
}

void rhomConvIOI(HOMConv& c)
{
    // The host's side knows both fields.
    if (c.serving() || rhom_isMUAAware())
        c.text(448, 1);
    if (c.serving() || rhomSupports(FEATURE_UPKO_DESCRIPTIONS))
        c.text(464, 128);
    expandDate(c, 12, 10);
    expandDate(c, 20, 420);
}

void rhomConvICI(HOMConv& c)
{
    expandDate(c, 28, 48);
}
void rhomConvEDI(HOMConv& c)
{
    expandDate(c, 28, 68);
}
void rhomConvDSI(HOMConv& c)
{
    expandDate(c, 68, 80);
}
void rhomConvISI(HOMConv& c)
{
    expandDate(c, 164, 224);
}
