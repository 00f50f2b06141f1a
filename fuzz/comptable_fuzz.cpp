// Fuzz target of the compare's exported-table reader and its child-list
// parser. An input whose first byte is even is one table file: read into a
// record list, every value read to its end, the list sorted and searched and
// merge-compared with itself. An odd first byte makes the rest a serialised
// child list, parsed or refused with KComp_RecList::x_badfmt. A crash, a
// sanitizer report, a leak or an internal failure (which aborts) is a
// finding; so is a list that breaks its own order.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_root.h"
#include "main/compare/expfile.h"
#include "main/compare/report.h"
#include "main/compare/writer.h"
#include "marlock/startobjs.h"

namespace {

std::string g_file;

void check(bool holds)
{
    if (!holds)
        abort();
}

// Takes every row it is handed and reads it whole.
class ReadingWriter : public KComp_Writer {
public:
    void added(KComp_Report*, KComp_Record* row) override { read(row); }
    void deleted(KComp_Report*, KComp_Record* row) override { read(row); }
    void compared(KComp_Report*, KComp_Record* oldRow, KComp_Record* newRow) override
    {
        read(oldRow);
        read(newRow);
        check(oldRow->compareKey(*newRow) == 0);
    }
    void comparedPart(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow) override
    {
        compared(ctx, oldRow, newRow);
    }
    void beginReport(KComp_Report*, int32_t, const char*) override {}
    void endReport(KComp_Report*, int32_t, const char*) override {}
    int32_t writeTitle(KComp_Report*) override { return 0; }
    int32_t writeSummary(KComp_Report*) override { return 0; }
    void* getOutput() override { return nullptr; }

    static void read(const KComp_Record* row)
    {
        for (uint32_t i = 0; i < row->numColumns(); ++i)
            (void)std::strlen(row->getColumnValue(i));
    }
};

// `list` and `again` were read from the same input.
void walk(KComp_RecList& list, KComp_RecList& again, int32_t mode)
{
    for (uint32_t i = 0; i < list.numRecords(); ++i) {
        ReadingWriter::read(list.getRecord(i));
        if (i > 0 && mode == 1)
            check(list.getRecord(i - 1)->compareKey(*list.getRecord(i)) <= 0);
    }
    if (list.numColumns() == 0)
        return;
    list.sortByKey();
    again.sortByKey();
    KComp_Report ctx(0);
    ReadingWriter writer;
    ctx.setWriter(&writer);
    for (int32_t option = 0; option < KCOMP_NUM_OPTIONS; ++option)
        ctx.SetOption(option, 1);
    check(list.compareWith(again, &ctx, mode) == 0);
    check(list.sort(0) == 0);
    for (uint32_t i = 0; i < list.numRecords(); ++i) {
        uint32_t index = 0;
        const char* key = list.getRecord(i)->getColumnValue(0);
        check(list.find(0, key, index) == 0);
        check(std::strcmp(list.getRecord(index)->getColumnValue(0), key) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_file = fuzz_startRoot() + "/table.txt";
    marlock_startObjs(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 1) {
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        try {
            KComp_RecList list(nullptr, text.c_str());
            KComp_RecList again(nullptr, text.c_str());
            walk(list, again, 2);
        } catch (const KComp_RecList::x_badfmt&) {
        }
        return 0;
    }
    FILE* f = std::fopen(g_file.c_str(), "wb");
    if (f == nullptr || std::fwrite(data + 1, 1, size - 1, f) != size - 1 || std::fclose(f) != 0)
        abort();
    KComp_ExpFileReader reader(nullptr);
    KComp_ExpFileReader again(nullptr);
    check(reader.open(g_file.c_str()) == 0 && again.open(g_file.c_str()) == 0);
    const int32_t result = reader.read();
    check((result == 0 || result == -1) && again.read() == result);
    walk(reader, again, 1);
    check(reader.close() == 0);
    return 0;
}
