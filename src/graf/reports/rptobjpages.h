// The pages of a report of one object a page: for each object of the list
// that the limiter accepts, a new page, the report's contents lines before
// the first, then the object's diagram page and its text page as the
// report selection's two bits ask; the diagram view saved and put back.
// And the top of a text page, and the text alignment a text page prints
// with, the caller's put back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/gdi.h>

#include "graf/crop.h"
#include "graf/reportgenerator.h"
#include "graf/rptdriver.h"
#include "graf/rptmain.h"

// From the top margin: a bold page reference for the object, its object-bar
// text with its serial number in the title font, its serial-number line
// when it has one, the further lines given, a blank line and its user
// fields; y below them. False when a page could not be started.
bool rpt_printObjectHeading(HDC dc, tagHEADER* object, const std::vector<std::string>& lines, int32_t& y);

class RptAlignmentScope {
public:
    RptAlignmentScope(HDC dc, UINT alignment) : dc_(dc), old_(GetTextAlign(dc)) { SetTextAlign(dc, alignment); }
    ~RptAlignmentScope() { SetTextAlign(dc_, old_); }
    RptAlignmentScope(const RptAlignmentScope&) = delete;
    RptAlignmentScope& operator=(const RptAlignmentScope&) = delete;

private:
    HDC dc_;
    UINT old_;
};

// False when a page could not be started or a page failed.
template <class Record>
bool rpt_printObjectPages(HDC dc, const std::vector<Record*>& objects, ReportLimiter& limiter, const char* title,
                          uint32_t diagramBit, uint32_t textBit, bool (*drawDiagram)(HDC, Record*),
                          bool (*printText)(HDC, Record*))
{
    const uint32_t reports = rpt_settings().reports;
    SavedView view;
    crop_saveView(&view);
    bool printed = true;
    bool first = true;
    for (size_t i = 0; i < objects.size() && printed; ++i) {
        Record* object = objects[i];
        if (!limiter.accepts(object))
            continue;
        printed = rpt_newPage(dc);
        if (printed && first) {
            rpt_addContentsEntry(title, 0);
            rpt_addContentsEntry(nullptr, 0);
            first = false;
        }
        if (printed && (reports & diagramBit))
            printed = drawDiagram(dc, object) && (!(reports & textBit) || rpt_newPage(dc));
        if (printed && (reports & textBit))
            printed = printText(dc, object);
    }
    crop_restoreView(&view);
    return printed;
}
