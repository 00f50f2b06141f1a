#include "hi/hipackage.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "hi/hichange.h"
#include "hi/hiframe.h"
#include "hi/lhrec.h"
#include "hi/rhali.h"
#include "hi/rhhrb.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/records_host.h"

namespace {

struct Field {
    uint32_t at, width;
};
constexpr Field DPI_TEXTS[] = {{8, 8}, {16, 32}, {48, 8}, {56, 8}, {64, 37}, {101, 6}, {107, 10}, {117, 5}};
// Package object and connection records.
constexpr Field DOI_TEXTS[] = {{8, 8}, {16, 32}, {48, 8}};
constexpr uint32_t DOI_TEXTS_END = 56;
constexpr uint32_t ENTRIES_PER_LIST = 4;
constexpr uint32_t LIST_ENTRY_SIZE = sizeof(LHCX2ENTRY);

bool isBlank(uint8_t c)
{
    return c == ' ' || c == '\0' || c == '\t' || c == '\r' || c == '\n';
}

// Trailing white space of each field becomes zeros.
template <size_t N> void trim(uint8_t* record, const Field (&fields)[N])
{
    for (const Field& f : fields)
        for (uint32_t i = f.width; i > 0 && isBlank(record[f.at + i - 1]); --i)
            record[f.at + i - 1] = '\0';
}

void zerosToBlanks(uint8_t* bytes, uint32_t from, uint32_t to)
{
    for (uint32_t i = from; i < to; ++i)
        if (bytes[i] == '\0')
            bytes[i] = ' ';
}

// A name list of `entries` names, in 16-byte entries behind the list's
// head: four fit in the record itself, every further four take 64 bytes.
class CiiList {
public:
    CiiList(int32_t objectCode, uint32_t entries)
        : words_((sizeof(LHCII) + extraEntries(entries) * LIST_ENTRY_SIZE + sizeof(uint64_t) - 1) / sizeof(uint64_t))
    {
        LHCII* l = list();
        std::memcpy(l->szType, "CII", 4);
        l->lObjCode = objectCode;
        l->ulCount = entries;
    }
    LHCII* list() { return reinterpret_cast<LHCII*>(words_.data()); }
    // Entries past the fourth lie beyond the declared record, so they are
    // reached by their byte offset.
    void name(uint32_t entry, const char* text)
    {
        auto* bytes = reinterpret_cast<char*>(words_.data());
        char* field = bytes + offsetof(LHCII, aEntries) + entry * LIST_ENTRY_SIZE + offsetof(LHCX2ENTRY, szName);
        std::memset(field, 0, HRB_NAME_LEN + 1);
        std::memcpy(field, text, strnlen(text, HRB_NAME_LEN));
    }

private:
    static uint32_t extraEntries(uint32_t entries)
    {
        const uint32_t beyond = entries > ENTRIES_PER_LIST ? entries - ENTRIES_PER_LIST : 0;
        return (beyond + ENTRIES_PER_LIST - 1) / ENTRIES_PER_LIST * ENTRIES_PER_LIST;
    }
    std::vector<uint64_t> words_;
};

const char* nameOf(const tagHEADER* object)
{
    if (object->type == TYPE_HOPSYS)
        return reinterpret_cast<const tagHOPSYS*>(object)->szId;
    LOCALASSERT(object->type == TYPE_HPROC);
    return reinterpret_cast<const tagHPROC*>(object)->szProcId;
}

using Configure = uint32_t (*)(const char*, const tagHEADER*, const LHCII*, uint32_t);

int32_t configure(Configure send, const char* package, OCL objects)
{
    LOCALASSERT(package != nullptr && ocl_size(objects) > 0);
    return inHostChange([&] {
        const int32_t n = ocl_size(objects);
        std::vector<CiiList> lists;
        lists.reserve(static_cast<size_t>(n - 1));
        for (int32_t i = 1; i < n; ++i) {
            const auto* object = reinterpret_cast<const tagHEADER*>(ocl_at(objects, i));
            lists.emplace_back(object->type == TYPE_HOPSYS ? HRB_OPSYS : HRB_PROC, 1);
            lists.back().name(0, nameOf(object));
        }
        // The request takes the lists as one array of LH records.
        std::vector<LHCII> records;
        for (CiiList& l : lists)
            records.push_back(*l.list());
        const auto* first = reinterpret_cast<const tagHEADER*>(ocl_at(objects, 0));
        return send(package, first, records.empty() ? nullptr : records.data(), static_cast<uint32_t>(records.size()));
    });
}

} // namespace

