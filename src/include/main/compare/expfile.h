// Reads one exported table file into a record list: the header line gives
// the table name, the separator and the column names, every further line is
// one row. The file is outside input: lines are read whole up to the table
// import's limit, every byte goes through one bounds-checked cursor, and
// nothing read sizes a loop or an allocation.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "main/compare/reclist.h"
#include "main/compare/textcursor.h"

class KComp_ExpFileReader : public KComp_RecList {
public:
    explicit KComp_ExpFileReader(void* owner);
    ~KComp_ExpFileReader() override;

    // Opens the file for reading as text; 0, or -1 after "can't open".
    int32_t open(const char* path);
    int32_t close();
    // The header and every row, then sorted by key; 0 at the end of the
    // file, -1 on an error (the rows read before it stay).
    int32_t read();
    int32_t readhdr();
    // Also marks the column as holding compound keys where the catalogue says so.
    int32_t setColumnName(uint32_t i, const char* name) override;

private:
    struct FileCloser {
        void operator()(FILE* file) const;
    };
    int32_t readLine();
    int32_t nextToken();
    int32_t readRecord();
    bool tokenIsSeparator() const;

    const char* fileName_ = "";
    std::unique_ptr<FILE, FileCloser> file_;
    std::string line_;
    KComp_TextCursor cursor_;
    uint32_t lineNumber_ = 0;
    std::string token_;
    int separatorChar_ = -1;
    std::unique_ptr<KComp_Record> current_;
};
