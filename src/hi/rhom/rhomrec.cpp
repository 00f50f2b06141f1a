#include "rhomrec.h"

#include <cstring>

#include "objs/lebytes.h"
#include "rhomdc.h"

namespace {

// Records shorter than this carry no extension fields (an older host's).
constexpr uint32_t EXTENSION_MIN_LENGTH = 113;

} // namespace

bool HOMConv::fits(uint64_t offset, uint64_t size)
{
    if (ok() && offset + size <= len_)
        return true;
    fail(RHOM_CONV_BAD_LENGTH);
    return false;
}

uint32_t HOMConv::i4(uint64_t offset)
{
    if (!fits(offset, 4))
        return 0;
    uint8_t* field = rec_ + offset;
    if (toLocal_)
        rhomFieldConv().i32(field);
    const uint32_t value = le_get32(field);
    if (!toLocal_)
        rhomFieldConv().i32(field);
    return value;
}

uint16_t HOMConv::i2(uint64_t offset)
{
    if (!fits(offset, 2))
        return 0;
    uint8_t* field = rec_ + offset;
    if (toLocal_)
        rhomFieldConv().i16(field);
    const uint16_t value = le_get16(field);
    if (!toLocal_)
        rhomFieldConv().i16(field);
    return value;
}

void HOMConv::text(uint64_t offset, uint64_t width)
{
    if (!fits(offset, width) || width == 0)
        return;
    char* field = reinterpret_cast<char*>(rec_ + offset);
    if (toLocal_)
        rhomFieldConv().sna(field, static_cast<int32_t>(width));
    else
        rhomFieldConv().sne(field, static_cast<int32_t>(width));
}

char HOMConv::t1(uint64_t offset)
{
    if (!fits(offset, 1))
        return '\0';
    const char before = static_cast<char>(rec_[offset]);
    text(offset, 1);
    return toLocal_ ? static_cast<char>(rec_[offset]) : before;
}

uint8_t HOMConv::byte(uint64_t offset)
{
    return fits(offset, 1) ? rec_[offset] : 0;
}

void HOMConv::fields(uint64_t base, const HOMField* list, uint32_t count)
{
    for (uint32_t f = 0; f < count && ok(); ++f) {
        const HOMField& field = list[f];
        if ((field.flags & HF_HOST_ONLY) && !towardsHost())
            continue;
        if ((field.flags & HF_EXTENSION) && len_ < EXTENSION_MIN_LENGTH)
            continue;
        for (uint32_t r = 0; r < field.repeat; ++r) {
            const uint64_t start = base + field.offset + static_cast<uint64_t>(r) * field.stride;
            if (field.kind == HF_TEXT) {
                text(start, static_cast<uint64_t>(field.width) * field.count);
                continue;
            }
            for (uint32_t i = 0; i < field.count; ++i) {
                if (field.kind == HF_I4)
                    i4(start + 4ull * i);
                else
                    i2(start + 2ull * i);
            }
        }
    }
}

void HOMConv::entries(uint64_t start, uint32_t stride, uint32_t n, const HOMField* list, uint32_t count)
{
    // A count beyond the record stops at the first entry that does not fit,
    // so a host count never drives more steps than the record has bytes.
    for (uint32_t k = 0; k < n && fits(start + static_cast<uint64_t>(k) * stride, stride); ++k)
        fields(start + static_cast<uint64_t>(k) * stride, list, count);
}

uint32_t rhomConvertRecord(const HOMRecordFormat& format, uint8_t* record, uint32_t length, bool toLocal, bool serving)
{
    HOMConv conv(record, length, toLocal, serving);
    // Towards the workstation the stream has already converted the type.
    if (!toLocal)
        conv.text(0, 4);
    conv.i4(4);
    conv.fields(0, format.fields, format.fieldCount);
    if (format.special && conv.ok())
        format.special(conv);
    return conv.status();
}
