// The platform's print spool as a printed report sees it: per job the
// document name, whether it completed or was aborted, and its pages; per
// page the texts, lines, rectangles and ellipses in report coordinates (the twips the
// report code gave, y growing downwards again).
#pragma once

#include <string>
#include <vector>

namespace kwbtest {

struct SpoolText {
    int x = 0;
    int y = 0;
    unsigned align = 0; // the DC's text alignment (TA_*)
    std::string face;
    int height = 0; // the text's box, in report units
    int weight = 0;
    std::string text;
    int cell = 0; // the font's cell height, in device units
};

struct SpoolLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int penStyle = 0;
    int penWidth = 0; // device pixels
};

struct SpoolRectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int penStyle = 0;
    int penWidth = 0;
};

struct SpoolEllipse {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    unsigned brush = 0; // RGB as the record writes it
    bool hollow = false;
};

struct SpoolPage {
    std::vector<SpoolText> texts;
    std::vector<SpoolLine> lines;
    std::vector<SpoolRectangle> rectangles;
    std::vector<SpoolEllipse> ellipses;

    // The texts in drawing order, joined by "|".
    std::string textLine() const;
    // The first text that equals `text`; null without one.
    const SpoolText* find(const std::string& text) const;
};

struct SpoolJob {
    std::string folder; // empty when there was no job
    std::string documentName;
    std::string status; // "printing", "done" or "aborted"
    int pages = 0;      // as the manifest counts them
    std::vector<SpoolPage> pageViews;

    bool complete() const { return status == "done"; }
    bool aborted() const { return status == "aborted"; }
};

// The job folders under the platform root's spool, oldest first.
std::vector<std::string> spoolJobFolders(const std::string& root);
// One job folder read back; a missing manifest or page file reads empty.
// Without its pages only the manifest is read: a long job's pages read back
// take more memory than printing them did.
SpoolJob spoolReadJob(const std::string& folder, bool withPages = true);
// The last job under the root (an empty job without one).
SpoolJob spoolLastJob(const std::string& root, bool withPages = true);

} // namespace kwbtest
