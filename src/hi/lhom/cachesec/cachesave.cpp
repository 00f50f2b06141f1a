/*
 * Writes the cache section behind a file's data in the order that hiCacheLoad reads back: Cache
 * Header, HSI, one section per saved cache, then the console list. hiCacheSave moves the file to
 * the section start and passes one SectionWriter through the write functions; it buffers their
 * bytes and remembers the first failure. Those functions do not check for errors themselves, so
 * the result is known only after the final flush().
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cacheimage.h"
#include "hi/conslist.h"
#include "hi/genericlist.h"
#include "hi/hicache.h"
#include "hi/hiframe.h"
#include "hi/lhcache.h"
#include "hi/rhsession.h"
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

constexpr int32_t kAppendingMsg = 6958;
constexpr int32_t kAppendingSectionMsg = 6959;
constexpr int32_t kAppendFailedMsg = 6960;
constexpr int32_t kAppendingConsolesMsg = 6961;

// Every write of one save, gathered into blocks so that a section of small
// records costs a few writes; the first short one stops the rest.
class SectionWriter {
public:
    explicit SectionWriter(HFILE file) : file_(file) {}

    bool ok() const { return ok_; }
    DWORD cause() const { return cause_; }

    void write(const void* bytes, size_t count)
    {
        const auto* from = static_cast<const uint8_t*>(bytes);
        pending_.insert(pending_.end(), from, from + count);
        if (pending_.size() >= kBlock)
            flush();
    }
    void write(const std::vector<uint8_t>& bytes) { write(bytes.data(), bytes.size()); }
    void header(const char* name, uint32_t length, uint32_t count)
    {
        write(encodeSectionHeader(name, length, count));
        ++sections_;
    }
    uint32_t sections() const { return sections_; }
    // Empties the buffer even after a failure, so later writes are dropped rather than piled up. A
    // remainder below the 256 KiB that write() waits for goes out only through an explicit last
    // call.
    void flush()
    {
        if (ok_ && !pending_.empty() &&
            file_lwrite(file_, reinterpret_cast<LPCSTR>(pending_.data()), static_cast<UINT>(pending_.size())) !=
                pending_.size())
            fail();
        pending_.clear();
    }
    // The cause is fetched right after the failing file call. flush() tests ok_ first, so later
    // writes do not overwrite it.
    void fail()
    {
        ok_ = false;
        cause_ = file_causeOfFailure(kwbfile_isHandle(file_));
    }

private:
    static constexpr size_t kBlock = 256 * 1024;
    HFILE file_;
    std::vector<uint8_t> pending_;
    bool ok_ = true;
    DWORD cause_ = 0;
    uint32_t sections_ = 0;
};

// The count passed in includes this section itself. Without a UPKO the name and timestamp stay
// zero.
void writeCacheHeader(SectionWriter& out, uint32_t sections)
{
    CacheHeader header;
    header.version = HI_CACHE_VERSION;
    header.sections = sections;
    if (const tagHUPKO* upko = objs_getHUPKOPtr()) {
        std::memcpy(header.upkoName, upko->szUpkoName, strnlen(upko->szUpkoName, sizeof upko->szUpkoName));
        std::memcpy(header.timestamp, upko->abUpkoToken, TIMESTAMP_WIDTH);
    }
    out.header("Cache Header", currentForm().cacheHeader.size, 1);
    out.write(encodeCacheHeader(header));
}

void writeCache(SectionWriter& out, const CacheSection& section)
{
    msgstack_replaceTopMessage(formattedMessage(kAppendingSectionMsg, section.description).c_str());
    const LLCache& cache = *section.cache;
    // The count goes into the header first and then bounds the walk from the head, so header and
    // records agree. Loading inserts in reverse to restore this order.
    const int32_t count = ll_countUsed(&cache);
    out.header(section.name, cache.recordSize, static_cast<uint32_t>(count));
    const ROItem* item = cache.lpHead;
    for (int32_t i = 0; i < count; ++i, item = ll_next(item)) {
        LOCALASSERT(item->eROItemStatus == ROI_InUse && ll_slotSize(cache.recordSize) == cache.slotSize);
        out.write(item->lpLHObj, cache.recordSize);
    }
}

// Adds one entry per id. The buffer grows by whole zero-filled entries, so short system ids are
// padded with zeros; positions are kept as offsets because resize() may move the bytes.
void appendConsoles(std::vector<uint8_t>& bytes, const char* opsysId, OCL ids, uint32_t selector)
{
    const ConsoleLayout& l = currentForm().console;
    for (int32_t i = 0, n = ocl_size(ids); i < n; ++i) {
        const size_t at = bytes.size();
        bytes.resize(at + l.size, 0);
        std::memcpy(&bytes[at], opsysId, strnlen(opsysId, CONSOLE_ID_WIDTH - 1));
        putU32(&bytes[at + l.selectorOffset], selector);
        putU32(&bytes[at + l.valueOffset], static_cast<uint32_t>(ocl_at(ids, i)));
    }
}

void writeConsoles(SectionWriter& out)
{
    msgstack_replaceTopMessage(formattedMessage(kAppendingConsolesMsg, "consoles").c_str());
    std::vector<uint8_t> entries;
    uint32_t expected = 0;
    consList_resetCurrentPosition();
    for (const ConsListEntry* entry = consList_next(); entry != nullptr; entry = consList_next()) {
        // Ids from oclEligible get selector 1 and those from oclConsoles 0; the loader hands the
        // value on in lSelector.
        appendConsoles(entries, entry->lpHOpsys->szId, entry->oclEligible, 1);
        appendConsoles(entries, entry->lpHOpsys->szId, entry->oclConsoles, 0);
        expected += static_cast<uint32_t>(ocl_size(entry->oclEligible) + ocl_size(entry->oclConsoles));
    }
    consList_resetCurrentPosition();
    LOCALASSERT(entries.size() == expected * currentForm().console.size);
    // The whole list is one record, as long as its entries together. With no entries the count is
    // 0, which the loader takes as a present but empty list.
    out.header("Console List", static_cast<uint32_t>(entries.size()), entries.empty() ? 0 : 1);
    out.write(entries);
}

} // namespace

// Rounds up to a multiple of 512: 1000 gives 1024, 1024 stays 1024, and 1025 gives 1536. Loading
// uses it too, so a change here would misplace the section in files already written.
uint32_t hiCacheSectionStart(uint32_t dataEnd)
{
    return (dataEnd + 511u) / 512u * 512u;
}

int32_t hiCacheSave(HFILE file, uint32_t dataEnd)
{
    msgstack_pushMessage(RingString(kAppendingMsg));
    lh_createGGICache();
    const bool enlarge = lh_setEnlargeAllowed(true);
    genericList_fillCache();
    lh_setEnlargeAllowed(enlarge);

    std::vector<const CacheSection*> saved;
    for (const CacheSection& section : cacheSections()) {
        if (section.cache->initialised && section.cache->saved)
            saved.push_back(&section);
    }
    // Three more than the caches: Cache Header, HSI and Console List. The count is written in the
    // first section, so the caches are chosen before writing starts.
    const uint32_t sections = 3 + static_cast<uint32_t>(saved.size());
    SectionWriter out(file);
    const LONG start = static_cast<LONG>(hiCacheSectionStart(dataEnd));
    if (file_setPosition(file, start) != start) {
        out.fail();
    } else {
        writeCacheHeader(out, sections);
        out.header("HSI", rh_sizeofHSI(), 1);
        out.write(rh_getGlpHSI(), rh_sizeofHSI());
        for (const CacheSection* section : saved)
            writeCache(out, *section);
        writeConsoles(out);
        out.flush();
        if (out.ok())
            LOCALASSERT(out.sections() == sections);
    }
    lh_freeGGICache();
    msgstack_popMessage();
    if (out.ok())
        return 0;
    if (out.cause() != 0)
        hiShowInformation(
            formattedMessage(kAppendFailedMsg, objs_systemErrorText(static_cast<int32_t>(out.cause()))).c_str());
    return HI_RC_CACHE_IO;
}