int32_t hi_obj_connect(const char* package, OCL objects)
{
    return configure(rhCnfg_connect, package, objects);
}

int32_t hi_obj_disconnect(const char* package, OCL objects)
{
    return configure(rhCnfg_disconnect, package, objects);
}

int32_t hi_dpi_delete(OCL packages)
{
    const int32_t n = ocl_size(packages);
    LOCALASSERT(n > 0);
    return inHostChange([&] {
        const auto* first = reinterpret_cast<const uint8_t*>(ocl_at(packages, 0));
        if (n == 1)
            return rhDPI_delete(first, nullptr);
        CiiList list(HRB_DPI, static_cast<uint32_t>(n - 1));
        for (int32_t i = 1; i < n; ++i)
            list.name(static_cast<uint32_t>(i - 1), reinterpret_cast<const char*>(ocl_at(packages, i)) + RH_DPI_NAME);
        return rhDPI_delete(first, list.list());
    });
}

int32_t hi_dpi_add_or_update(uint8_t** record, int32_t update)
{
    LOCALASSERT(record != nullptr && *record != nullptr);
    return inHostChange([&] {
        zerosToBlanks(*record, HOMREC_HEADER, RH_DPI_SIZE);
        const uint32_t rc = rhDPI_add_or_update(record, update);
        trim(*record, DPI_TEXTS);
        return rc;
    });
}

int32_t hi_dpi_get(uint8_t** reply, OCL* packages, OCL* objects, OCL* connections)
{
    LOCALASSERT(packages != nullptr && objects != nullptr && connections != nullptr);
    const uint32_t rc = rhDPI_getAll(reply, packages, objects, connections);
    if (rh_failed(static_cast<int32_t>(rc)))
        return static_cast<int32_t>(rc);
    for (int32_t i = 0; i < ocl_size(*packages); ++i) {
        if (rhHOMRecLength(reinterpret_cast<const uint8_t*>(ocl_at(*packages, i))) < RH_DPI_SIZE) {
            for (OCL* list : {packages, objects, connections})
                ocl_rebuild(
                    list, 1, [](intptr_t, int32_t, const void*) { return false; }, nullptr);
            op_freeMem(*reply);
            *reply = nullptr;
            return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
        }
    }
    for (int32_t i = 0; i < ocl_size(*packages); ++i)
        trim(reinterpret_cast<uint8_t*>(ocl_at(*packages, i)), DPI_TEXTS);
    for (OCL list : {*objects, *connections})
        for (int32_t i = 0; i < ocl_size(list); ++i) {
            auto* record = reinterpret_cast<uint8_t*>(ocl_at(list, i));
            LOCALASSERT(rhHOMRecLength(record) >= DOI_TEXTS_END);
            trim(record, DOI_TEXTS);
        }
    return static_cast<int32_t>(rc);
}

int32_t hi_dpi_query_size(const char* package, uint32_t* size)
{
    return static_cast<int32_t>(rhDPI_querySize(package, size));
}

int32_t hi_pxi_transmit(const uint8_t* pxi, uint8_t* dpi)
{
    LOCALASSERT(pxi != nullptr && dpi != nullptr);
    std::vector<uint8_t> sent(pxi, pxi + RH_PXI_SIZE);
    zerosToBlanks(sent.data(), HOMREC_HEADER, RH_PXI_SIZE);
    const uint32_t rc = rhPXI_transmit(sent.data(), dpi);
    if (!rh_failed(static_cast<int32_t>(rc)))
        trim(dpi, DPI_TEXTS);
    return static_cast<int32_t>(rc);
}
