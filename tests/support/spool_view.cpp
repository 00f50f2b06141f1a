/*
 * Reads the text files of a print spool back into job and page structures that tests can query. A
 * job's manifest gives its title, status and page count, and that count drives the reading of the
 * numbered page files. Each page line is split into an operation and its key=value fields, then
 * stored as a text, line, rectangle or ellipse with its vertical coordinates negated. Absent files
 * and fields read as empty or zero instead of raising an error.
 */
#include "support/spool_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace kwbtest {

namespace {

std::string wholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A quoted value from `at` (on the opening quote), escapes undone; `at`
// ends after the closing quote.
std::string unquote(const std::string& line, size_t& at)
{
    std::string out;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        // A backslash at the very end of the line has nothing to escape and is kept as it is.
        if (line[at] != '\\' || at + 1 >= line.size()) {
            out += line[at];
            continue;
        }
        ++at;
        // Two hex digits follow an x, so \x41 gives "A"; any other escaped character stands for
        // itself, which covers quotes and backslashes.
        if (line[at] == 'x' && at + 2 < line.size()) {
            out += static_cast<char>(std::strtol(line.substr(at + 1, 2).c_str(), nullptr, 16));
            at += 2;
        } else {
            out += line[at];
        }
    }
    // Without a closing quote this moves past the end of the line; the loop in fieldsOf tests for
    // that before it reads on.
    ++at;
    return out;
}

// "op key=value key="quoted" ..." as the op and its fields.
std::map<std::string, std::string> fieldsOf(const std::string& line, std::string& op)
{
    std::map<std::string, std::string> fields;
    // A line without a blank is all operation: `at` is npos, the substr takes everything and the
    // loop is skipped.
    size_t at = line.find(' ');
    op = line.substr(0, at);
    while (at != std::string::npos && at < line.size()) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos)
            break;
        const size_t equals = line.find('=', at);
        if (equals == std::string::npos)
            break;
        const std::string key = line.substr(at, equals - at);
        at = equals + 1;
        if (at < line.size() && line[at] == '"') {
            fields[key] = unquote(line, at);
        } else {
            const size_t end = line.find(' ', at);
            fields[key] = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end;
        }
    }
    return fields;
}

// Flattens points into one list: "10,-20;30,-40" gives 10, -20, 30, -40, so x values sit at even
// indexes and y values at odd ones.
std::vector<int> numbers(const std::string& text)
{
    std::vector<int> out;
    std::string token;
    std::istringstream in(text);
    while (std::getline(in, token, ';')) {
        std::istringstream pair(token);
        std::string part;
        while (std::getline(pair, part, ','))
            out.push_back(std::atoi(part.c_str()));
    }
    return out;
}

// A missing field and one that does not start with a number both give 0.
int number(const std::map<std::string, std::string>& fields, const char* key)
{
    const auto found = fields.find(key);
    return found == fields.end() ? 0 : std::atoi(found->second.c_str());
}

std::string text(const std::map<std::string, std::string>& fields, const char* key)
{
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

// Adds the record to the list of its kind. A record of another kind, or one with too few
// coordinates, is dropped silently, so the size checks here also guard the indexing below.
void addRecord(SpoolPage& page, const std::string& line)
{
    std::string op;
    const auto fields = fieldsOf(line, op);
    const std::vector<int> points = numbers(text(fields, "logpoints"));
    const std::vector<int> rect = numbers(text(fields, "logrect"));
    const int style = number(fields, "pen");
    const int width = number(fields, "penwidth");
    if (op == "text" && points.size() >= 2 && rect.size() == 4) {
        page.texts.push_back(SpoolText{points[0], -points[1], static_cast<unsigned>(number(fields, "align")),
                                       text(fields, "face"), std::abs(rect[3] - rect[1]), number(fields, "weight"),
                                       text(fields, "text"), number(fields, "cell")});
    } else if ((op == "line" || op == "polyline") && points.size() >= 4) {
        // Neighbouring points share an end, so n points give n - 1 lines: 0,0;100,0;100,-50
        // becomes (0,0)-(100,0) and (100,0)-(100,50).
        for (size_t i = 0; i + 3 < points.size(); i += 2)
            page.lines.push_back(SpoolLine{points[i], -points[i + 1], points[i + 2], -points[i + 3], style, width});
    } else if (op == "rectangle" && rect.size() == 4) {
        page.rectangles.push_back(SpoolRectangle{rect[0], -rect[1], rect[2], -rect[3], style, width});
    } else if (op == "ellipse" && rect.size() == 4) {
        page.ellipses.push_back(
            SpoolEllipse{rect[0], -rect[1], rect[2], -rect[3],
                         static_cast<unsigned>(std::strtoul(text(fields, "brush").c_str(), nullptr, 16)),
                         number(fields, "nullbrush") != 0});
    }
}

// The key must start the line and be followed directly by "=", so "page" does not match "pages=3".
// The first match wins.
std::string manifestValue(const std::string& manifest, const std::string& key)
{
    std::istringstream in(manifest);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

} // namespace

std::string SpoolPage::textLine() const
{
    std::string out;
    for (const SpoolText& t : texts)
        out += (out.empty() ? "" : "|") + t.text;
    return out;
}

// The pointer refers into `texts` and is valid only while the page lives and that vector is
// unchanged.
const SpoolText* SpoolPage::find(const std::string& wanted) const
{
    for (const SpoolText& t : texts)
        if (t.text == wanted)
            return &t;
    return nullptr;
}

std::vector<std::string> spoolJobFolders(const std::string& root)
{
    std::vector<std::string> found;
    std::error_code error;
    // With the error code given, a missing spool folder yields an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(root + "/spool", error))
        if (entry.path().filename().string().rfind("job-", 0) == 0)
            found.push_back(entry.path().string());
    // Directory order is unspecified, and spoolLastJob takes the last element. The sort compares
    // names as text, so that order is the job order only where the names sort that way.
    std::sort(found.begin(), found.end());
    return found;
}

SpoolJob spoolReadJob(const std::string& folder, bool withPages)
{
    SpoolJob job;
    job.folder = folder;
    const std::string manifest = wholeFile(folder + "/manifest");
    job.documentName = manifestValue(manifest, "title");
    job.status = manifestValue(manifest, "status");
    job.pages = std::atoi(manifestValue(manifest, "pages").c_str());
    // Without pages, `pageViews` stays empty while `pages` still holds the manifest's count.
    for (int n = 1; withPages && n <= job.pages; ++n) {
        char name[32];
        // Page numbers are padded to three digits: page 7 is read from page-007.ops.
        std::snprintf(name, sizeof name, "/page-%03d.ops", n);
        SpoolPage page;
        std::istringstream in(wholeFile(folder + name));
        std::string line;
        while (std::getline(in, line))
            addRecord(page, line);
        job.pageViews.push_back(std::move(page));
    }
    return job;
}

SpoolJob spoolLastJob(const std::string& root, bool withPages)
{
    const std::vector<std::string> folders = spoolJobFolders(root);
    return folders.empty() ? SpoolJob{} : spoolReadJob(folders.back(), withPages);
}

} // namespace kwbtest
