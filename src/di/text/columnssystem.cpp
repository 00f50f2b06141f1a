// Columns of system images and their status texts.
#include <cstring>
#include <string>

#include "columnskinds.h"
#include "columnstable.h"
#include "di/columns.h"
#include "di/hitext.h"
#include "di/nodedesc.h"
#include "di/osystem.h"
#include "textbuf.h"

namespace {

const char* resetStatus(const OSystem* s)
{
    return scratchText(s->status.getResetString().c_str());
}

// The primary system reports its own communication, the others their
// session with it.
const char* sessionStatus(const OSystem* s)
{
    return scratchText(s->status.getSarnetString(s->primary).c_str());
}

const char* backoutStatus(const OSystem* s)
{
    return scratchText(s->status.getBackoutString().c_str());
}

const char* activationStatus(const OSystem* s)
{
    switch (s->status.activationStatus) {
    case 1:
        return scratchText("In sync with hardware");
    case 2:
        return scratchText("Out of sync with hardware");
    case 3:
        return scratchText("No valid hardware token exists");
    default:
        return scratchText("Invalid value returned from the host");
    }
}

const NodeDescriptor& systemDescriptor(const OSystem* s)
{
    return static_cast<const NodeDescriptor&>(s->status.physicalData);
}

const uint8_t* descriptorBytes(const OSystem* s)
{
    return reinterpret_cast<const uint8_t*>(&s->status.physicalData);
}

const char* hostDescription(const OSystem* s)
{
    const auto* host = s->getHPP();
    if (host == nullptr)
        return columnsEmpty();
    if (host->type == TYPE_HPART)
        return scratchText(fieldText(reinterpret_cast<const tagHPART*>(host)->szDescription));
    LOCALASSERT(host->type == TYPE_HPROC);
    return HObj_getTextDescription(host);
}

using SystemText = ColumnEntry<const OSystem*, const char*>;
const SystemText kSystemNames[] = {
    {"Clowder", [](const OSystem* s) -> const char* { return s->clowderName.c_str(); }},
    {"System", [](const OSystem* s) -> const char* { return s->systemName.c_str(); }},
    {"Processor Id", [](const OSystem* s) -> const char* { return s->processorId.c_str(); }},
    {"Mode", [](const OSystem* s) -> const char* { return s->getSystemMode().c_str(); }},
    {"Partition Id", [](const OSystem* s) -> const char* { return s->partitionId.c_str(); }},
    {"Sarnet Name", [](const OSystem* s) -> const char* { return s->applName.c_str(); }},
    {"Skelda release", [](const OSystem* s) -> const char* { return s->skeldaRelease.c_str(); }},
    {"EDT", [](const OSystem* s) -> const char* { return s->edt.c_str(); }},
    {"OS Config", [](const OSystem* s) -> const char* { return s->osConfig.c_str(); }},
    {"Active UPKO Name", [](const OSystem* s) -> const char* { return s->activeUpkoName.c_str(); }},
    {"Description", [](const OSystem* s) -> const char* { return hostDescription(s); }},
};

// Columns that an image without an application name leaves empty.
const SystemText kSystemStatus[] = {
    {"NED start", [](const OSystem* s) -> const char* { return columns_descriptorStartBits(descriptorBytes(s)); }},
    {"Status bits", [](const OSystem* s) -> const char* { return columns_statusBitText(s->status.statusBits); }},
    {"Activation status", [](const OSystem* s) -> const char* { return activationStatus(s); }},
    {"Reset status", [](const OSystem* s) -> const char* { return resetStatus(s); }},
    {"Session status", [](const OSystem* s) -> const char* { return sessionStatus(s); }},
    {"Backout status", [](const OSystem* s) -> const char* { return backoutStatus(s); }},
    {"NED Validity", [](const OSystem* s) -> const char* { return systemDescriptor(s).getValidityStr().c_str(); }},
    {"NED Node", [](const OSystem* s) -> const char* { return systemDescriptor(s).getNodeStr().c_str(); }},
    {"NED Class", [](const OSystem* s) -> const char* { return systemDescriptor(s).getClassStr().c_str(); }},
    {"NED WWID", [](const OSystem* s) -> const char* { return columns_descriptorIdText(descriptorBytes(s)); }},
};

// The image columns of processor and partition rows.
const SystemText kImageNames[] = {
    {"Clowder", [](const OSystem* s) -> const char* { return s->clowderName.c_str(); }},
    {"System", [](const OSystem* s) -> const char* { return s->systemName.c_str(); }},
    {"Sarnet Name", [](const OSystem* s) -> const char* { return s->applName.c_str(); }},
};
const SystemText kImageStatus[] = {
    {"Reset status", [](const OSystem* s) -> const char* { return resetStatus(s); }},
    {"Session status", [](const OSystem* s) -> const char* { return sessionStatus(s); }},
    {"Backout status", [](const OSystem* s) -> const char* { return backoutStatus(s); }},
};

} // namespace

const char* columnsSystem_text(const char* column, const OSystem* image)
{
    LOCALASSERT(image != nullptr);
    if (const SystemText* entry = columnEntry(kSystemNames, column))
        return entry->value(image);
    const SystemText* entry = columnEntry(kSystemStatus, column);
    if (entry == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return image->applName.empty() ? columnsEmpty() : entry->value(image);
}

int32_t columnsSystem_bool(const char* column, const OSystem* image)
{
    LOCALASSERT(image != nullptr);
    if (std::strcmp(column, "Token Match Status") != 0)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return image->tokenMatch ? 1 : 0;
}

const char* columns_imageSystemText(const void* object, const char* column)
{
    const OSystem* image = OSystem::find(static_cast<const tagHEADER*>(object));
    if (image == nullptr)
        return columnsEmpty();
    if (const SystemText* entry = columnEntry(kImageNames, column))
        return entry->value(image);
    const SystemText* entry = columnEntry(kImageStatus, column);
    if (entry == nullptr)
        return nullptr;
    return image->applName.empty() ? columnsEmpty() : entry->value(image);
}
