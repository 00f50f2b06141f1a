// Hand-made mismatch records in a list, numbered in the order they are
// made, as the list writer would hand them on; their messages go with them.
#pragma once

#include <deque>

#include "di/mismatch.h"
#include "main/compare/list.h"

namespace comparetest {

class MismatchRecords {
public:
    MismatchRecords() = default;
    MismatchRecords(const MismatchRecords&) = delete;
    MismatchRecords& operator=(const MismatchRecords&) = delete;
    ~MismatchRecords()
    {
        for (s_mismatch& m : records_)
            delete[] m.message;
    }
    s_mismatch* add(uint8_t kind, uint8_t verb, const char* table, const char* name, const s_mismatch* parent = nullptr)
    {
        s_mismatch& m = records_.emplace_back();
        m.kind = kind;
        m.verb = verb;
        m.table = table;
        m.name = name;
        m.parent = parent;
        m.id = static_cast<uint32_t>(records_.size());
        list_.append(&m);
        return &m;
    }
    KComp_List* list() { return &list_; }

private:
    std::deque<s_mismatch> records_;
    KComp_List list_;
};

} // namespace comparetest
