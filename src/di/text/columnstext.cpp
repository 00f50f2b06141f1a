#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "columnstable.h"
#include "di/columns.h"
#include "di/iegen.h"
#include "di/nodedesc.h"
#include "di/objname.h"
#include "hi/hobj.h"
#include "objs/vla.h"
#include "textbuf.h"
#include <plat/text.h>

namespace {

const BaseDescriptor& descriptorOf(const uint8_t* bytes)
{
    LOCALASSERT(bytes != nullptr);
    return *reinterpret_cast<const BaseDescriptor*>(bytes);
}

// Eight binary digits of the byte, most significant first.
void appendBits(TextBuf& text, uint8_t byte)
{
    for (int bit = 7; bit >= 0; --bit)
        text.append(((byte >> bit) & 1) != 0 ? '1' : '0');
}

} // namespace

const char* columns_shortText(const void* object)
{
    LOCALASSERT(object != nullptr);
    const OBJTYPEID type = static_cast<const tagHEADER*>(object)->type;
    if (type != TYPE_HCUCHPID && HObj_isDeleted(object))
        return columnsEmpty();
    switch (type) {
    case TYPE_HCHPID:
        return nameObjectBarTextPtr(object);
    case TYPE_HCU:
        return iegen_getObjectKey(IETABLE_CU, object);
    case TYPE_HCUCHPID:
        return columns_shortText(static_cast<const tagHCUCHPID*>(object)->lpHCu);
    case TYPE_HDEV:
        return scratchText(iegen_deviceKey(static_cast<const tagHDEV*>(object)));
    case TYPE_HDEVOS: {
        const tagHOPSYS* opsys = static_cast<const tagHDEVOS*>(object)->lpHOpsys;
        LOCALASSERT(opsys != nullptr);
        return scratchText(fieldText(opsys->szId));
    }
    case TYPE_HPART:
        return scratchText(fieldText(static_cast<const tagHPART*>(object)->szName));
    case TYPE_HPORT:
        return iegen_getObjectKey(IETABLE_PORT, object);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

const char* columns_objectListText(OCL collection)
{
    const int32_t count = ocl_size(collection);
    if (count == 0)
        return columnsEmpty();
    std::vector<std::string> texts(static_cast<size_t>(count));
    std::vector<intptr_t> objects(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        objects[i] = ocl_at(collection, i);
        const char* text = columns_shortText(reinterpret_cast<const void*>(objects[i]));
        texts[i] = text != nullptr ? text : "";
    }
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lstrcmpA(texts[a].c_str(), texts[b].c_str()) < 0; });
    // The caller's collection is left in the order of its texts.
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    bool full = false;
    for (size_t i = 0; i < order.size(); ++i) {
        ocl_put(collection, static_cast<int32_t>(i), objects[order[i]]);
        const std::string& item = texts[order[i]];
        // A list too long for the text ends after its last whole item.
        const size_t needed = item.size() + (text.empty() ? 0 : 1);
        full = full || static_cast<size_t>(text.length()) + needed > RINGSTRING_SIZE - 1;
        if (full)
            continue;
        if (!text.empty())
            text.append(' ');
        text.append(item.c_str());
    }
    return out;
}

const char* columns_objectListTextOfArray(const tagVLA* array)
{
    const int32_t count = vla_size(array);
    OCL collection = ocl_new(count > 0 ? count : 1);
    for (int32_t i = 0; i < count; ++i)
        collection = ocl_add(collection, vla_get(array, i));
    const char* text = columns_objectListText(collection);
    ocl_del(collection);
    return text;
}

bool columns_descriptorPresent(const uint8_t* descriptor)
{
    return descriptor != nullptr && descriptor[4] != 0;
}

const char* columns_descriptorIdText(const uint8_t* descriptor)
{
    if (!columns_descriptorPresent(descriptor))
        return columnsEmpty();
    const BaseDescriptor& ned = descriptorOf(descriptor);
    std::string text = ned.getIdentifierStr();
    text.resize(std::min(text.find('\0'), text.size()));
    if (!text.empty() && !ned.isValid())
        text += " [" + ned.getValidityStr() + "]";
    return scratchText(text);
}

const char* columns_descriptorClassText(const uint8_t* descriptor)
{
    return columns_descriptorPresent(descriptor) ? descriptorOf(descriptor).getClassStr().c_str() : columnsEmpty();
}

const char* columns_descriptorDeviceClassText(const uint8_t* descriptor)
{
    return columns_descriptorPresent(descriptor) ? descriptorOf(descriptor).getDeviceClassText().c_str()
                                                 : columnsEmpty();
}

const char* columns_descriptorTagText(const uint8_t* descriptor)
{
    if (!columns_descriptorPresent(descriptor))
        return columnsEmpty();
    return scratchText(formatString("%4.4X", static_cast<unsigned>(descriptor[30] << 8 | descriptor[31])));
}

const char* columns_descriptorStartBits(const uint8_t* descriptor)
{
    LOCALASSERT(descriptor != nullptr);
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    for (int i = 0; i < 4; ++i) {
        appendBits(text, descriptor[i]);
        text.append(' ');
    }
    return out;
}

const char* columns_statusBitText(uint32_t word)
{
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    for (int shift = 24; shift >= 0; shift -= 8) {
        appendBits(text, static_cast<uint8_t>(word >> shift));
        text.append(' ');
    }
    return out;
}
