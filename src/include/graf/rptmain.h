// The printed reports' page primitives, on the one printer device context
// of a print job: page geometry, the five report fonts, text and line
// output, the page footer, page breaks, word wrap, the contents list and
// the page references of model objects. Plain functions over one page
// state, ReportPage; one print job at a time, user-interface thread only.
//
// Report code works in twips with y growing downwards from the top-left
// corner of the printable area; the primitives negate y for the device
// context, which runs in the twips mapping mode. The text alignment of the
// device context is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <plat/gdi.h>

#include "objs/objhdr.h"

struct tagPSTR;

inline constexpr int32_t RPT_FONT_COUNT = 5;
// Body text, bold, titles, small text, small bold.
inline constexpr int32_t RPT_FONT_BODY = 0;
inline constexpr int32_t RPT_FONT_BOLD = 1;
inline constexpr int32_t RPT_FONT_TITLE = 2;
inline constexpr int32_t RPT_FONT_SMALL = 3;
inline constexpr int32_t RPT_FONT_SMALL_BOLD = 4;
inline constexpr int32_t RPT_MARGIN = 288;
inline constexpr int32_t RPT_INDENT = 576;
inline constexpr int32_t RPT_USER_FIELDS = 20;

// Footer flags.
inline constexpr int32_t RPT_FOOTER_ROMAN = 1;
inline constexpr int32_t RPT_FOOTER_NO_NUMBER = 2;
inline constexpr int32_t RPT_FOOTER_NUMBER_ONLY = 4;

// The page state of the running print job, in twips.
struct ReportPage {
    int32_t pageWidth = 0;  // right edge of the printable area
    int32_t pageHeight = 0; // bottom edge
    int32_t leftMargin = RPT_MARGIN;
    int32_t rightMargin = RPT_MARGIN;
    int32_t topMargin = RPT_MARGIN;
    int32_t bottomMargin = RPT_MARGIN;
    int32_t footerX = 0;    // right end of the footer
    int32_t footerY = 0;    // the footer's texts stand on it
    int32_t textBottom = 0; // no body line starts at or below it
    int32_t indent = RPT_INDENT;
    HFONT fonts[RPT_FONT_COUNT] = {};
    int32_t lineHeight[RPT_FONT_COUNT] = {};
    int32_t descent[2] = {};
    int32_t boldRaise = 0; // lifts font 1 onto the baseline of font 0
    int32_t avgCharWidth = 0;
    uint32_t pageNumber = 1;
    bool firstPagePending = false; // the next rpt_newPage ends no page
    std::string dateTime;
    std::vector<std::string> contents;
    // The text rpt_wrapWords prints; reports compose their lines in it.
    std::string scratch;
    // Every object's page references ("3,B5,7"), kept by the job rather
    // than in the record, whose image stays as it is saved.
    std::unordered_map<const tagHEADER*, std::string> pageRefs;
};
ReportPage& rpt_page();

// pageWidth and pageHeight (with footerX and footerY) from the printer's
// printable millimetres, 57.6 twips each; the twips mapping mode and the
// hollow brush. At the start of the job and of every page.
void rpt_setPageGeometry(HDC dc);
// The five report fonts with descent, boldRaise and avgCharWidth measured;
// and their end.
void rpt_createFonts(HDC dc);
void rpt_deleteFonts();
// Character height plus external leading of one report font.
int32_t rpt_lineHeight(HDC dc, int32_t font);
// The date stamp and the local time now, as the footer shows them.
void rpt_takeDateTime();

// The text at (x, y) in the font (font 1 lifted by boldRaise); its width.
int32_t rpt_textOut(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font);
// The same with tab stops; the width (low 16 bits of the tabbed extent).
int32_t rpt_tabbedTextOut(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font, int32_t tabCount,
                          const INT* tabStops, int32_t tabOrigin);
// The text clipped to the rectangle, both in report coordinates.
void rpt_clippedTextOut(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font, const RECT& rect);
void rpt_moveTo(HDC dc, int32_t x, int32_t y);
void rpt_lineTo(HDC dc, int32_t x, int32_t y);
// Four lines from (left, top) round and back to it.
void rpt_rectangle(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Ends the current page (unless the first is pending) and starts the next;
// false when a page could not be ended or started, or the user cancelled
// (the system's error is shown unless the user cancelled).
bool rpt_newPage(HDC dc);
// The footer of the current page, by the footer flags.
void rpt_pageFooter(HDC dc, int32_t flags);
// The same after selecting the twips mapping mode.
void rpt_twipsFooter(HDC dc, int32_t flags);
// The lower-case roman numeral of n; false and no text from 1000 on.
bool rpt_romanNumeral(uint32_t n, std::string& text);

// Prints the blank-separated words of the scratch text from (x0, y),
// wrapping before a word that would come within reserve + rightMargin of
// `limit` and breaking the page at textBottom; `widest` grows to the widest
// line. The y of the last line, or 0 when a new page could not be started.
int32_t rpt_wrapWords(HDC dc, int32_t x0, int32_t y, int32_t font, int32_t reserve, int32_t limit, int32_t& widest);
int32_t rpt_wrapText(HDC dc, int32_t x0, int32_t y, int32_t font, int32_t reserve);
// widest is set to 0 first.
int32_t rpt_wrapTextMeasured(HDC dc, int32_t x0, int32_t y, int32_t font, int32_t reserve, int32_t limit,
                             int32_t& widest);
// The object's 20 user fields that have a value, each as "title:" and its
// wrapped words, y advancing; false when none has a value, and false with y
// 0 when a new page could not be started.
bool rpt_printUserFields(HDC dc, tagPSTR* const* fields, int32_t x0, int32_t& y);
// How many of the 20 user fields have a value; 0 without fields.
int32_t rpt_countUserFields(tagPSTR* const* fields);
// The cable columns of a cable end that has a defined cable, on the line at
// y: its label right-aligned at xCable, its length at xCable + indent and
// its type at xCable + 1.5 indent, in font 0, with a regular page
// reference for the cable end; the text alignment is put back.
void rpt_printCableColumns(HDC dc, const void* cableEnd, int32_t xCable, int32_t y);
// The cable column of the switch reports' port walks: right of the widest
// route text, a port's "FR9 SD9 " and its routes.
int32_t rpt_switchCableColumn(HDC dc);

void rpt_beginContents();
void rpt_endContents();
// "<4 blanks per level><title> \t <page>", or a single blank without a
// title.
void rpt_addContentsEntry(const char* title, int32_t level);

// Clear every object's page references, at the start and the end of a job.
void rpt_beginPageRefs();
void rpt_endPageRefs();
// Records page pageNumber + offset for the object, "B" before it when bold;
// a page is recorded once, as it was first.
void rpt_addPageRef(const tagHEADER* object, bool bold, int32_t offset);
// The object's page references; empty without any.
const std::string& rpt_getPageRef(const tagHEADER* object);
