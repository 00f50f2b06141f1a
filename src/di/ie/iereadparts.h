// A file's chunks cut into parts of its lines that threads read at once
// (iereadparts.cpp).
#pragma once

#include <cstddef>
#include <vector>

#include "iereadlines.h"

struct ieFileParts {
    // The file's first line alone, which heads the parts after the first.
    ieFilePart firstLine;
    // In order: the first from the file's start, the last to its end.
    std::vector<ieFilePart> parts;
};

// The file's lines in parts of about `bytes` bytes each. A part after the
// first begins with the bytes of the file's first line up to and with the
// delimiter (a byte-order mark aside): a line of the same table, read from
// the header that line gives. Where a part would begin otherwise (another
// table's run), the part before holds the rest of the file. A file that
// did not come whole, whose read failed or that is smaller is one part.
ieFileParts ieCutIntoParts(const ieFileChunks& chunks, size_t bytes, char delimiter);
