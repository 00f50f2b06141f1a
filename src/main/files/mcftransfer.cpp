// The master configuration file's transfers: the download into a local
// file and the upload of the configuration file, and its deletion.
#include <cstring>
#include <string>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/dierror.h"
#include "di/upkosession.h"
#include "hi/hiframe.h"
#include "hi/hiupko.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhmcf.h"
#include "main/filedlg.h"
#include "main/filmcf.h"
#include "main/mainlib.h"
#include "main/mcfblock.h"
#include "mcfio.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/kwbfile.h"
#include "objs/lebytes.h"
#include "objs/obuupko.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/utilwin.h"
#include "statustext.h"

namespace {

constexpr uint32_t MCF_IOI_TEXT = 10;
constexpr uint32_t MCF_IOI_VALUE = 36;
constexpr uint32_t MCF_IOI_UPKO_TOKEN = 164;
constexpr uint32_t MCF_IOI_NAME = 88;
constexpr uint32_t MCF_IOI_NAME_SIZE = 44;

constexpr char kUploadFailed[] = "upload to KWB master configuration file failed";
constexpr char kUploadNoInfo[] = "%s: can't get information about UPKO %s";
constexpr char kUploadCantOpen[] = "%s: can't open configuration file %s";
constexpr char kUploadReadError[] = "%s: error reading from file %s";
constexpr char kUploadCantClose[] = "%s: can't close file %s";
constexpr char kUploaded[] = "KWB master configuration file successfully updated for UPKO %s";
constexpr char kUploadReading[] = "reading saved configuration file";
constexpr char kDownloadRename[] =
    "The downloaded configuration file is %s but the current file name\n%s\nindicates %s "
    "file.\nThe file gets renamed to %s.";
constexpr char kDownloadRenameFailed[] = "Unable to rename file\n%s\nto\n%s";

void transferStop(LPCSTR format, LPCSTR first, LPCSTR second)
{
    char text[WSPRINTF_MAX];
    wsprintf(text, format, first, second);
    util_appMessageBox(text, MB_OK | MB_ICONSTOP);
}

// The configuration file as the upload reads it: the open one, or one
// opened here and closed again.
class UploadSource {
public:
    UploadSource(LPCSTR fileName, int32_t useOpenFile)
    {
        if (useOpenFile) {
            name_ = fMgmt_getCFGName();
            file_ = fMgmt_getCFGFileHandle();
        } else {
            name_ = fileName != nullptr ? fileName : fMgmt_getCFGName();
            file_ = _lopen(name_.c_str(), OF_READ);
            owned_ = file_ != HFILE_ERROR;
        }
    }
    ~UploadSource()
    {
        if (owned_)
            _lclose(file_);
    }
    UploadSource(const UploadSource&) = delete;
    UploadSource& operator=(const UploadSource&) = delete;

    bool open() const { return file_ != HFILE_ERROR; }
    const std::string& name() const { return name_; }
    // The size, -1 when it cannot be told; the position is at the start
    // afterwards.
    int64_t size() const
    {
        const LONG end = _llseek(file_, 0, FILE_END);
        if (end < 0 || _llseek(file_, 0, FILE_BEGIN) != 0)
            return -1;
        return end;
    }
    bool read(uint8_t* into, uint32_t size) const { return mcfio_readAll(file_, into, size); }
    // A file opened here is closed; false when that fails.
    bool close()
    {
        if (!owned_)
            return true;
        owned_ = false;
        return _lclose(file_) == 0;
    }

private:
    std::string name_;
    HFILE file_ = HFILE_ERROR;
    bool owned_ = false;
};

// The header of an upload from the UPKO information record.
McfBlockHeader mcfUploadHeader(const uint8_t* ioi, const uint8_t* mcfToken, const uint8_t* previousToken)
{
    McfBlockHeader header = {};
    std::memcpy(header.upkoText, ioi + MCF_IOI_TEXT, sizeof header.upkoText);
    header.upkoValue = le_get32(ioi + MCF_IOI_VALUE);
    std::memcpy(header.upkoToken, ioi + MCF_IOI_UPKO_TOKEN, sizeof header.upkoToken);
    std::memcpy(header.mcfToken, mcfToken, sizeof header.mcfToken);
    std::memcpy(header.previousToken, previousToken, sizeof header.previousToken);
    return header;
}

} // namespace

int32_t MCFGet(LPCSTR upkoName, LPSTR path, LPSTR mcfUpko)
{
    LOCALASSERT(upkoName != nullptr && upkoName[0] != 0);
    mcfUpko[0] = 0;
    const uint8_t* block = nullptr;
    McfBlockHeader header = {};
    uint32_t fileSize = 0;
    uint8_t* reply = mcfio_download(upkoName, &block, &header, &fileSize);
    if (reply == nullptr)
        return -1;
    char token[OBU_TOKEN_TEXT_MAX];
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "MCFGet: mcfi->MCFIPTOK: %s", obuFmtPTOK(token, header.mcfToken));
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "MCFGet: mcfi->MCFIITOK: %s", obuFmtPTOK(token, header.upkoToken));
    mcfblock_upkoName(header, mcfUpko);
    setMCFIUPKO(mcfUpko);
    // Written beside the path and put under its name only when complete
    // and its extension settled: a failed or cancelled download leaves
    // what stood there.
    FileTarget target(path);
    const bool written = target.create() && mcfio_writeFile(target, block + MCFBLOCK_FILE_OFFSET, fileSize);
    op_freeMem(reply);
    if (!written || filmain_fitDownloadedExtension(target.temporary(), path) != 0)
        return -1;
    if (!target.place(path)) {
        transferStop(kDownloadRenameFailed, target.temporary(), path);
        return -1;
    }
    return 0;
}

