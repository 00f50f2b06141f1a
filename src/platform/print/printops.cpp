// A page's records as the lines of its op file: every value the record
// resolved, so that the page can be drawn again from the file alone.
#include <cstdio>

#include "printjob.h"

namespace plat {

namespace {

// Turns a drawing record into one line of text made of name=value fields. print_recordLine writes
// the op's name and the resolved device values; print_logicalFields returns a tail that can be
// appended straight to it. The helpers for named fields put the separating space in front of each
// field, so the calls chain without further separators. No state is kept between calls.
const char* const kOpNames[] = {"text",      "fill",    "line", "polyline", "polygon",
                                "rectangle", "ellipse", "arc",  "pixel",    "blit"};

// Formats may use fewer than four values, since printf ignores surplus arguments, but each
// conversion must be %ld. Four 64-bit values of 20 characters, four separators and the terminator
// take 85 bytes of the buffer.
void appendf(std::string& out, const char* format, long a, long b, long c, long d)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    out += buffer;
}

void appendRect(std::string& out, const char* name, const RECT& r)
{
    out += ' ';
    out += name;
    appendf(out, "=%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
}

// A COLORREF holds red in its low byte, so the digits read blue, green, red: pure red is written
// 0000FF.
void appendColor(std::string& out, const char* name, COLORREF c)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %s=%06X", name, static_cast<unsigned>(c & 0xFFFFFF));
    out += buffer;
}

void appendInt(std::string& out, const char* name, long v)
{
    out += ' ';
    out += name;
    appendf(out, "=%ld", v, 0, 0, 0);
}

// Quoted, with the quote, the backslash and control characters escaped.
void appendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    // As unsigned char, bytes from 0x80 up pass through unchanged; as negative chars they would
    // count as control characters.
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20 || ch == 0x7F) {
            // A line feed becomes \x0A, which keeps the record on one line.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", ch);
            out += buffer;
        } else {
            out += static_cast<char>(ch);
        }
    }
    out += '"';
}

// The points (1,2) and (3,4) give "1,2;3,4" after the equals sign; an empty list leaves nothing
// after it.
void appendPoints(std::string& out, const char* name, const std::vector<POINT>& points)
{
    out += ' ';
    out += name;
    out += '=';
    for (size_t i = 0; i < points.size(); ++i)
        appendf(out, i ? ";%ld,%ld" : "%ld,%ld", points[i].x, points[i].y, 0, 0);
}

} // namespace

std::string print_logicalFields(const PlatDrawRecord& r)
{
    std::string out;
    appendRect(out, "logrect", r.rect);
    appendPoints(out, "logpoints", r.points);
    return out;
}

std::string print_recordLine(const PlatDrawRecord& r)
{
    // The op is the index into the name table, so the table's order must follow the op values and
    // a new op needs a name there.
    std::string out = kOpNames[r.op];
    appendRect(out, "box", r.deviceRect);
    appendRect(out, "clip", r.clip);
    appendPoints(out, "points", r.device);
    appendColor(out, "color", r.color);
    appendInt(out, "rop2", r.rop2);
    appendInt(out, "pen", r.pen.style);
    appendInt(out, "penwidth", r.pen.width);
    appendColor(out, "pencolor", r.pen.color);
    appendColor(out, "brush", r.brush.color);
    appendInt(out, "nullbrush", r.brush.null);
    appendColor(out, "textcolor", r.textColor);
    appendColor(out, "bkcolor", r.bkColor);
    appendInt(out, "bkmode", r.bkMode);
    appendInt(out, "align", static_cast<long>(r.textAlign));
    appendInt(out, "cell", r.font.height);
    appendInt(out, "weight", r.font.weight);
    appendInt(out, "escapement", r.font.escapement);
    appendInt(out, "gray", r.gray);
    appendInt(out, "rop", static_cast<long>(r.rop));
    // The face and the text are the only values that can hold spaces, hence the quotes.
    out += " face=";
    appendQuoted(out, r.font.face);
    out += " text=";
    appendQuoted(out, r.text);
    return out;
}

} // namespace plat
