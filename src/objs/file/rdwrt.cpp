// The configuration lists of a new configuration, the writer, and the save
// that never destroys the previous good file.
#include "objs/rdwrt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <plat/kernel.h>
#include <plat/text.h>

#include "boxtext.h"
#include "io.h"
#include "keptbuffer.h"
#include "objs/fatal.h"
#include "objs/fieldtab.h"
#include "objs/file.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/relabs.h"
#include "objs/savefile.h"
#include "objs/savehdr.h"
#include "objs/utilwin.h"
#include "rdwrt_debug.h"
#include "rdwrt_format.h"
#include "rdwrtbox.h"

namespace {

constexpr int32_t kWaitCursor = 32514;

// A save's record buffer.
KeptBuffer g_saveRecord(rdwrtRecordBufferSize());

// The records of one save, numbered in file order, through the io layer.
class Writer {
public:
    Writer() : record_(g_saveRecord.take()) {}
    ~Writer() { g_saveRecord.giveBack(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    uint8_t* body() { return record_ + RDWRT_RECHDR_SIZE; }
    // The body for a record of a length that depends on the configuration:
    // one that does not fit is an internal failure before anything is written.
    uint8_t* bodyFor(uint32_t bodyLength, LPCSTR what)
    {
        if (bodyLength > bodyCapacity()) {
            std::fprintf(stderr, "the %s needs %u bytes, the record buffer holds %u\n", what, bodyLength,
                         bodyCapacity());
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
        return body();
    }
    static constexpr uint32_t bodyCapacity() { return rdwrtRecordBufferSize() - RDWRT_RECHDR_SIZE; }
    uint32_t bytes() const { return bytes_; }

    // The save header is its own record header.
    bool header(const uint8_t* header)
    {
        uint32_t bytes = 0;
        bool ok = io_writeRecord(header, le_get32(header + SAVEHDR_OFF_LENGTH), &bytes);
        bytes_ += bytes;
        sequence_ = 1;
        return ok;
    }

    // Frames the body already in place and writes it.
    bool record(uint16_t type, uint32_t bodyLength)
    {
        uint32_t length = RDWRT_RECHDR_SIZE + bodyLength;
        frame(record_, type, length);
        return io_writeRecord(record_, length, &bytes_);
    }

    // A pooled record, encoded straight into the transfer buffer: its image
    // takes at most imageRoom bytes.
    bool pooled(uint16_t type, const RelabsPoolEncoder& encoder, const tagHEADER* record, uint32_t imageRoom)
    {
        uint8_t* out = io_reserveRecord(RDWRT_RECHDR_SIZE + imageRoom);
        if (out == nullptr)
            return false;
        uint32_t length = RDWRT_RECHDR_SIZE + encoder.encode(record, out + RDWRT_RECHDR_SIZE, imageRoom);
        frame(out, type, length);
        io_commitRecord(length, &bytes_);
        return true;
    }

    // A run of pooled records of a type whose images have one length, each
    // record's room imageRoom bytes: encoded side by side at once, or one by
    // one where a record is at fault.
    bool pooledRun(uint16_t type, const RelabsPoolEncoder& encoder, const tagHEADER* const* records, uint32_t n,
                   uint32_t imageRoom)
    {
        const uint32_t length = RDWRT_RECHDR_SIZE + imageRoom;
        uint8_t* out = io_reserveRecord(n * length);
        if (out == nullptr)
            return false;
        if (!encoder.encodeRun(records, n, out + RDWRT_RECHDR_SIZE, length)) {
            for (uint32_t i = 0; i < n; ++i)
                if (!pooled(type, encoder, records[i], imageRoom))
                    return false;
            return true;
        }
        for (uint32_t i = 0; i < n; ++i)
            frame(out + i * length, type, length);
        io_commitRecord(n * length, &bytes_);
        return true;
    }

    bool text(uint16_t type, LPCSTR text)
    {
        size_t n = text != nullptr ? strlen(text) : 0;
        memcpy(body(), text != nullptr ? text : "", n + 1);
        return record(type, static_cast<uint32_t>(n + 1));
    }

private:
    void frame(uint8_t* out, uint16_t type, uint32_t length)
    {
        le_put32(out, length);
        le_put32(out + 4, sequence_++);
        le_put16(out + 8, type);
        le_put16(out + 10, 0);
    }

    uint8_t* record_;
    uint32_t sequence_ = 0;
    uint32_t bytes_ = 0;
};

// 32768 and the bytes of every pool block as the file counts them.
uint32_t sizeHint()
{
    uint64_t bytes = RDWRT_SIZEHINT_BASE;
    for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        const PoolHdr* pool = op_getPoolHdr(op_typeOfPoolIndex(p));
        bytes += uint64_t{pool->imageSize} * op_recordsPerBlock(pool) * static_cast<uint32_t>(pool->blockCount);
    }
    return static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
}

bool writePools(Writer& out)
{
    for (int32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        OBJTYPEID type = op_typeOfPoolIndex(p);
        const PoolHdr* pool = op_getPoolHdr(type);
        if (op_poolIsEmpty(pool))
            continue;
        le_put32(out.body(), pool->imageSize);
        le_put16(out.body() + 4, static_cast<uint16_t>(p));
        le_put16(out.body() + 6, 0);
        if (!out.record(RDWRT_REC_POOL, RDWRT_POOLREC_SIZE - RDWRT_RECHDR_SIZE))
            return false;
        const uint16_t recordType = pstrIsClassCode(type) ? RDWRT_REC_STRING : RDWRT_REC_OBJECT;
        const uint32_t imageRoom = fieldtab_imageSize(type);
        const RelabsPoolEncoder encoder(pool);
        const uint32_t run = std::min(encoder.runLength(), IO_BUFFER_SIZE / (RDWRT_RECHDR_SIZE + imageRoom));
        if (run <= 1) {
            if (!relabs_forEachSaved(
                    pool, [&](tagHEADER* record) { return out.pooled(recordType, encoder, record, imageRoom); }))
                return false;
            continue;
        }
        // The records of a pool in runs: their checks and the look-up of
        // their references are taken once for a run.
        const tagHEADER* records[RecEncoder::MAX_RUN];
        uint32_t n = 0;
        auto flush = [&] {
            bool ok = out.pooledRun(recordType, encoder, records, n, imageRoom);
            n = 0;
            return ok;
        };
        if (!relabs_forEachSaved(pool,
                                 [&](tagHEADER* record) {
                                     records[n++] = record;
                                     return n < run || flush();
                                 }) ||
            (n > 0 && !flush()))
            return false;
    }
    return true;
}

bool writeMachines(Writer& out)
{
    uint8_t* body = out.body();
    int32_t count = getNMachines();
    memset(body, 0, RDWRT_MACHINEREC_SIZE - RDWRT_RECHDR_SIZE);
    le_put32(body, static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i)
        le_put32(body + 4 + 4 * i, relabs_listRef(&getLPMachine(i)->hdr, TYPE_MACHINE));
    return out.record(RDWRT_REC_MACHINES, RDWRT_MACHINEREC_SIZE - RDWRT_RECHDR_SIZE);
}

bool writeOrphans(Writer& out)
{
    for (const RdwrtOrphanList& o : rdwrtOrphanLists) {
        OCL list = o.get();
        int32_t n = list != nullptr ? ocl_size(list) : 0;
        uint32_t length = RDWRT_ORPHANREC_SIZE - RDWRT_RECHDR_SIZE + 4 * static_cast<uint32_t>(n);
        uint8_t* body = out.bodyFor(length, "orphan list");
        le_put32(body, list == nullptr ? 1 : 0);
        le_put32(body + 4, static_cast<uint32_t>(n));
        for (int32_t i = 0; i < n; ++i)
            le_put32(body + 8 + 4 * i, relabs_listRef(reinterpret_cast<tagHEADER*>(ocl_at(list, i)), o.type));
        if (!out.record(RDWRT_REC_ORPHANS, length))
            return false;
    }
    return true;
}

bool writeTexts(Writer& out)
{
    if (!out.text(RDWRT_REC_CHARTTITLE, getChartTitle()) || !out.text(RDWRT_REC_CHARTFOOT1, getChartFoot1()) ||
        !out.text(RDWRT_REC_CHARTFOOT2, getChartFoot2()))
        return false;
    for (int32_t i = 0; i < OBJ_USER_FIELD_TITLES; ++i)
        if (!out.text(RDWRT_REC_USERFIELD, getSZUserFieldTitle(i)))
            return false;
    return out.record(RDWRT_REC_END, 0);
}

void showWriteFailure(LPCSTR fileName, DWORD error)
{
    rdwrtbox_warn(rdwrt_saveFailureText(fileName, error));
}

// The io layer open for writing, closed on every way out.
class IoWrite {
public:
    explicit IoWrite(HFILE file) : open_(io_openWrite(file)) {}
    ~IoWrite()
    {
        if (open_)
            io_closeWrite();
    }
    IoWrite(const IoWrite&) = delete;
    IoWrite& operator=(const IoWrite&) = delete;
    bool isOpen() const { return open_; }
    // Everything buffered is written.
    bool close()
    {
        open_ = false;
        return io_closeWrite();
    }

private:
    bool open_;
};

// The system's cause of a failure is taken at once, before later calls
// change the last error.
bool writeAll(HFILE file, uint8_t* header, BOOL production, uint32_t* bytes, DWORD* error)
{
    Writer out;
    IoWrite io(file);
    const BOOL compressed = kwbfile_isHandle(file);
    if (!io.isOpen()) {
        *error = file_causeOfFailure(compressed);
        return false;
    }
    le_put32(header + SAVEHDR_OFF_SIZEHINT, sizeHint());
    if (getDebug()) {
        LPSTR first = RingString(0);
        wsprintf(first, "Writing database version (full name): %s\r\n", getFullNameCurrentVersion());
        rdwrt_showDebug(first, header, BoxText::SIZE);
    }
    memset(header + SAVEHDR_OFF_CREATOR, 0, SAVEHDR_CREATOR_SIZE);
    lstrcpyn(reinterpret_cast<char*>(header + SAVEHDR_OFF_CREATOR),
             production ? RDWRT_PRODUCTION_CREATOR : RDWRT_WORK_CREATOR, SAVEHDR_CREATOR_SIZE);
    LOCALASSERT(le_get32(header + SAVEHDR_OFF_SEQUENCE) == 0 && le_get16(header + SAVEHDR_OFF_TYPE) == SAVEHDR_TYPE);
    // Saved with the UPKO record, when the configuration has one.
    if (op_countObjs(TYPE_HUPKO) != 0)
        Hupko_setUPKODetailsNeedRefreshing(objs_getUPKODetailsNeedRefreshing());
    bool ok = out.header(header);
    // Whoever saves marks the poisons anew before each save.
    savehdr_clearPoisons(header);
    ok = ok && writePools(out) && writeMachines(out) && writeOrphans(out) && writeTexts(out);
    if (!ok)
        *error = file_causeOfFailure(compressed);
    if (!io.close() && ok) {
        *error = file_causeOfFailure(compressed);
        ok = false;
    }
    *bytes = out.bytes();
    return ok;
}

} // namespace

void rdwrt_init()
{
    setNMachines(0);
    for (const RdwrtOrphanList& o : rdwrtOrphanLists) {
        if (o.get() != nullptr)
            ocl_del(o.get());
        o.set(ocl_new(4));
    }
    if (getOCLSelected() != nullptr)
        ocl_del(getOCLSelected());
    setOCLSelected(ocl_new(1));
    setChartTitle(nullptr);
    setChartFoot1(nullptr);
    setChartFoot2(nullptr);
    // The format is loaded once for all the titles.
    LPCSTR title = RingString(5696);
    for (int32_t i = 0; i < OBJ_USER_FIELD_TITLES; ++i)
        wsprintf(getSZUserFieldTitle(i), title, i + 1);
    if (savehdr_get() != nullptr)
        savehdr_term();
}

BOOL rdwrt_writeFile(HFILE file, LPCSTR fileName, BOOL production, uint32_t* bytesWritten)
{
    uint8_t* header = savehdr_get();
    LOCALASSERT(header != nullptr && bytesWritten != nullptr);
    *bytesWritten = 0;
    uint32_t bytes = 0;
    DWORD error = ERROR_SUCCESS;
    bool written;
    {
        // The hourglass is gone again before a failure is told.
        ScopedCursor wait(kWaitCursor);
        RelabsSaveNumbering numbering;
        written = writeAll(file, header, production, &bytes, &error);
    }
    if (!written) {
        showWriteFailure(fileName, error);
        return FALSE;
    }
    *bytesWritten = bytes;
    return TRUE;
}

BOOL rdwrt_saveFile(LPCSTR path, BOOL production, RDWRTAFTERDATA after, void* context, uint32_t* bytesWritten)
{
    LOCALASSERT(path != nullptr && bytesWritten != nullptr);
    *bytesWritten = 0;
    rdwrt_removeLeftTemporaries(path);
    // The temporary file lies beside the file, so that putting it in place is a rename.
    char folder[MAX_PATH];
    lstrcpyn(folder, path, MAX_PATH);
    size_t cut = strlen(folder);
    while (cut > 0 && folder[cut - 1] != '\\' && folder[cut - 1] != '/')
        --cut;
    if (cut > 0)
        folder[cut] = '\0';
    else
        lstrcpy(folder, ".");
    char temporary[MAX_PATH];
    if (GetTempFileName(folder, "KWB", 0, temporary) == 0) {
        showWriteFailure(path, GetLastError());
        return FALSE;
    }
    // A compressed file names the configuration inside after the name it is
    // saved under: the file's own, not the temporary one.
    bool named = *fMgmt_getCFGNameForSave() != '\0';
    if (!named)
        fMgmt_setCFGNameForSave(path);
    OFSTRUCT info;
    // Held exclusively while written (a compressed file through the hold),
    // so that no other save takes it for one left behind.
    SaveFile target;
    HFILE file = target.open(temporary, &info, OF_CREATE | OF_SHARE_EXCLUSIVE);
    DWORD error = GetLastError();
    if (!named)
        fMgmt_setCFGNameForSave("");
    if (file == HFILE_ERROR) {
        DeleteFile(temporary);
        showWriteFailure(path, error);
        return FALSE;
    }
    uint32_t bytes = 0;
    // The writer and the callee show their own failures.
    bool written = rdwrt_writeFile(file, path, production, &bytes) && (after == nullptr || after(file, bytes, context));
    // The move keeps the file's permissions and refuses a read-only file.
    bool stored = target.close(file, written, &error);
    if (stored && !MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
        stored = false;
        error = GetLastError();
    }
    target.release();
    if (!stored) {
        DeleteFile(temporary);
        if (written)
            showWriteFailure(path, error);
        return FALSE;
    }
    // The new file is under the name: a folder that is not on disk may lose
    // the move in a power loss, but the save is made.
    if (!plat_syncFolderOf(path))
        rdwrtbox_warn(rdwrt_notSafeOnDiskText(path, GetLastError()));
    *bytesWritten = bytes;
    return TRUE;
}
