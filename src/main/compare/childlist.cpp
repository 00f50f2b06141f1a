// The record list parsed from a serialised child list: 0x02, the column
// names separated by 0x03, 0x04, then each row the same way.
#include <string>

#include "main/compare/reclist.h"
#include "main/compare/textcursor.h"
#include "objs/imt.h"

namespace {

constexpr char KCOMP_SRL_ITEM_END[] = {KCOMP_SRL_NEXT, KCOMP_SRL_CLOSE, '\0'};

[[noreturn]] void badFormat(const char* which, int expected)
{
    imt_printf("%s: bad format: %s character %02x expected", "KComp_RecList::KComp_RecList", which, expected);
    throw KComp_RecList::x_badfmt{};
}

void expectOpen(KComp_TextCursor& in)
{
    if (in.take() != KCOMP_SRL_OPEN)
        badFormat("srl_open ", KCOMP_SRL_OPEN);
}

// The items up to the closing byte, each handed to `take`.
template <typename Take> void readItems(KComp_TextCursor& in, Take take)
{
    for (uint32_t i = 0;; ++i) {
        const std::string item(in.takeUntil(std::string_view(KCOMP_SRL_ITEM_END, 2)));
        take(i, item);
        const int end = in.take();
        if (end == KCOMP_SRL_CLOSE)
            return;
        if (end != KCOMP_SRL_NEXT)
            badFormat("srl_close", KCOMP_SRL_CLOSE);
    }
}

} // namespace

KComp_RecList::KComp_RecList(void* owner, const char* text) : KComp_RecList(owner)
{
    KComp_TextCursor in(text);
    expectOpen(in);
    readItems(in, [this](uint32_t i, const std::string& name) {
        setNumColumns(i + 1);
        setColumnName(i, name.c_str());
    });
    while (!in.atEnd()) {
        expectOpen(in);
        auto row = std::make_unique<KComp_Record>(this);
        readItems(in, [&row](uint32_t i, const std::string& value) { row->setColumnValue(i, value.c_str()); });
        addRecord(std::move(row));
    }
}
