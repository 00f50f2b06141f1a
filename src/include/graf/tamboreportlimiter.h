// Whether a serial link belongs in a fibre link report of the scope: asked
// about the object a section meets the link at, it walks the whole link and
// decides on all of its objects (Visible: none hidden on the diagram;
// Selected: any selected; Limited: every limited kind matched, crossbar
// switches never restricting). Shared by the printed and the structured
// fibre link report.
#pragma once

#include <cstdint>

#include "graf/reportgenerator.h"

struct FiberLinkStart;

class TamboReportLimiter : public ReportLimiter {
public:
    explicit TamboReportLimiter(ReportOptions* options);

    // A channel path, director link or port, control-unit interface or
    // converter; an object that starts no link is accepted.
    bool accepts(const void* object) override;

private:
    void markObject(const tagHEADER* object);
    bool walkDownwards(const tagHEADER* start);
    bool walkUpwards(const tagHEADER* end);
    // Marks every object of the link, then decides.
    bool walkLink(const FiberLinkStart& start);
    bool decide() const;

    // Hidden states, the selected mark or the matched kinds of the link
    // being asked about.
    int32_t linkState_ = 0;
};
