// The reader. Every record is read into one record buffer and checked before
// anything of it is kept: its framing, its length against its type, counts
// against what the record holds, record numbers against the pool and the
// room the file claims, and finally every reference against the records
// read, and the elements of every array against what its field allows. A file
// that fails any check is refused and the store is reset.
//
// References are resolved strictly, with every check that a save makes:
// this release's writer encoded them so, and a file that opened with a
// reference that a save refuses could never be saved again. Only the
// compaction that follows a read with holes relaxes its checks, after every
// reference has passed the strict ones.
#include "objs/rdwrt.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <plat/text.h>

#include "io.h"
#include "keptbuffer.h"
#include "objs/fatal.h"
#include "objs/file.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rd16.h"
#include "objs/records.h"
#include "objs/relabs.h"
#include "objs/savehdr.h"
#include "opahead.h"
#include "opclear.h"
#include "rdwrt_debug.h"
#include "rdwrt_elements.h"
#include "rdwrt_format.h"
#include "rdwrt_userfields.h"
#include "rdwrtbox.h"

namespace {

// Version 120, minor 2329: older headers carry no usable HOM version.
constexpr int64_t kFirstHOMVersionRelease = 0x780919;
constexpr int32_t kFirstPoisonedVersion = 110;
constexpr int32_t kFirstPoisonedMinor = 1300;
constexpr size_t kDebugLimit = 1512;
// Today's records are at most about twice the 16-bit release's and those
// with five user fields; with whole blocks on top, eight times the room
// that an older file's size hint names is enough for every file it wrote.
constexpr uint64_t kOldSizeHintFactor = 8;

struct ReadFailure {
    RDWRTREAD reason = RDWRTREAD_OK;
    char detail[256] = "";
};
ReadFailure g_failure;
// The record buffer, and a 16-bit file's record as read.
KeptBuffer g_readRecord(rdwrtRecordBufferSize());
KeptBuffer g_readPacked(rdwrtRecordBufferSize());
class Reader;
// The reader of the file being read, for rdwrt_readRecord.
Reader* g_reader = nullptr;

// Shows a message of the reader: a text with printf-style arguments.
void show(LPCSTR format, ...)
{
    LPSTR text = RingString(0);
    va_list args;
    va_start(args, format);
    wvsprintf(text, format, args);
    va_end(args);
    rdwrtbox_warn(text);
}

void resetStore()
{
    op_clearPools();
    rdwrt_init();
}

// Asked before every read: pool by pool as they lie, without finding each
// pool by its type.
bool storeIsEmpty()
{
    return op_forAllPoolHdrs(
               [](PoolHdr* pool, void*) -> int32_t { return op_forEachLive(pool, [](tagHEADER*) { return false; }); },
               nullptr) != 0;
}

struct OrphansRead {
    bool absent = false;
    std::vector<uint32_t> refs;
};

class Reader {
public:
    explicit Reader(HFILE file) : file_(file) {}
    ~Reader() { release(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool run()
    {
        LONG size = file_getFileSize(file_);
        if (size < 0)
            return fail(RDWRTREAD_IO, "the file's size is not available");
        fileSize_ = static_cast<uint32_t>(size);
        buffer_ = g_readRecord.take();
        if (!io_openRead(file_))
            return fail(RDWRTREAD_IO, "the file cannot be read");
        ioOpen_ = true;
        if (readHeader() && readAllRecords() && finish())
            return true;
        // Bytes lost under the read are why it failed, whatever check
        // their zeros failed.
        release();
        if (cutShort_)
            fail(RDWRTREAD_TRUNCATED, "the file was cut short while it was read");
        return false;
    }

    uint32_t bytes() const { return bytes_; }

    // The next record into the buffer, its framing checked.
    bool readRecord()
    {
        // The header is parsed where it lies in the transfer buffer, and
        // copied only for the records that are read from the record buffer.
        const uint8_t* head = io_take(RDWRT_RECHDR_SIZE);
        if (head == nullptr)
            return fail(RDWRTREAD_TRUNCATED, "the file ends before record %u", expected_);
        bytes_ += RDWRT_RECHDR_SIZE;
        length_ = le_get32(head);
        sequence_ = le_get32(head + 4);
        type_ = le_get16(head + 8);
        uint32_t expected = expected_++;
        if (sequence_ != expected) {
            if (expected != 0)
                show(RingString(4745), static_cast<int32_t>(sequence_ - 1));
            return fail(RDWRTREAD_SEQUENCE, "record %u carries the sequence number %u", expected, sequence_);
        }
        if (length_ < RDWRT_RECHDR_SIZE || length_ > bufferSize_)
            return fail(RDWRTREAD_LENGTH, "record %u is %u bytes long", sequence_, length_);
        uint32_t rest = length_ - RDWRT_RECHDR_SIZE;
        // Today's record images are decoded where they lie in the transfer
        // buffer; a record that is converted first is copied.
        bool inPlace =
            (type_ == RDWRT_REC_OBJECT || type_ == RDWRT_REC_STRING) && packed_ == nullptr && oldUserFields_ == 0;
        // The next take may move the transfer buffer's bytes.
        if (!inPlace)
            memcpy(buffer_, head, RDWRT_RECHDR_SIZE);
        body_ = inPlace ? io_take(rest) : buffer_ + RDWRT_RECHDR_SIZE;
        if (body_ == nullptr || (!inPlace && io_read(body_, rest) != static_cast<int32_t>(rest)))
            return fail(RDWRTREAD_TRUNCATED, "the file ends inside record %u", sequence_);
        bytes_ += rest;
        return packed_ == nullptr || convert16();
    }

private:
    __attribute__((format(printf, 3, 4))) bool fail(RDWRTREAD reason, const char* format, ...)
    {
        g_failure.reason = reason;
        va_list args;
        va_start(args, format);
        std::vsnprintf(g_failure.detail, sizeof g_failure.detail, format, args);
        va_end(args);
        return false;
    }

    // A first record that is no save header of a configuration this release
    // reads: the message 4751 after what fail() noted.
    bool notConfiguration()
    {
        show(RingString(4751), oglobals_getAppName());
        g_failure.reason = RDWRTREAD_HEADER;
        return false;
    }

    void release()
    {
        if (buffer_ != nullptr)
            g_readRecord.giveBack();
        buffer_ = nullptr;
        if (packed_ != nullptr)
            g_readPacked.giveBack();
        packed_ = nullptr;
        // The store's thread first: the view's unmapping would wait for
        // the system call it is in.
        op_endStoreAhead();
        if (ioOpen_)
            io_closeRead(&cutShort_);
        ioOpen_ = false;
    }

    // A record of a 16-bit file becomes today's record in the buffer.
    bool convert16()
    {
        RD16 (*convert)(const uint8_t*, uint32_t, uint8_t*, uint32_t) = nullptr;
        switch (type_) {
        case RDWRT_REC_OBJECT:
        case RDWRT_REC_STRING:
            // The records of a pool this release does not have are skipped as read.
            if (pool_ == nullptr)
                return true;
            convert = type_ == RDWRT_REC_OBJECT ? rd16_convertObject : rd16_convertString;
            break;
        case RDWRT_REC_MACHINES:
            convert = rd16_convertMachineList;
            break;
        case RDWRT_REC_ORPHANS:
            convert = rd16_convertOrphanList;
            break;
        default:
            return true;
        }
        memcpy(packed_, buffer_, length_);
        RD16 err = convert(packed_, length_, buffer_, bufferSize_);
        if (err != RD16_OK) {
            fail(RDWRTREAD_OLDRECORD, "the 16-bit record %u (type %u) does not convert: %s", sequence_, type_,
                 rd16_describe(err));
            show(RingString(4751), oglobals_getAppName());
            return false;
        }
        length_ = le_get32(buffer_);
        return true;
    }

    // The sequence number before the current record's, as the messages name it.
    int32_t previous() const { return static_cast<int32_t>(sequence_ - 1); }

    bool readHeader()
    {
        memset(buffer_, 0, SAVEHDR_SIZE);
        if (!rdwrt_readRecord())
            return notConfiguration();
        bool is16Bit = type_ == SAVEHDR_TYPE_16BIT;
        if (!is16Bit && type_ != SAVEHDR_TYPE) {
            fail(RDWRTREAD_HEADER, "the first record is of type %u", type_);
            return notConfiguration();
        }
        if (length_ < (is16Bit ? RD16_HEADER_SIZE : SAVEHDR_SIZE)) {
            fail(RDWRTREAD_HEADER, "the save header is %u bytes long", length_);
            return notConfiguration();
        }
        if (is16Bit) {
            rd16_convertHeader(buffer_);
            packed_ = g_readPacked.take();
        }
        objs_setInputFileIs16Bit(is16Bit ? TRUE : FALSE);
        char creator[SAVEHDR_CREATOR_SIZE];
        savehdr_creator(buffer_, creator);
        production_ = strcmp(creator, RDWRT_PRODUCTION_CREATOR) == 0;
        if (!production_ && strcmp(creator, RDWRT_WORK_CREATOR) != 0) {
            fail(RDWRTREAD_HEADER, "the creator \"%s\" is not known", creator);
            return notConfiguration();
        }
        if (production_)
            setConfigIsProd(TRUE);
        int32_t version = le_getI32(buffer_ + SAVEHDR_OFF_VERSION);
        int32_t minor = le_getI32(buffer_ + SAVEHDR_OFF_MINOR);
        int32_t mode = le_getI32(buffer_ + SAVEHDR_OFF_MODE);
        if (version >= kFirstPoisonedVersion && minor >= kFirstPoisonedMinor && !rdwrt_checkPoisons(buffer_))
            return fail(RDWRTREAD_POISON, "a poison of the file refuses the open");
        if (version > getCurrentVersion()) {
            show(RingString(4753), oglobals_getAppName(), version);
            return fail(RDWRTREAD_NEWER, "saved by version %d", version);
        }
        // Versions are 16-bit numbers; anything else is not a header.
        if (version < 0 || version > 0xFFFF || minor < 0 || minor > 0xFFFF) {
            fail(RDWRTREAD_HEADER, "version %d, minor %d", version, minor);
            return notConfiguration();
        }
        // The 16-bit release's records are converted to today's user fields.
        if (!is16Bit && rdwrt_hasOldUserFields(version))
            oldUserFields_ = RDWRT_OLD_USER_FIELDS;
        setSavedVersion(version);
        setSavedMinorVersion(minor);
        setSavedModeVersion(mode);
        if (getDebug()) {
            LPSTR first = RingString(0);
            wsprintf(first, "Reading database version: %d.%d.%s\r\n", version, minor, getFullNameKWBMode(mode));
            rdwrt_showDebug(first, buffer_, kDebugLimit);
        }
        setPositionDirty(1);
        savehdr_applyRefreshFlags(buffer_);
        if (int64_t{version} * 65536 + minor < kFirstHOMVersionRelease)
            le_put32(buffer_ + SAVEHDR_OFF_HOMVERSION, 0);
        objs_setLastHOMVersion(le_getI32(buffer_ + SAVEHDR_OFF_HOMVERSION));
        uint32_t hint = le_get32(buffer_ + SAVEHDR_OFF_SIZEHINT);
        blockBudget_ = hint > RDWRT_SIZEHINT_BASE ? hint - RDWRT_SIZEHINT_BASE : 0;
        // An older release counted its own records, smaller than today's and
        // cut into other blocks.
        if (is16Bit || oldUserFields_ != 0)
            blockBudget_ *= kOldSizeHintFactor;
        savehdr_initFromFile(buffer_);
        if (rdwrt_checkExtendedIQD())
            return fail(RDWRTREAD_IQD, "the extended-IQD warning was answered Close");
        return true;
    }

    // The store's memory is made ready beside the reading, up to twice the
    // file's size: a record in memory is larger than its image.
    bool readAllRecords()
    {
        op_beginStoreAhead(2 * size_t{fileSize_});
        return readRecords();
    }

    bool readRecords()
    {
        for (;;) {
            // Straight to the member, not through the global entry: this
            // runs once a record.
            if (!readRecord())
                return false;
            bool ok = true;
            switch (type_) {
            case RDWRT_REC_POOL:
                ok = readPool();
                break;
            case RDWRT_REC_OBJECT:
            case RDWRT_REC_STRING:
                ok = readObject();
                break;
            case RDWRT_REC_MACHINES:
                ok = readLists();
                break;
            case RDWRT_REC_ORPHANS:
                show("Logical sequence error (OCL) following record %li.\n Cannot continue.", previous());
                return fail(RDWRTREAD_ORDER, "record %u is an orphan list away from the machine list", sequence_);
            case RDWRT_REC_CHARTTITLE:
            case RDWRT_REC_CHARTFOOT1:
            case RDWRT_REC_CHARTFOOT2:
            case RDWRT_REC_USERFIELD:
                ok = readText();
                break;
            case RDWRT_REC_END:
                if (length_ != RDWRT_RECHDR_SIZE)
                    return fail(RDWRTREAD_LENGTH, "the end record is %u bytes long", length_);
                return true;
            default:
                show("Unknown record type following record %li.\n Cannot continue.", previous());
                return fail(RDWRTREAD_RECTYPE, "record %u is of type %u", sequence_, type_);
            }
            if (!ok)
                return false;
        }
    }

    // Each pool once, in pool order. A pool this release does not have is
    // skipped with its records.
    bool readPool()
    {
        if (length_ != RDWRT_POOLREC_SIZE)
            return fail(RDWRTREAD_POOL, "the pool record %u is %u bytes long", sequence_, length_);
        uint32_t recordSize = le_get32(buffer_ + 12);
        int32_t index = le_get16(buffer_ + 16);
        if (index <= lastPoolIndex_)
            return fail(RDWRTREAD_POOL, "pool %d follows pool %d", index, lastPoolIndex_);
        lastPoolIndex_ = index;
        lastFilled_ = -1;
        pool_ = nullptr;
        tail_ = 0;
        if (index >= OBJ_POOL_COUNT)
            return true;
        pool_ = op_getPoolHdr(op_typeOfPoolIndex(index));
        poolType_ = op_getPoolHdrType(pool_);
        poolName_ = op_poolName(pool_->index);
        perBlock_ = op_recordsPerBlock(pool_);
        // Every block is made by this read: its slots are zero.
        decoder_.emplace(poolType_, relabs_refMap(), packed_ == nullptr, true);
        notesWant_ = arrays_.wants(pool_->index);
        // The 16-bit release's sizes are of its packed records, which are converted one by one.
        if (packed_ != nullptr)
            return true;
        uint32_t size =
            oldUserFields_ != 0 ? rdwrt_oldImageSize(op_getPoolHdrType(pool_), oldUserFields_) : pool_->imageSize;
        // A later release may have added fields behind today's; a smaller
        // record would leave fields of today's unread.
        if (recordSize < size || (recordSize > size && oldUserFields_ != 0))
            return fail(RDWRTREAD_POOL, "pool %s has records of %u bytes, not %u", op_poolName(index), recordSize,
                        size);
        // A saved string's record is as long as its text, whatever the pool's size.
        tail_ = pstrIsClassCode(op_getPoolHdrType(pool_)) ? 0 : recordSize - size;
        return true;
    }

    // Room for the blocks up to the one that holds slot recno, within what
    // the file's size hint says the writer's pools took.
    bool reserve(uint32_t recno)
    {
        const uint64_t perBlock = perBlock_;
        uint64_t have = static_cast<uint32_t>(pool_->blockCount);
        // The blocks made so far hold the slot: no division on the way.
        if (recno < have * perBlock)
            return true;
        uint64_t blocks = recno / perBlock + 1;
        uint64_t more = (blocks - have) * perBlock * pool_->imageSize;
        if (blockBytes_ + more > blockBudget_)
            return false;
        blockBytes_ += more;
        return true;
    }

    bool readObject()
    {
        if (pool_ == nullptr)
            return true;
        const OBJTYPEID poolType = poolType_;
        LPCSTR poolName = poolName_;
        if ((type_ == RDWRT_REC_STRING) != pstrIsClassCode(poolType))
            return fail(RDWRTREAD_IMAGE, "record %u of type %u lies in pool %s", sequence_, type_, poolName);
        uint8_t* image = body_;
        uint32_t imageLength = length_ - RDWRT_RECHDR_SIZE;
        // What a later release wrote behind today's record is not read.
        if (imageLength < tail_)
            return fail(RDWRTREAD_IMAGE, "record %u is shorter than the %u bytes its pool adds", sequence_, tail_);
        imageLength -= tail_;
        if (oldUserFields_ != 0)
            imageLength = rdwrt_convertUserFields(image, imageLength, bufferSize_ - RDWRT_RECHDR_SIZE, oldUserFields_);
        uint32_t imageType = 0;
        uint32_t recno = 0;
        if (!recimage_header(image, imageLength, &imageType, &recno))
            return fail(RDWRTREAD_IMAGE, "record %u is shorter than a record header", sequence_);
        if (imageType != poolType)
            return fail(RDWRTREAD_IMAGE, "record %u of pool %s has the type code %u", sequence_, poolName, imageType);
        if (recno > RELABS_MAX_RECNO || int64_t{recno} <= lastFilled_)
            return fail(RDWRTREAD_RECNO, "record number %u of pool %s follows %lld", recno, poolName,
                        static_cast<long long>(lastFilled_));
        if (!reserve(recno))
            return fail(RDWRTREAD_RECNO, "record number %u of pool %s lies beyond the file's size hint", recno,
                        poolName);
        tagHEADER* slot = op_allocAt(pool_, recno);
        if (slot == nullptr)
            return fail(RDWRTREAD_RECNO, "record number %u lies beyond the room of pool %s", recno, poolName);
        holes_ = holes_ || int64_t{recno} > lastFilled_ + 1;
        lastFilled_ = recno;
        slot->type = poolType;
        slot->recno = recno;
        RecImageResult r = decoder_->decode(slot, image, imageLength);
        if (r.err != RECIMG_OK) {
            char why[200];
            return fail(RDWRTREAD_IMAGE, "%s",
                        relabs_describeBreach({r.err, RELABSREF_OK, slot, r.field, r.imgOff, 0}, why, sizeof why));
        }
        std::vector<uint64_t>& inUse = inUse_[pool_->index];
        if (recno / 64 >= inUse.size())
            inUse.resize(std::max<size_t>(recno / 64 + 1, 2 * inUse.size()));
        inUse[recno / 64] |= uint64_t{1} << (recno % 64);
        // While the record is at hand.
        if (notesWant_)
            arrays_.see(pool_->index, slot);
        return true;
    }

    // The machine list, and the three orphan lists that must follow it.
    bool readLists()
    {
        if (listsRead_)
            return fail(RDWRTREAD_LIST, "record %u is a second machine list", sequence_);
        listsRead_ = true;
        if (length_ != RDWRT_MACHINEREC_SIZE)
            return fail(RDWRTREAD_LIST, "the machine list is %u bytes long", length_);
        uint32_t count = le_get32(buffer_ + 12);
        if (count > OBJS_MAX_MACHINES)
            return fail(RDWRTREAD_LIST, "the machine list counts %u machines", count);
        for (uint32_t i = 0; i < count; ++i)
            machines_.push_back(le_get32(buffer_ + 16 + 4 * i));
        for (size_t k = 0; k < std::size(rdwrtOrphanLists); ++k) {
            if (!rdwrt_readRecord())
                return false;
            if (type_ != RDWRT_REC_ORPHANS) {
                show(rdwrtOrphanLists[k].missing, previous());
                return fail(RDWRTREAD_ORDER, "record %u is not orphan list %u", sequence_, static_cast<uint32_t>(k));
            }
            if (!readOrphans(orphans_[k]))
                return false;
        }
        return true;
    }

    bool readOrphans(OrphansRead& list)
    {
        if (length_ < RDWRT_ORPHANREC_SIZE || (length_ - RDWRT_ORPHANREC_SIZE) % 4 != 0)
            return fail(RDWRTREAD_LIST, "the orphan list %u is %u bytes long", sequence_, length_);
        uint32_t absent = le_get32(buffer_ + 12);
        uint32_t count = le_get32(buffer_ + 16);
        if (absent > 1 || count != (length_ - RDWRT_ORPHANREC_SIZE) / 4 || (absent == 1 && count != 0))
            return fail(RDWRTREAD_LIST, "the orphan list %u (absent %u) counts %u in %u bytes", sequence_, absent,
                        count, length_);
        list.absent = absent == 1;
        for (uint32_t i = 0; i < count; ++i)
            list.refs.push_back(le_get32(buffer_ + RDWRT_ORPHANREC_SIZE + 4 * i));
        return true;
    }

    bool readText()
    {
        const char* text = reinterpret_cast<const char*>(buffer_ + RDWRT_RECHDR_SIZE);
        uint32_t n = length_ - RDWRT_RECHDR_SIZE;
        if (n == 0 || memchr(text, '\0', n) != text + n - 1)
            return fail(RDWRTREAD_TEXT, "the text of record %u does not end with its NUL", sequence_);
        switch (type_) {
        case RDWRT_REC_CHARTTITLE:
            setChartTitle(text);
            break;
        case RDWRT_REC_CHARTFOOT1:
            setChartFoot1(text);
            break;
        case RDWRT_REC_CHARTFOOT2:
            setChartFoot2(text);
            break;
        default:
            // Titles beyond the 20th are ignored.
            if (userFieldTitles_ < OBJ_USER_FIELD_TITLES)
                lstrcpyn(getSZUserFieldTitle(userFieldTitles_++), text, OBJS_USER_FIELD_TITLE_SIZE);
            break;
        }
        return true;
    }

    // Every record is in: the lists beside them as read, still relative,
    // the whole store made absolute, and the holes closed.
    bool finish()
    {
        release();
        if (cutShort_)
            return fail(RDWRTREAD_TRUNCATED, "the file was cut short while it was read");
        setNMachines(static_cast<int32_t>(machines_.size()));
        tagMACHINE** machines = getMachineEntries();
        for (size_t i = 0; i < machines_.size(); ++i)
            machines[i] = reinterpret_cast<tagMACHINE*>(uintptr_t{machines_[i]});
        if (listsRead_)
            for (size_t k = 0; k < std::size(rdwrtOrphanLists); ++k)
                keepOrphans(rdwrtOrphanLists[k], orphans_[k]);
        RelabsBreach breach{};
        if (!relabs_makeAbsolute(&breach, &inUse_)) {
            char why[200];
            return fail(RDWRTREAD_REFERENCE, "%s", relabs_describeBreach(breach, why, sizeof why));
        }
        // What the notes cannot pass, the full check judges and names.
        if (char why[200]; !arrays_.allHold() && !rdwrt_checkArrayElements(why, sizeof why))
            return fail(RDWRTREAD_REFERENCE, "%s", why);
        // The configuration's UPKO record is one or none.
        if (op_countObjs(TYPE_HUPKO) > 1)
            return fail(RDWRTREAD_UPKO, "the file holds %d UPKO records", op_countObjs(TYPE_HUPKO));
        if (holes_) {
            const RelabsElementsSeen seen{
                [](const void* notes, uint32_t p, const TypeSet& types, RelabsElementsSeen::Visit visit, void* ctx) {
                    static_cast<const RdwrtArrayNotes*>(notes)->eachMayName(p, types, visit, ctx);
                },
                &arrays_};
            rdwrt_compactPools(&seen);
        }
        if (op_countObjs(TYPE_HUPKO) == 1)
            objs_setUPKODetailsNeedRefreshing(Hupko_getUPKODetailsNeedRefreshing());
        if (getInHouse() && bytes_ != fileSize_ && !production_)
            rdwrtbox_warn("INHOUSE WARNING: There are data bytes in config file past the logical end of data.  (This "
                          "can occur if the file was transmitted over a network in a way that caused padding to a "
                          "certain length.)");
        return true;
    }

    static void keepOrphans(const RdwrtOrphanList& o, const OrphansRead& read)
    {
        if (o.get() != nullptr)
            ocl_del(o.get());
        OCL list = nullptr;
        if (!read.absent) {
            list = ocl_new(std::max<int32_t>(1, static_cast<int32_t>(read.refs.size())));
            for (uint32_t ref : read.refs)
                list = ocl_add(list, static_cast<intptr_t>(ref));
        }
        o.set(list);
    }

    HFILE file_;
    static constexpr uint32_t bufferSize_ = rdwrtRecordBufferSize();
    static_assert(bufferSize_ <= IO_BUFFER_SIZE, "every record fits the transfer buffer");
    uint8_t* buffer_ = nullptr;
    // A 16-bit file's record as read, while it is converted into the buffer.
    uint8_t* packed_ = nullptr;
    bool ioOpen_ = false;
    // The file lost bytes while it was read: what was read is not the file.
    bool cutShort_ = false;
    uint32_t fileSize_ = 0;
    uint32_t bytes_ = 0;
    bool production_ = false;
    // The user fields of the file's records, when they are not today's.
    int32_t oldUserFields_ = 0;

    // The current record.
    uint32_t expected_ = 0;
    uint32_t length_ = 0;
    uint32_t sequence_ = 0;
    uint16_t type_ = 0;
    // Its body: behind its header in the record buffer, or in the transfer buffer.
    uint8_t* body_ = nullptr;

    // Pools.
    int32_t lastPoolIndex_ = -1;
    PoolHdr* pool_ = nullptr;
    // The current pool's type, name, slots per block and decoder, taken once
    // for its records.
    OBJTYPEID poolType_ = TYPE_FREE;
    uint32_t perBlock_ = 1;
    LPCSTR poolName_ = nullptr;
    std::optional<RecDecoder> decoder_;
    bool notesWant_ = false;
    int64_t lastFilled_ = -1;
    // Bytes of the current pool's records behind today's record.
    uint32_t tail_ = 0;
    bool holes_ = false;
    // The slots filled, and the arrays' notes taken from each record placed.
    RelabsSlotsInUse inUse_;
    RdwrtArrayNotes arrays_;
    uint64_t blockBudget_ = 0;
    uint64_t blockBytes_ = 0;

    // Lists and texts, resolved once every record is in.
    bool listsRead_ = false;
    std::vector<uint32_t> machines_;
    OrphansRead orphans_[std::size(rdwrtOrphanLists)];
    int32_t userFieldTitles_ = 0;
};

} // namespace

BOOL rdwrt_readFile(HFILE file, LPCSTR fileName, uint32_t* bytesRead)
{
    LOCALASSERT(bytesRead != nullptr && storeIsEmpty());
    *bytesRead = 0;
    g_failure = ReadFailure{};
    uint32_t bytes = 0;
    bool ok;
    {
        Reader reader(file);
        g_reader = &reader;
        ok = reader.run();
        g_reader = nullptr;
        bytes = reader.bytes();
    }
    if (!ok) {
        resetStore();
        show(RingString(4754), fileName);
        return FALSE;
    }
    *bytesRead = bytes;
    return TRUE;
}

BOOL rdwrt_readRecord()
{
    LOCALASSERT(g_reader != nullptr);
    return g_reader->readRecord();
}

RDWRTREAD rdwrt_getReadFailure(LPCSTR* detail)
{
    if (detail != nullptr)
        *detail = g_failure.detail;
    return g_failure.reason;
}

void rdwrt_refuseInvalidFile()
{
    show(RingString(4751), oglobals_getAppName());
}

void rdwrt_refuseReadFile(LPCSTR fileName)
{
    rdwrt_refuseInvalidFile();
    show(RingString(4754), fileName);
}
