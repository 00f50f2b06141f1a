// The contents list that every report feeds, and the pages each model
// object is printed on.
#include <algorithm>
#include <cstdio>

#include "graf/rptmain.h"

namespace {

// Only a first reservation; a longer contents list simply grows.
constexpr size_t CONTENTS_ROOM = 50;
constexpr int32_t CONTENTS_LEVEL_BLANKS = 4;

// The page number of a reference entry: its number after an optional B.
bool entryPage(const std::string& refs, uint32_t& page)
{
    // Only the last entry is read: "3,B7" gives 7, and a list without a comma is read from its
    // start. False means no digits were found there.
    const size_t comma = refs.rfind(',');
    size_t at = comma == std::string::npos ? 0 : comma + 1;
    if (at < refs.size() && refs[at] == 'B')
        ++at;
    unsigned long value = 0;
    if (std::sscanf(refs.c_str() + at, "%lu", &value) != 1)
        return false;
    page = static_cast<uint32_t>(value);
    return true;
}

} // namespace

void rpt_beginContents()
{
    std::vector<std::string>& contents = rpt_page().contents;
    contents.clear();
    contents.reserve(CONTENTS_ROOM);
}

void rpt_endContents()
{
    // Swapping with an empty temporary gives the memory back, which clear alone would not do.
    std::vector<std::string>().swap(rpt_page().contents);
}

// The line is made of four blanks per level, the title and the current page number after a tab, so
// it must be called while the page it refers to is current. A negative level counts as 0, and a
// null title adds a blank spacer row.
void rpt_addContentsEntry(const char* title, int32_t level)
{
    ReportPage& page = rpt_page();
    if (!title) {
        page.contents.emplace_back(" ");
        return;
    }
    std::string line(static_cast<size_t>(std::max(level, 0)) * CONTENTS_LEVEL_BLANKS, ' ');
    line += title;
    line += " \t ";
    line += std::to_string(page.pageNumber);
    page.contents.push_back(std::move(line));
}

void rpt_beginPageRefs()
{
    rpt_page().pageRefs.clear();
}

void rpt_endPageRefs()
{
    std::unordered_map<const tagHEADER*, std::string>().swap(rpt_page().pageRefs);
}

// The offset may be negative: on page 5, an offset of -1 wraps in unsigned arithmetic to the
// intended 4. From "3,B7", a further call for page 7 changes nothing and one for page 9 gives
// "3,B7,9".
void rpt_addPageRef(const tagHEADER* object, bool bold, int32_t offset)
{
    ReportPage& page = rpt_page();
    const uint32_t recorded = page.pageNumber + static_cast<uint32_t>(offset);
    std::string& refs = page.pageRefs[object];
    uint32_t last = 0;
    // Only the last entry is compared, which is enough as long as pages are recorded in ascending
    // order. Bold is not part of the test, so the first call for a page decides whether it carries
    // the B.
    if (!refs.empty() && entryPage(refs, last) && last == recorded)
        return;
    if (!refs.empty())
        refs += ',';
    if (bold)
        refs += 'B';
    refs += std::to_string(recorded);
}

// Looks up without creating an entry. The reference points into the page state, so copy the text
// if it has to outlive rpt_beginPageRefs or rpt_endPageRefs.
const std::string& rpt_getPageRef(const tagHEADER* object)
{
    static const std::string none;
    const auto& refs = rpt_page().pageRefs;
    const auto found = refs.find(object);
    return found == refs.end() ? none : found->second;
}
