/*
 * Reads the cache section behind a file's data back into the LH caches. hiCacheLoad runs one
 * Loader, which reads the rest of the file into memory, walks its sections through a
 * bounds-checked reader and copies the records into cache slots. The header, HSI and timestamp
 * checks come before the caches are emptied and refilled, and the generic lists are built last,
 * from the filled caches. After a failed run hiCacheLoad empties the caches again and shows a
 * message made from the Failure or the I/O cause.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cacheimage.h"
#include "hi/conslist.h"
#include "hi/genericlist.h"
#include "hi/hicache.h"
#include "hi/hiframe.h"
#include "hi/hiprod.h"
#include "hi/hiupko.h"
#include "hi/lhcache.h"
#include "objs/fatal.h"
#include "objs/file.h"
#include "objs/kwbfile.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"
#include "objs/status.h"
#include "objs/syserr.h"

namespace {

using namespace cachesec;

constexpr int32_t kReadingSectionMsg = 6948;
constexpr int32_t kHeaderCorruptMsg = 6949;
constexpr int32_t kOldVersionMsg = 6950;
constexpr int32_t kCorruptMsg = 6951;
constexpr int32_t kReadingMsg = 6952;
constexpr int32_t kTimestampMsg = 6953;
constexpr int32_t kGenericsMsg = 6954;
constexpr int32_t kMissingMsg = 6955;
constexpr int32_t kReadFailedMsg = 6956;
constexpr int32_t kEndOfFileMsg = 6957;

// What the records of one cache may take in memory: a file cannot claim
// more slots than this, whatever its counts say.
constexpr uint64_t kMaxCacheBytes = 256ull << 20;

// Why a load failed, apart from I/O errors, which Loader::cause() carries. endOfFile may be set
// with an empty text; hiCacheLoad then shows just the end-of-file message.
struct Failure {
    std::string text;
    bool endOfFile = false;
};

class Loader {
public:
    Loader(HFILE file, uint32_t dataEnd, bool obsolete)
        : file_(file), start_(hiCacheSectionStart(dataEnd)), obsolete_(obsolete),
          form_(objs_getInputFileIs16Bit() ? packedForm() : currentForm())
    {
    }
    ~Loader()
    {
        if (statusPushed_)
            msgstack_popMessage();
    }

    // True when the section was read; otherwise *failure says why.
    bool run(Failure* failure);
    DWORD cause() const { return cause_; }

private:
    // Points into tail_ without owning the bytes, so a span is good only while tail_ is neither
    // resized nor destroyed.
    struct Span {
        const uint8_t* bytes;
        uint32_t length;
    };

    bool readTail(Failure* failure);
    bool header(SectionHeader* h, Failure* failure);
    bool records(const SectionHeader& h, std::vector<Span>* spans, Failure* failure);
    bool loadCache(const CacheSection& section, const std::vector<Span>& spans, Failure* failure);
    bool loadConsoles(const SectionHeader& h, const std::vector<Span>& spans, Failure* failure);

    static bool refuse(Failure* failure, int32_t message)
    {
        failure->text = RingString(message);
        return false;
    }
    static bool endOfFile(Failure* failure)
    {
        failure->endOfFile = true;
        return false;
    }

    HFILE file_;
    uint32_t start_;
    bool obsolete_;
    // Also compared by address with packedForm(), so that function must hand out the same object
    // on each call.
    const FileForm& form_;
    std::vector<uint8_t> tail_;
    ByteReader reader_{nullptr, 0};
    DWORD cause_ = 0;
    bool statusPushed_ = false;
    bool consolesPresent_ = false;
};

bool Loader::readTail(Failure* failure)
{
    const LONG size = file_getFileSize(file_);
    const LONG start = static_cast<LONG>(start_);
    if (size < 0 || file_setPosition(file_, start) != start) {
        cause_ = file_causeOfFailure(kwbfile_isHandle(file_));
        return refuse(failure, kCorruptMsg);
    }
    // The rest of the file as it is on disk: its own size bounds the buffer.
    tail_.resize(size > start ? static_cast<size_t>(size - start) : 0);
    // A file that ends at or before the section start leaves the tail empty, and the first
    // header() call then reports the end of file.
    if (!tail_.empty()) {
        const UINT read = file_lread(file_, tail_.data(), static_cast<UINT>(tail_.size()));
        if (read == static_cast<UINT>(HFILE_ERROR)) {
            cause_ = file_causeOfFailure(kwbfile_isHandle(file_));
            return false;
        }
        tail_.resize(read);
    }
    reader_ = ByteReader(tail_.data(), tail_.size());
    return true;
}

bool Loader::header(SectionHeader* h, Failure* failure)
{
    bool badLength = false;
    if (!readSectionHeader(reader_, form_, h, &badLength))
        return endOfFile(failure);
    return !badLength || refuse(failure, kCorruptMsg);
}

// Splits a section's records into spans without copying them. Fixed records take h.length each;
// variable ones carry their own length in four bytes in front, which that length does not include.
// A count of 0 gives an empty list whatever the length field says.
bool Loader::records(const SectionHeader& h, std::vector<Span>* spans, Failure* failure)
{
    spans->clear();
    if (h.count == 0)
        return true;
    const bool variable = (h.flags & FLAG_VARIABLE) != 0;
    if (!variable && (h.length == 0 || h.length > MAX_RECORD_LENGTH))
        return refuse(failure, kCorruptMsg);
    // The least the records can occupy, checked before reserve() so that a false count fails
    // before memory is set aside for it. 1000 fixed records of 200 bytes need 200000 bytes left,
    // 1000 variable ones at least 4000 for their prefixes. The 64-bit product does not wrap.
    const uint64_t least = static_cast<uint64_t>(h.count) * (variable ? 4 : h.length);
    if (least > reader_.left())
        return endOfFile(failure);
    spans->reserve(h.count);
    for (uint32_t i = 0; i < h.count; ++i) {
        uint32_t length = h.length;
        if (variable) {
            const uint8_t* prefix = reader_.take(4);
            if (prefix == nullptr)
                return endOfFile(failure);
            length = getU32(prefix);
            if (length == 0 || length > MAX_RECORD_LENGTH)
                return refuse(failure, kCorruptMsg);
        }
        const uint8_t* bytes = reader_.take(length);
        if (bytes == nullptr)
            return endOfFile(failure);
        spans->push_back({bytes, length});
    }
    return true;
}

bool Loader::loadCache(const CacheSection& section, const std::vector<Span>& spans, Failure* failure)
{
    LLCache* cache = section.cache;
    if (!cache->initialised || (!spans.empty() && &form_ == &packedForm() && !section.hasPackedForm))
        return refuse(failure, kCorruptMsg);
    // Slots already in use count too. With slots of 1024 bytes the limit is 262144 records;
    // exactly that many still pass.
    if ((spans.size() + static_cast<uint64_t>(ll_countUsed(cache))) * cache->slotSize > kMaxCacheBytes)
        return refuse(failure, kCorruptMsg);
    const uint32_t lhSize = cache->recordSize;
    const bool packed = &form_ == &packedForm();
    std::vector<uint8_t> work(packed ? packedSize(section, lhSize) : 0);
    // Each new slot goes to the head: the least recently used record first
    // gives the ring of the file back.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        auto* record = static_cast<uint8_t*>(ll_newRecord(cache)->lpLHObj);
        std::memset(record, 0, lhSize);
        if (packed) {
            // The buffer is shared by the records, so it is cleared each time: a short record must
            // be followed by zeros, not by the end of the one before it.
            std::fill(work.begin(), work.end(), 0);
            std::memcpy(work.data(), span->bytes, std::min<size_t>(span->length, work.size()));
            widenPacked(section, work.data(), record, lhSize);
        } else {
            std::memcpy(record, span->bytes, std::min(span->length, lhSize));
        }
    }
    return true;
}

// The console list is one record holding an array of entries, hence at most one record and one
// such section per file. For an obsolete file its presence is noted and nothing is built.
bool Loader::loadConsoles(const SectionHeader& h, const std::vector<Span>& spans, Failure* failure)
{
    if (consolesPresent_ || h.count > 1)
        return refuse(failure, kCorruptMsg);
    consolesPresent_ = true;
    if (obsolete_)
        return true;
    const ConsoleLayout& l = form_.console;
    std::vector<ConsListCacheRecord> entries;
    if (!spans.empty()) {
        if (spans[0].length % l.size != 0)
            return refuse(failure, kCorruptMsg);
        entries.resize(spans[0].length / l.size);
        for (size_t i = 0; i < entries.size(); ++i) {
            const uint8_t* at = spans[0].bytes + i * l.size;
            ConsListCacheRecord& entry = entries[i];
            entry = {};
            std::memcpy(entry.szOpsysId, at, CONSOLE_ID_WIDTH - 1);
            const uint8_t* selector = at + l.selectorOffset;
            entry.lSelector = static_cast<int32_t>(l.selectorWidth == 2 ? getU16(selector) : getU32(selector));
            entry.ulDevId = static_cast<int32_t>(getU32(at + l.valueOffset));
        }
    }
    consList_createFromCache(entries.data(), static_cast<int32_t>(entries.size()));
    return true;
}

bool Loader::run(Failure* failure)
{
    if (!readTail(failure))
        return false;
    SectionHeader h;
    if (!header(&h, failure))
        return false;
    // Another name here fails with neither text nor cause, so hiCacheLoad returns its error code
    // without showing a message.
    if (h.name != "Cache Header")
        return false;
    if (h.count != 1 || h.length == 0 || h.length > MAX_RECORD_LENGTH)
        return refuse(failure, kHeaderCorruptMsg);
    const uint8_t* record = reader_.take(h.length);
    if (record == nullptr)
        return endOfFile(failure);
    // Decoding reads at fixed offsets, so a header shorter than the form is padded with zeros up
    // to its size.
    std::vector<uint8_t> headerBytes(std::max(h.length, form_.cacheHeader.size), 0);
    std::memcpy(headerBytes.data(), record, h.length);
    const CacheHeader cacheHeader = decodeCacheHeader(headerBytes.data(), form_);
    if (cacheHeader.version < HI_CACHE_VERSION) {
        char extra[160] = "";
        if (getInHouse())
            std::snprintf(extra, sizeof extra,
                          "\nEXTRA IN-HOUSE INFO:\nOur KWR cache version %d    File's KWR cache version %d\n\n",
                          HI_CACHE_VERSION, cacheHeader.version);
        failure->text = formattedMessage(kOldVersionMsg, extra);
        return false;
    }

    if (!header(&h, failure))
        return false;
    if (h.name != "HSI" || h.count != 1)
        return refuse(failure, kCorruptMsg);
    // The session record is not used again: passed over whatever its length.
    if (reader_.take(h.length) == nullptr)
        return endOfFile(failure);
    msgstack_pushMessage(RingString(kReadingMsg));
    statusPushed_ = true;

    // Name and token must both match the loaded UPKO; having none loaded counts as a mismatch. An
    // obsolete file skips this, since its records are not kept.
    if (!obsolete_) {
        const tagHUPKO* upko = objs_getHUPKOPtr();
        if (upko == nullptr ||
            std::strncmp(upko->szUpkoName, cacheHeader.upkoName,
                         std::min<size_t>(sizeof upko->szUpkoName, UPKO_NAME_WIDTH)) != 0 ||
            timestamp_compare(cacheHeader.timestamp, upko->abUpkoToken) != HI_TS_IDENTICAL)
            return refuse(failure, kTimestampMsg);
    }

    // The caches are emptied before the first record goes in. hiCacheLoad restores the enlarge
    // setting and frees the GGI cache, whatever the outcome.
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
    lh_setEnlargeAllowed(true);
    lh_createGGICache();

    std::vector<const CacheSection*> present;
    std::vector<Span> spans;
    // The section count includes the Cache Header and HSI already read, hence the start at 2. Two
    // saved caches give a count of 5, and the loop reads three sections: both caches and the
    // console list.
    for (uint32_t read = 2; read < cacheHeader.sections; ++read) {
        if (!header(&h, failure))
            return false;
        msgstack_replaceTopMessage(
            formattedMessage(kReadingSectionMsg, sectionDescription(h.name, getInHouse())).c_str());
        if (!records(h, &spans, failure))
            return false;
        // A section of unknown name is passed over, as records() has already moved the reader past
        // its bytes. For an obsolete file the cache sections are checked in the same way but not
        // loaded.
        if (const CacheSection* section = cacheSectionNamed(h.name)) {
            present.push_back(section);
            if (!obsolete_ && !loadCache(*section, spans, failure))
                return false;
        } else if (h.name == "Console List" && !loadConsoles(h, spans, failure)) {
            return false;
        }
    }
    if (reader_.left() > 0 && getInHouse())
        hiShowInformation("INHOUSE WARNING: Extra data bytes present in file beyond logical end of cache.");
    if (obsolete_)
        return true;
    // Each cache that a save would write must have had a section, even an empty one. The
    // comparison is by address, so cacheSectionNamed() has to return elements of cacheSections().
    for (const CacheSection& section : cacheSections()) {
        if (section.cache->initialised && section.cache->saved &&
            std::find(present.begin(), present.end(), &section) == present.end())
            return refuse(failure, kMissingMsg);
    }
    if (!consolesPresent_)
        return refuse(failure, kMissingMsg);
    msgstack_replaceTopMessage(RingString(kGenericsMsg));
    if (genericList_buildFromCache(RingString(kGenericsMsg)) != 0)
        return refuse(failure, kCorruptMsg);
    return true;
}

} // namespace

// Returns 0 when the section was read, also for an obsolete file, whose caches nevertheless end up
// empty; otherwise HI_RC_CACHE_IO. The enlarge setting is put back as it was on entry.
int32_t hiCacheLoad(HFILE file, uint32_t dataEnd, bool obsolete)
{
    LOCALASSERT(getConfigIsProd());
    const bool enlarge = lh_enlargeAllowed();
    Failure failure;
    bool loaded = false;
    DWORD cause = 0;
    {
        // The inner scope ends the Loader, and with it its status message, before the caches are
        // reset and a failure is shown.
        Loader loader(file, dataEnd, obsolete);
        loaded = loader.run(&failure);
        cause = loader.cause();
    }
    if (!loaded || obsolete) {
        hiReleaseProdFileResources();
        hiReinitCacheToSmallAndEmpty();
    }
    lh_setEnlargeAllowed(enlarge);
    lh_freeGGICache();
    if (loaded)
        return 0;
    std::string text = failure.text;
    if (cause != 0)
        text = formattedMessage(kReadFailedMsg, objs_systemErrorText(static_cast<int32_t>(cause)));
    if (failure.endOfFile)
        text += RingString(kEndOfFileMsg);
    if (!text.empty())
        hiShowInformation(text.c_str());
    return HI_RC_CACHE_IO;
}
