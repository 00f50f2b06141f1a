// The PDF of a print job: every spooled page's records drawn again as
// vectors on a page of the paper's size, the readable picture of the job
// (the page PNG is the exact one). It is drawn by cairo in a module of its
// own (src/pdf), loaded when a job's first page is drawn: the programs that
// never print load neither cairo nor the libraries it brings.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dc.h"
#include "plat/print.h"

namespace plat {

// What a page's records do not hold themselves, kept as they are drawn: the
// source pixels of every blit and the clip region where it is more than
// one rectangle.
struct PageExtras {
    std::map<const PlatDrawRecord*, Surface> images;
    std::map<const PlatDrawRecord*, Region> clips;
};

// Where the device pixels of a printer DC lie on its paper, in points.
struct PdfPaper {
    double width = 0;
    double height = 0;
    double offsetX = 0; // of the printable area
    double offsetY = 0;
    double scaleX = 0; // points per device pixel
    double scaleY = 0;
};
PdfPaper pdf_paper(const PlatPrinter& printer, bool landscape);

// A document the module writes: its pages go to a file beside its place as
// each is drawn, so that a job's memory does not grow with its pages.
class PdfDocument {
public:
    virtual ~PdfDocument() = default;
    // Draws one page of records; false with the last error set.
    virtual bool addPage(const std::vector<const PlatDrawRecord*>& records, const PageExtras& extras) = 0;
    // Ends the document, which takes its name; false with the last error
    // set. Destroyed unended, it leaves no file.
    virtual bool finish(const std::string& hostPath) = 0;
};

// The module's entry by that name: the document begun for hostPath (the
// caller owns it), or null with the last error set.
constexpr const char kPdfModule[] = "kwbpdf";
constexpr const char kPdfEntry[] = "kwbpdf_open";
using PdfOpenEntry = PdfDocument* (*)(const PdfPaper* paper, const std::string* title, const std::string* hostPath);

// The PDF of one job, begun at its first page; it takes its name when the
// document ends.
class PdfJob {
public:
    PdfJob(const PdfPaper& paper, std::string title, std::string hostPath);
    ~PdfJob();
    PdfJob(const PdfJob&) = delete;
    PdfJob& operator=(const PdfJob&) = delete;

    // Draws one page of records; false with the last error set.
    bool addPage(const std::vector<const PlatDrawRecord*>& records, const PageExtras& extras);
    // Ends the document of the pages added so far under its name (nothing
    // without pages); false with the last error set.
    bool finish();

private:
    PdfPaper paper_;
    std::string title_;
    std::string hostPath_;
    std::unique_ptr<PdfDocument> document_; // from the first page on
};

} // namespace plat
