// The master configuration file as a local ".mcf" file: the export of the
// UPKO's block and the import of the configuration it carries.
#include <cstring>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/dierror.h"
#include "hi/rhcalls.h"
#include "hi/rhmcf.h"
#include "main/cmdids.h"
#include "main/filedlg.h"
#include "main/filmcf.h"
#include "main/mcfblock.h"
#include "mcfio.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/op.h"
#include "objs/util.h"
#include "objs/utilwin.h"
#include "statustext.h"

namespace {

constexpr uint32_t PURPOSE_MCF_COMPRESSED_TARGET = 1214;
constexpr uint32_t PURPOSE_MCF_PLAIN_TARGET = 1215;
// What the import reads of the configuration before choosing its target.
constexpr uint32_t IMPORT_LEAD = 12;
constexpr uint32_t IMPORT_PIECE = 65536;

constexpr char kExported[] = "MCF successfully exported to %s.";
constexpr char kImportCantOpen[] = "can't open file %s";
constexpr char kImportReadError[] = "error reading from file %s";
constexpr char kImportWriteError[] = "error writing to file %s";
constexpr char kImportCloseError[] = "error closing file %s";
constexpr char kNotAnMCF[] = "File %s  does not appear to be an exported MCF\n(does not start with \"MCFI\").";
constexpr char kContains[] = "The exported MCF contains %s configuration";
constexpr char kOpenTarget[] = "Can't import into the currently opened configuration %s,\nplease choose a different "
                               "filename.";
constexpr char kImporting[] = "writing imported configuration file";
constexpr char kImported[] = "Successfully imported %s\nto %s";

void mcffileInform(LPCSTR format, LPCSTR first, LPCSTR second = "")
{
    char text[WSPRINTF_MAX];
    wsprintf(text, format, first, second);
    util_appMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The name of a path without its folder and extension, with `extension`.
std::string mcffileProposal(LPCSTR path, const char* extension)
{
    return std::string(extractPathParts(path, EPP_FNAME)) + extension;
}

// The exported file opened for the import: its size and its block's
// header, checked against that size before a target is asked.
class ExportedFile {
public:
    explicit ExportedFile(const std::string& path) : path_(path), file_(_lopen(path.c_str(), OF_READ)) {}
    ~ExportedFile() { close(); }
    ExportedFile(const ExportedFile&) = delete;
    ExportedFile& operator=(const ExportedFile&) = delete;

    bool open() const { return file_ != HFILE_ERROR; }
    // True when the header is that of an exported MCF; else the user has
    // been told.
    bool readHeader()
    {
        const LONG size = _llseek(file_, 0, FILE_END);
        if (size < 0 || _llseek(file_, 0, FILE_BEGIN) != 0 || !mcfio_readAll(file_, head_, MCFBLOCK_HEADER_SIZE)) {
            filetarget_error(kImportReadError, path_.c_str());
            return false;
        }
        if (std::memcmp(head_, "MCFI", 4) != 0) {
            filetarget_error(kNotAnMCF, path_.c_str());
            return false;
        }
        if (!mcfio_readAll(file_, head_ + MCFBLOCK_HEADER_SIZE, MCFBLOCK_TEXT_HEADER_SIZE) ||
            !mcfblock_read(head_, static_cast<uint64_t>(size), &header_, &fileSize_)) {
            filetarget_error(kImportReadError, path_.c_str());
            return false;
        }
        lead_ = fileSize_ < IMPORT_LEAD ? fileSize_ : IMPORT_LEAD;
        if (!mcfio_readAll(file_, head_ + MCFBLOCK_FILE_OFFSET, lead_)) {
            filetarget_error(kImportReadError, path_.c_str());
            return false;
        }
        return true;
    }
    bool compressed() const
    {
        return lead_ >= 2 && head_[MCFBLOCK_FILE_OFFSET] == 'P' && head_[MCFBLOCK_FILE_OFFSET + 1] == 'K';
    }
    // Copies the configuration into the new file `target`; false after the
    // message naming the file in error.
    bool copyTo(HFILE target, const std::string& targetPath)
    {
        if (_lwrite(target, reinterpret_cast<LPCSTR>(head_ + MCFBLOCK_FILE_OFFSET), lead_) != lead_) {
            filetarget_error(kImportWriteError, targetPath.c_str());
            return false;
        }
        ScopedCursor wait(FILMCF_WAIT_CURSOR);
        StatusText status(kImporting);
        std::vector<uint8_t> piece(IMPORT_PIECE);
        for (uint32_t done = lead_; done < fileSize_;) {
            const uint32_t count = fileSize_ - done < IMPORT_PIECE ? fileSize_ - done : IMPORT_PIECE;
            if (!mcfio_readAll(file_, piece.data(), count)) {
                filetarget_error(kImportReadError, path_.c_str());
                return false;
            }
            if (_lwrite(target, reinterpret_cast<LPCSTR>(piece.data()), count) != count) {
                filetarget_error(kImportWriteError, targetPath.c_str());
                return false;
            }
            done += count;
        }
        return true;
    }
    bool close()
    {
        if (file_ == HFILE_ERROR)
            return true;
        const bool closed = _lclose(file_) == 0;
        file_ = HFILE_ERROR;
        return closed;
    }

private:
    std::string path_;
    HFILE file_;
    uint8_t head_[MCFBLOCK_FILE_OFFSET + IMPORT_LEAD] = {};
    McfBlockHeader header_ = {};
    uint32_t fileSize_ = 0;
    uint32_t lead_ = 0;
};

// The target of the import, asked again while it names the open
// configuration's file; false when cancelled.
bool mcffileChooseTarget(LPCSTR source, bool compressed, char* target)
{
    const uint32_t purpose = compressed ? PURPOSE_MCF_COMPRESSED_TARGET : PURPOSE_MCF_PLAIN_TARGET;
    const std::string proposed = mcffileProposal(source, compressed ? ".kwbz" : ".kwb");
    for (;;) {
        lstrcpyn(target, proposed.c_str(), FILEDLG_NAME_SIZE);
        if (filedlg_chooseFile(target, purpose, 0) != 1)
            return false;
        if (!fMgmt_getFilesOpen() || lstrcmpi(target, fMgmt_getCFGName()) != 0)
            return true;
        filetarget_error(kOpenTarget, target);
    }
}

} // namespace

int32_t filmain_exportMCF()
{
    char path[FILEDLG_NAME_SIZE];
    lstrcpyn(path, mcffileProposal(fMgmt_getCFGName(), ".mcf").c_str(), FILEDLG_NAME_SIZE);
    if (filedlg_chooseFile(path, IDM_MCF_EXPORT, 0) != 1)
        return 0;
    LPCSTR upko = fMgmt_getUPKOName();
    LOCALASSERT(upko[0] != 0);
    // Only a block that an import takes back is written.
    const uint8_t* block = nullptr;
    McfBlockHeader header = {};
    uint32_t fileSize = 0;
    uint8_t* reply = mcfio_download(upko, &block, &header, &fileSize);
    if (reply == nullptr)
        return -1;
    FileTarget target(path);
    bool written =
        target.create() && mcfio_writeFile(target, block, MCFBLOCK_FILE_OFFSET + static_cast<uint64_t>(fileSize));
    op_freeMem(reply);
    if (written && !target.place(path)) {
        filetarget_error(kImportWriteError, path);
        written = false;
    }
    if (!written)
        return -1;
    mcffileInform(kExported, path);
    return 0;
}

int32_t filmain_importMCF()
{
    char source[FILEDLG_NAME_SIZE] = "";
    if (filedlg_chooseFile(source, IDM_MCF_IMPORT, 0) != 1)
        return 0;
    ExportedFile exported(source);
    if (!exported.open()) {
        filetarget_error(kImportCantOpen, source);
        return -1;
    }
    if (!exported.readHeader())
        return -1;
    const bool compressed = exported.compressed();
    mcffileInform(kContains, compressed ? "a compressed" : "an uncompressed");
    char target[FILEDLG_NAME_SIZE];
    if (!mcffileChooseTarget(source, compressed, target))
        return 0;
    // The source may be the target: it is read to its end before the
    // copy takes its name.
    FileTarget written(target);
    if (!written.create())
        return -1;
    if (!exported.copyTo(written.file(), target))
        return -1;
    if (!exported.close()) {
        filetarget_error(kImportCloseError, source);
        return -1;
    }
    if (!written.close())
        return -1;
    if (!written.place(target)) {
        filetarget_error(kImportWriteError, target);
        return -1;
    }
    mcffileInform(kImported, source, target);
    return 0;
}
