// The conversion of one record: its fixed fields from the table, bounded by
// the record's length, and the helpers with which the handlers of the
// records with repeating parts walk them.
#pragma once

#include <cstdint>

#include "hi/rhomconv.h"

enum HOMFIELDKIND : uint8_t { HF_I4, HF_I2, HF_TEXT };
enum HOMFIELDFLAG : uint8_t {
    HF_ALWAYS = 0,
    HF_HOST_ONLY = 1, // converted on the way to the host only
    HF_EXTENSION = 2, // only in records of at least 113 bytes
};

// count items of the kind (texts `width` bytes each) one after another from
// offset, repeated `repeat` times `stride` bytes apart.
struct HOMField {
    uint16_t offset;
    uint8_t kind;
    uint8_t flags;
    uint16_t width;
    uint16_t count;
    uint16_t repeat;
    uint16_t stride;
};

constexpr HOMField I4(uint16_t offset, uint16_t count = 1)
{
    return HOMField{offset, HF_I4, HF_ALWAYS, 4, count, 1, 0};
}
constexpr HOMField I2(uint16_t offset, uint16_t count = 1)
{
    return HOMField{offset, HF_I2, HF_ALWAYS, 2, count, 1, 0};
}
constexpr HOMField T(uint16_t offset, uint16_t width, uint16_t count = 1)
{
    return HOMField{offset, HF_TEXT, HF_ALWAYS, width, count, 1, 0};
}
constexpr HOMField groups(HOMField field, uint16_t repeat, uint16_t stride)
{
    field.repeat = repeat;
    field.stride = stride;
    return field;
}
constexpr HOMField flagged(HOMField field, uint8_t flags)
{
    field.flags = flags;
    return field;
}

// One record in conversion. Every read of a count, length or offset gives
// its local value whichever way the record goes, so that a handler walks a
// record the same way in both directions. The first field that does not lie
// inside the record stops the conversion with RHOM_CONV_BAD_LENGTH.
class HOMConv {
public:
    HOMConv(uint8_t* record, uint32_t length, bool toLocal, bool serving = false)
        : rec_(record), len_(length), toLocal_(toLocal), serving_(serving)
    {
    }

    uint8_t* record() const { return rec_; }
    uint32_t length() const { return len_; }
    // The bytes go from host form into local form.
    bool toLocal() const { return toLocal_; }
    // The host's side converts: it reads requests and writes replies.
    bool serving() const { return serving_; }
    // The record is on its way to the host, whichever side converts it:
    // the layout and the fields of that direction apply.
    bool towardsHost() const { return toLocal_ == serving_; }
    bool ok() const { return status_ == RHOM_CONV_OK; }
    uint32_t status() const { return status_; }
    void fail(uint32_t status)
    {
        if (ok())
            status_ = status;
    }

    // True when size bytes from offset lie inside the record; else fails.
    bool fits(uint64_t offset, uint64_t size);
    // Convert the field at offset and give its local value.
    uint32_t i4(uint64_t offset);
    uint16_t i2(uint64_t offset);
    void text(uint64_t offset, uint64_t width);
    // The local value of a one-byte text field, converting it.
    char t1(uint64_t offset);
    // The byte at offset, unconverted (0 when outside the record).
    uint8_t byte(uint64_t offset);
    // Converts a list of fields whose offsets count from base.
    void fields(uint64_t base, const HOMField* list, uint32_t count);
    template <uint32_t N> void fields(uint64_t base, const HOMField (&list)[N]) { fields(base, list, N); }
    // n entries of `stride` bytes from `start`, each with the fields given.
    void entries(uint64_t start, uint32_t stride, uint32_t n, const HOMField* list, uint32_t count);
    template <uint32_t N> void entries(uint64_t start, uint32_t stride, uint32_t n, const HOMField (&list)[N])
    {
        entries(start, stride, n, list, N);
    }

private:
    uint8_t* rec_;
    uint32_t len_;
    bool toLocal_;
    bool serving_;
    uint32_t status_ = RHOM_CONV_OK;
};

// Converts one record by its format; `length` is its local length, already
// checked to lie inside the stream.
uint32_t rhomConvertRecord(const HOMRecordFormat& format, uint8_t* record, uint32_t length, bool toLocal, bool serving);
// A stream, by either side.
uint32_t rhomConvertStream(uint8_t* stream, uint32_t length, bool toLocal, bool serving);

// The handlers of the table (rhomlists.cpp, rhomspecial.cpp, rhomdates.cpp).
void rhomConvCII(HOMConv& c);
void rhomConvCXI(HOMConv& c);
void rhomConvCX2(HOMConv& c);
void rhomConvPLI(HOMConv& c);
void rhomConvPL2(HOMConv& c);
void rhomConvDDI(HOMConv& c);
void rhomConvALI(HOMConv& c);
void rhomConvCTP(HOMConv& c);
void rhomConvCTQ(HOMConv& c);
void rhomConvODI(HOMConv& c);
void rhomConvPRFI(HOMConv& c);
void rhomConvSMI(HOMConv& c);
void rhomConvTXTI(HOMConv& c);
void rhomConvMSI(HOMConv& c);
void rhomConvMTQ(HOMConv& c);
void rhomConvEXI(HOMConv& c);
void rhomConvELP(HOMConv& c);
void rhomConvRWP(HOMConv& c);
void rhomConvICHQ(HOMConv& c);
void rhomConvICUQ(HOMConv& c);
void rhomConvIDDQ(HOMConv& c);
void rhomConvIDPQ(HOMConv& c);
void rhomConvIDRQ(HOMConv& c);
void rhomConvIHQ(HOMConv& c);
void rhomConvISEQ(HOMConv& c);
void rhomConvISIQ(HOMConv& c);
void rhomConvOII(HOMConv& c);
void rhomConvOUI(HOMConv& c);
void rhomConvCLGI(HOMConv& c);
void rhomConvLSCI(HOMConv& c);
void rhomConvLSRI(HOMConv& c);
void rhomConvDVI(HOMConv& c);
void rhomConvIOI(HOMConv& c);
void rhomConvICI(HOMConv& c);
void rhomConvEDI(HOMConv& c);
void rhomConvDSI(HOMConv& c);
void rhomConvISI(HOMConv& c);
