// What a configuration compare's results go to: the merge compare of the
// record lists and the compare engine drive every report writer through
// these operations.
#pragma once

class KComp_Record;
class KComp_Report;

class KComp_Writer {
public:
    virtual ~KComp_Writer() = default;
    // A row only the new side has.
    virtual void added(KComp_Report* ctx, KComp_Record* row) = 0;
    // A row only the old side has.
    virtual void deleted(KComp_Report* ctx, KComp_Record* row) = 0;
    // A row of equal key on both sides; comparedPart for child rows.
    virtual void compared(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow) = 0;
    virtual void comparedPart(KComp_Report* ctx, KComp_Record* oldRow, KComp_Record* newRow) = 0;
};