int32_t filmain_fitDownloadedExtension(LPCSTR downloaded, LPSTR path)
{
    const BOOL compressed = file_isCompressed(downloaded);
    const std::string fitting = fMgmt_adaptCFGFileExtension(path, compressed);
    if (lstrcmpi(fitting.c_str(), path) == 0)
        return 0;
    char text[WSPRINTF_MAX];
    wsprintf(text, kDownloadRename, compressed ? "compressed" : "not compressed", path,
             compressed ? "an uncompressed" : "a compressed", fitting.c_str());
    if (util_appMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return -1;
    lstrcpyn(path, fitting.c_str(), FILEDLG_NAME_SIZE);
    return 0;
}

int32_t filmain_getMCFForUPKO(const UPKOINFO* info, LPCSTR upkoName, LPSTR path, LPSTR mcfUpko)
{
    setMCFSavedAs(nullptr);
    mcfUpko[0] = 0;
    if (obuIsNullToken(info->mcfToken))
        return -2;
    // The download takes the open file's place.
    if (fMgmt_CFGFileIsOpen()) {
        fMgmt_closeCFGFile();
        fMgmt_setCFGFileData("", HFILE_ERROR, FALSE);
    }
    const int32_t result = MCFGet(upkoName, path, mcfUpko);
    if (result == 0)
        setMCFSavedAs(path);
    return result;
}

int32_t MCFUpload(LPCSTR upkoName, const uint8_t* ioi, LPCSTR fileName, const uint8_t* mcfToken,
                  const uint8_t* previousToken, int32_t useOpenFile)
{
    if (!filmain_hostTakesMCF())
        return 0;
    uint8_t fetched[RH_IOI_SIZE] = {};
    if (ioi == nullptr) {
        LOCALASSERT(upkoName != nullptr && upkoName[0] != 0);
        LHIOI record = {};
        // A view the host answered without its record tells nothing either.
        if (rh_failed(static_cast<int32_t>(rhIOI_get(upkoName, &record, fetched))) ||
            std::memcmp(fetched, "IOI ", 4) != 0) {
            transferStop(kUploadNoInfo, kUploadFailed, upkoName);
            return -1;
        }
        ioi = fetched;
    }
    char name[MCF_IOI_NAME_SIZE + 1];
    if (upkoName == nullptr) {
        rhIOI_copyField(name, ioi + MCF_IOI_NAME, MCF_IOI_NAME_SIZE);
        upkoName = name;
    }
    UploadSource source(fileName, useOpenFile);
    if (!source.open()) {
        transferStop(kUploadCantOpen, kUploadFailed, source.name().c_str());
        return -1;
    }
    // The buffer holds the request's header, the block and the file: a file
    // the block's 32-bit lengths cannot describe is refused.
    const int64_t size = source.size();
    const uint64_t bytes = static_cast<uint64_t>(IOBUF_OVERHEAD) + MCFBLOCK_FILE_OFFSET + static_cast<uint64_t>(size);
    if (size < 0 || static_cast<uint64_t>(size) > MCFBLOCK_FILE_MAX || bytes > UINT32_MAX) {
        transferStop(kUploadReadError, kUploadFailed, source.name().c_str());
        return -1;
    }
    LOCALASSERT(std::memcmp(ioi, "IOI ", 4) == 0);
    uint8_t* buffer = static_cast<uint8_t*>(op_allocMem(static_cast<uint32_t>(bytes)));
    uint8_t* block = buffer + IOBUF_RECORDS_OFFSET;
    const McfBlockHeader header = mcfUploadHeader(ioi, mcfToken, previousToken);
    mcfblock_build(block, header, static_cast<uint32_t>(size));
    char token[OBU_TOKEN_TEXT_MAX];
    obuTrace(FILMCF_TRACE, __FILE__, __LINE__, "%s: mcfi->MCFIPTOK = %s", "MCFUpload", obuFmtPTOK(token, mcfToken));
    bool read = false;
    {
        ScopedCursor wait(FILMCF_WAIT_CURSOR);
        StatusText status(kUploadReading);
        read = source.read(block + MCFBLOCK_FILE_OFFSET, static_cast<uint32_t>(size));
    }
    if (!read) {
        transferStop(kUploadReadError, kUploadFailed, source.name().c_str());
        op_freeMem(buffer);
        return -1;
    }
    if (!source.close()) {
        transferStop(kUploadCantClose, kUploadFailed, source.name().c_str());
        op_freeMem(buffer);
        return -1;
    }
    const uint32_t rc = rhIOI_MCFUpload(buffer, upkoName, useOpenFile);
    op_freeMem(buffer);
    if (rh_failed(static_cast<int32_t>(rc)))
        return -1;
    char text[WSPRINTF_MAX];
    wsprintf(text, kUploaded, upkoName);
    util_appMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return 0;
}

int32_t deleteMCFOnHost()
{
    char name[HI_UPKO_NAME_SIZE] = {};
    int32_t rc = hiUPKOGetName(name);
    if (!rh_failed(rc))
        rc = static_cast<int32_t>(rhIOI_MCFDelete(name));
    if (!rh_failed(rc))
        return 1;
    diDisplayHIError(main_getMainHwnd(), static_cast<uint32_t>(rc));
    return 0;
}
