// The records of a configuration file as bytes, and the file as a release
// whose records had 5 user fields would have written it: tests take a file
// this release writes apart to look at, damage or age it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objs/fieldtab.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"

namespace kwbtest {

// One record of a file: where it starts and what its record header says.
struct FileRecord {
    size_t at;
    uint32_t length;
    uint32_t sequence;
    uint16_t type;
};

// The records of a well-formed file, in order.
inline std::vector<FileRecord> recordsOfFile(const std::string& bytes)
{
    std::vector<FileRecord> records;
    auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = 0; at + 12 <= bytes.size();) {
        FileRecord r{at, le_get32(p + at), le_get32(p + at + 4), le_get16(p + at + 8)};
        if (r.length < 12)
            break;
        records.push_back(r);
        at += r.length;
    }
    return records;
}

inline uint32_t get32(const std::string& bytes, size_t at)
{
    return le_get32(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
}

inline void put32(std::string& bytes, size_t at, uint32_t v)
{
    le_put32(reinterpret_cast<uint8_t*>(bytes.data()) + at, v);
}

inline void put16(std::string& bytes, size_t at, uint16_t v)
{
    le_put16(reinterpret_cast<uint8_t*>(bytes.data()) + at, v);
}

// Where a type's user fields lie in its image; 0 when it has none.
inline uint32_t userFieldsAt(uint32_t type)
{
    const RecTable* t = fieldtab_get(type);
    for (uint32_t i = 0; t != nullptr && i < t->fieldCount; ++i)
        if (t->fields[i].kind == RFK_USERFIELDS)
            return t->fields[i].imgOff;
    return 0;
}

// The file as a release with 5 user fields would have written it, saved by
// the given version (and minor version, when one is given).
inline std::string toFiveUserFields(const std::string& file, int32_t version, int32_t minor = -1)
{
    std::string out;
    uint32_t poolType = 0;
    for (const FileRecord& r : recordsOfFile(file)) {
        std::string rec = file.substr(r.at, r.length);
        if (r.type == RDWRT_REC_HEADER) {
            put32(rec, SAVEHDR_OFF_VERSION, static_cast<uint32_t>(version));
            if (minor >= 0)
                put32(rec, SAVEHDR_OFF_MINOR, static_cast<uint32_t>(minor));
        }
        if (r.type == RDWRT_REC_POOL) {
            poolType = op_typeOfPoolIndex(static_cast<int32_t>(get32(rec, 16) & 0xFFFF));
            if (userFieldsAt(poolType) != 0)
                put32(rec, 12, get32(rec, 12) - 140);
        }
        if (r.type == RDWRT_REC_OBJECT && userFieldsAt(poolType) != 0) {
            uint32_t fields = 12 + userFieldsAt(poolType);
            rec.erase(fields + 20, 140);
            put32(rec, 0, static_cast<uint32_t>(rec.size()));
        }
        out += rec;
    }
    return out;
}

} // namespace kwbtest
