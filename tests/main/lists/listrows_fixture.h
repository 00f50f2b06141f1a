// A record type of the tests' own over plain rows outside the pools: texts,
// numbers and yes/no flags that a test sets directly, for queries, filter
// contexts and list caches that need no model.
#pragma once

#include <cstring>
#include <deque>

#include "main/recordtype.h"
#include "recordtype_fixture.h"

namespace liststest {

// Where the list tests keep their profile keys.
inline constexpr char kListSection[] = "KWB";
inline constexpr char kListProfile[] = "lists.ini";

struct ListRow {
    char name[24];
    char kind[24];
    int32_t count;
    float size;
    uint32_t p; // 'Y' for yes
    uint32_t q;
    uint32_t r;
    int32_t other;
};

enum ListRowField : int32_t { F_NAME, F_KIND, F_COUNT, F_SIZE, F_P, F_Q, F_R, F_OTHER, LISTROW_FIELDS };

class ListRowTest : public RecordTypeTest {
protected:
    static RecordField rowField(const char* name, FieldKind kind, uint16_t sources, FieldBinding binding)
    {
        return RecordField{name, 50, kind, sources, binding, 0, {}, nullptr, 0, nullptr};
    }

    void SetUp() override
    {
        RecordTypeTest::SetUp();
        fields_[F_NAME] = rowField("Name", FieldKind::Text, 0, FIELD_BIND(ListRow, TYPE_FREE, name));
        fields_[F_KIND] = rowField("Kind", FieldKind::Text, 0, FIELD_BIND(ListRow, TYPE_FREE, kind));
        fields_[F_COUNT] = rowField("Count", FieldKind::Integer, 0, FIELD_BIND(ListRow, TYPE_FREE, count));
        fields_[F_SIZE] = rowField("Size", FieldKind::Real, 0, FIELD_BIND(ListRow, TYPE_FREE, size));
        fields_[F_P] = rowField("P", FieldKind::YesNo, FS_WORD, FIELD_BIND(ListRow, TYPE_FREE, p));
        fields_[F_Q] = rowField("Q", FieldKind::YesNo, FS_WORD, FIELD_BIND(ListRow, TYPE_FREE, q));
        fields_[F_R] = rowField("R", FieldKind::YesNo, FS_WORD, FIELD_BIND(ListRow, TYPE_FREE, r));
        fields_[F_OTHER] = rowField("Other", FieldKind::Integer, 0, FIELD_BIND(ListRow, TYPE_FREE, other));
        type_ = RecordType{"Test Row", TYPE_FREE, fields_, LISTROW_FIELDS, 4, 0, false, false};
        for (RecordField& f : fields_)
            f.owner = &type_;
    }

    ListRow* row(const char* name, const char* kind = "", int32_t count = 0)
    {
        ListRow& r = rows_.emplace_back();
        std::memset(&r, 0, sizeof r);
        std::strncpy(r.name, name, sizeof r.name - 1);
        std::strncpy(r.kind, kind, sizeof r.kind - 1);
        r.count = count;
        return &r;
    }

    const RecordType* type() const { return &type_; }

private:
    RecordField fields_[LISTROW_FIELDS]{};
    RecordType type_{};
    std::deque<ListRow> rows_;
};

} // namespace liststest
