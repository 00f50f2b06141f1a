// A discrepancy list: the objects for which two sources disagree on one
// value, each row with the value proposed from outside (column 0) and the
// one the UPKO holds (column 1) and the user's choice. Rows and texts live
// in one space buffer, freed with the list; rows are only ever appended.
// Each kind of list is a subclass that fills it and applies the choices.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"
#include "objs/spacebuf.h"

struct DiscrepancyRow {
    void* object; // never read by the list itself
    LPCSTR objectText;
    LPCSTR columnText[2];
    int32_t acceptedColumn; // -1: no choice yet
};

class DiscrepancyList {
public:
    static constexpr uint16_t kLiveStamp = 8393;

    DiscrepancyList();
    // Subclasses are deleted through the base.
    virtual ~DiscrepancyList();
    DiscrepancyList(const DiscrepancyList&) = delete;
    DiscrepancyList& operator=(const DiscrepancyList&) = delete;

    // Applies the choices of the rows after the resolved ones, up to the
    // first row without a choice; on success the resolved count moves
    // over them.
    virtual bool resolve(HWND window) = 0;

    // Frees the rows and texts; the stamp and the resolved count become 0.
    void destroy();
    bool isValid() const { return stamp_ == kLiveStamp; }

    // The new row's index.
    int32_t addObject(void* object);
    void setObjectText(int32_t row, LPCSTR text);
    int32_t setColumnText(int32_t row, int32_t column, LPCSTR text);
    // Stores the value as given.
    void setAcceptedColumn(int32_t row, int32_t column);

    int32_t countObjects() const;
    void* getObject(int32_t row) const;
    LPCSTR getObjectText(int32_t row) const;
    LPCSTR getColumnText(int32_t row, int32_t column) const;
    int32_t getAcceptedColumn(int32_t row) const;
    uint32_t getResolvedCount() const { return resolved_; }
    // Over every following row that has a choice, up to the first without.
    void advanceResolved();

private:
    DiscrepancyRow& rowAt(int32_t row) const;
    LPCSTR copy(LPCSTR text);

    spacebuf* space_ = nullptr;
    OCL rows_ = nullptr;
    uint16_t stamp_ = 0;
    uint32_t resolved_ = 0;
};
