/*
 * Hands ieCutIntoParts lists of chunks built from strings, so no file is read, and compares the
 * parts it returns as text. A part reads "from-to after lines (bytes)", so "1:7-end after 3 (9)"
 * begins at byte 7 of chunk 1, has three lines before it and holds nine bytes.
 */
#include "iereadparts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Where a part lies and what comes before it, as text.
std::string placeOf(const ieFilePart& part)
{
    // A place is written as chunk:offset. The end is known by its chunk number alone, so its
    // offset does not show in the text.
    const auto at = [](ieChunkAt place) {
        return place.chunk == IE_CHUNKS_END.chunk ? std::string("end")
                                                  : std::to_string(place.chunk) + ":" + std::to_string(place.at);
    };
    return at(part.from) + "-" + at(part.to) + " after " + std::to_string(part.before) + " (" +
           std::to_string(part.bytes) + ")";
}

struct CutCase {
    const char* name;
    // The reads' bytes, the file's end after them.
    std::vector<std::string> reads;
    // The part size asked for; a size of 1 asks for a cut as soon as one may be made.
    size_t bytes;
    std::vector<std::string> parts;
    bool whole = true;
    bool failed = false;
};

TEST(FileParts, EachPartBeginsAtALineOfTheFirstLinesTable)
{
    // In the second case the reads hold 20 and 16 bytes, so the cut at 1:7 is byte 27, which
    // leaves 9 of the 36.
    const std::vector<CutCase> cases = {
        {"a file of the part's size is one part", {"CABLE,ID\nCABLE,C1\n"}, 18, {"0:0-end after 0 (18)"}},
        {"parts from the first line feed past each stretch, a line across two reads",
         {"CABLE,ID\nCABLE,C1\nCA", "BLE,C2\nCABLE,C3\n"},
         10,
         {"0:0-1:7 after 0 (27)", "1:7-end after 3 (9)"}},
        {"a line of another table ends the parts",
         {"CABLE,ID\nCABLE,C1\nCABLE,C2\nPROC,ID\nPROC,P1\nCABLE,C3\n"},
         1,
         {"0:0-0:18 after 0 (18)", "0:18-end after 2 (34)"}},
        {"a byte-order mark before the first line's table",
         {"\xEF\xBB\xBF"
          "CABLE,ID\nCABLE,C1\nCABLE,C2\n"},
         1,
         {"0:0-0:21 after 0 (21)", "0:21-end after 2 (9)"}},
        {"no part after the last line feed", {"CABLE,ID\nCABLE,C1\n", ""}, 1, {"0:0-end after 0 (18)"}},
        {"the same table written otherwise ends the parts",
         {"CABLE,ID\nCABLE,C1\n\"CABLE\",C2\nCABLE,C3\n"},
         1,
         {"0:0-end after 0 (38)"}},
        {"a first line without the delimiter", {"CABLE\nCABLE\nCABLE\n"}, 1, {"0:0-end after 0 (18)"}},
        {"a first line without its line feed in the first read",
         {"CABLE,", "ID\nCABLE,C1\nCABLE,C2\n"},
         1,
         {"0:0-end after 0 (27)"}},
        {"a file that did not come whole", {"CABLE,ID\nCABLE,C1\nCABLE,C2\n"}, 1, {"0:0-end after 0 (27)"}, false},
        {"a read that failed", {"CABLE,ID\nCABLE,C1\nCABLE,C2\n"}, 1, {"0:0-end after 0 (27)"}, true, true},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ieFileChunks chunks;
        chunks.opened = true;
        chunks.whole = c.whole;
        chunks.failed = c.failed;
        for (const std::string& read : c.reads) {
            // The chunk points into the case's own string, so the cases must outlive the cut.
            chunks.chunks.push_back({read.data(), static_cast<DWORD>(read.size())});
            chunks.bytes += read.size();
        }
        // An empty chunk closes the list as the file's end; a failed read leaves none.
        if (!c.failed)
            chunks.chunks.push_back({});
        const ieFileParts cut = ieCutIntoParts(chunks, c.bytes, ',');
        std::vector<std::string> parts;
        for (const ieFilePart& part : cut.parts)
            parts.push_back(placeOf(part));
        EXPECT_EQ(parts, c.parts);
        // With one part, firstLine goes unchecked.
        if (cut.parts.size() > 1) {
            EXPECT_EQ(placeOf(cut.firstLine), "0:0-0:" + std::to_string(c.reads[0].find('\n') + 1) + " after 0 (0)");
        }
    }
}

} // namespace
