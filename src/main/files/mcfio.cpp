#include "mcfio.h"

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/dierror.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhmcf.h"
#include "main/filmcf.h"
#include "main/mainlib.h"
#include "objs/op.h"
#include "objs/util.h"
#include "objs/utilwin.h"
#include "statustext.h"

namespace {
constexpr uint32_t IO_PIECE = 65536;
constexpr char kIoWriting[] = "writing MCF file";
constexpr char kIoWriteError[] = "error writing to file %s";
} // namespace

uint8_t* mcfio_download(LPCSTR upkoName, const uint8_t** block, McfBlockHeader* header, uint32_t* fileSize)
{
    uint8_t* reply = nullptr;
    const uint32_t rc = rhIOI_MCFDownload(upkoName, &reply);
    if (rh_failed(static_cast<int32_t>(rc))) {
        if (reply != nullptr)
            op_freeMem(reply);
        diDisplayHIError(nullptr, rc);
        return nullptr;
    }
    // The request has checked that both records lie inside the reply.
    if (reply != nullptr) {
        *block = reply + IOBUF_RECORDS_OFFSET;
        const uint32_t headerLength = rhHOMRecLength(*block);
        const uint64_t length = static_cast<uint64_t>(headerLength) + rhHOMRecLength(*block + headerLength);
        if (mcfblock_read(*block, length, header, fileSize))
            return reply;
        op_freeMem(reply);
    }
    util_appMessageBox("No MCF file was downloaded", MB_OK | MB_ICONSTOP);
    return nullptr;
}

bool mcfio_readAll(HFILE file, uint8_t* into, uint32_t size)
{
    for (uint32_t done = 0; done < size;) {
        const UINT got = _lread(file, into + done, size - done);
        if (got == static_cast<UINT>(HFILE_ERROR) || got == 0)
            return false;
        done += got;
    }
    return true;
}

bool mcfio_writeFile(FileTarget& target, const uint8_t* data, uint64_t size)
{
    bool written = true;
    {
        ScopedCursor wait(FILMCF_WAIT_CURSOR);
        StatusText status(kIoWriting);
        for (uint64_t done = 0; done < size && written;) {
            const UINT piece = static_cast<UINT>(size - done < IO_PIECE ? size - done : IO_PIECE);
            written = _lwrite(target.file(), reinterpret_cast<LPCSTR>(data + done), piece) == piece;
            done += piece;
        }
    }
    if (!written) {
        filetarget_error(kIoWriteError, target.path());
        return false;
    }
    return target.close();
}
