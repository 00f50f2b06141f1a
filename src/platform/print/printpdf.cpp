// A print job's PDF as the platform keeps it: the paper in points, and the
// document drawn by the PDF module, loaded at the first page of the first
// job.
#include "printpdf.h"

#include <utility>

#include "plat/driver.h"
#include "plat/kernel.h"

namespace plat {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

// Loaded once and kept: the documents it makes run its code.
PdfOpenEntry pdfModuleEntry()
{
    static const PdfOpenEntry entry = [] {
        HMODULE module = LoadLibrary(kPdfModule);
        return module ? reinterpret_cast<PdfOpenEntry>(GetProcAddress(module, kPdfEntry)) : nullptr;
    }();
    return entry;
}

} // namespace

PdfPaper pdf_paper(const PlatPrinter& printer, bool landscape)
{
    PdfPaper p{printer.paperWidth * kPointsPerMm,
               printer.paperHeight * kPointsPerMm,
               printer.offsetX * kPointsPerMm,
               printer.offsetY * kPointsPerMm,
               72 / printer.dpiX,
               72 / printer.dpiY};
    if (landscape) {
        std::swap(p.width, p.height);
        std::swap(p.offsetX, p.offsetY);
        std::swap(p.scaleX, p.scaleY);
    }
    return p;
}

PdfJob::PdfJob(const PdfPaper& paper, std::string title, std::string hostPath)
    : paper_(paper), title_(std::move(title)), hostPath_(std::move(hostPath))
{
}

PdfJob::~PdfJob() = default;

bool PdfJob::addPage(const std::vector<const PlatDrawRecord*>& records, const PageExtras& extras)
{
    if (!document_) {
        const PdfOpenEntry open = pdfModuleEntry();
        if (!open) {
            plat_logUser(PlatLogKind::Gdi, std::string("job.pdf: the PDF module ") + kPdfModule + " cannot be loaded");
            SetLastError(ERROR_MOD_NOT_FOUND);
            return false;
        }
        document_.reset(open(&paper_, &title_, &hostPath_));
        if (!document_)
            return false;
    }
    return document_->addPage(records, extras);
}

bool PdfJob::finish()
{
    if (!document_)
        return true;
    const std::unique_ptr<PdfDocument> document = std::move(document_);
    return document->finish(hostPath_);
}

} // namespace plat
