// Printing on a job of its own and reading the spooled pages by line: an
// object's bar text as the reports print it, the texts on the line of a
// text, whether a list holds a text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "di/objbar.h"
#include "objs/msgcat.h"
#include "report_job.h"
#include "support/spool_view.h"

namespace kwbtest {

// The pages a call printed on a job of the "A4" printer under the platform
// root; the job's first page, which the job started, left out unless the
// call prints on it.
template <typename Print>
std::vector<SpoolPage> printedPages(const std::string& root, Print print, bool onFirstPage = false)
{
    ReportJob job("A4");
    EXPECT_TRUE(job.start());
    EXPECT_TRUE(print(job.dc()));
    EXPECT_TRUE(job.finish());
    std::vector<SpoolPage> pages = spoolLastJob(root).pageViews;
    if (!onFirstPage && !pages.empty())
        pages.erase(pages.begin());
    return pages;
}

inline std::string barText(const void* object, uint16_t flags)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, flags);
    return text;
}

// The texts of the page on the line of the first text that begins with
// `start`, in drawing order; empty without one.
inline std::vector<std::string> lineOf(const SpoolPage& page, const std::string& start)
{
    std::vector<std::string> line;
    const auto first = std::find_if(page.texts.begin(), page.texts.end(),
                                    [&start](const SpoolText& t) { return t.text.rfind(start, 0) == 0; });
    for (const SpoolText& text : page.texts)
        if (first != page.texts.end() && text.y == first->y)
            line.push_back(text.text);
    return line;
}

inline bool holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace kwbtest
