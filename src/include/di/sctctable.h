// The serial CTC list behind the list view: one row per connection of the
// current view, and one row per image pair and run of facing devices.
// Texts come in scratch strings of the ring (objs/msgcat.h).
#pragma once

#include <cstdint>
#include <vector>

#include "di/sctcinfo.h"
#include "objs/ocl.h"

// One image-to-image row: T describes the CTC side, N the CNC side.
struct I2I {
    tagSCTCCPINFO* connection = nullptr;
    tagHEADER* imageT = nullptr;
    tagHCU* cuT = nullptr;
    tagHDEV* devT = nullptr;
    uint32_t unitAddr = 0;
    uint32_t devCount = 0;
    tagHDEV* devN = nullptr;
    tagHCU* cuN = nullptr;
    tagHEADER* imageN = nullptr;

    // The row's text for the column; another column is answered as a
    // connection column of the row's connection.
    const char* getColumnText(const char* column) const;
};

class SCTCList {
public:
    static SCTCList& instance();

    // Takes the current view's connections (which must not be open yet)
    // and builds the rows; the view closes and opens again to refresh.
    void open();
    void close();

    int32_t geti2iCount() const;
    const char* geti2iColumnText(int32_t row, const char* column) const;
    tagSCTCCPINFO* geti2iConnection(int32_t row) const;
    int32_t getc2cCount() const;
    const char* getc2cColumnText(int32_t row, const char* column) const;
    tagSCTCCPINFO* getc2cConnection(int32_t row) const;

private:
    SCTCList() = default;
    void addImageRows(tagSCTCCPINFO* connection);

    OCL list_ = nullptr;
    std::vector<I2I> rows_;
};

// The text of a connection column ("CTC CHPID", "Entry port", ...); null,
// after an internal failure, for a column of neither table.
const char* SCTC_connectionColumnText(const tagSCTCCPINFO* connection, const char* column);
