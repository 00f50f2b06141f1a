#include "hi/hdevproc.h"

#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/hproc.h"

namespace {

// The lite data of an attachment has been read from the host.
constexpr uint32_t kLiteDataRead = 1;

tagHOBJ* createAttachment(const void*)
{
    return reinterpret_cast<tagHOBJ*>(HDevProc_create());
}

void copyAttachment(tagHOBJ* object, const void* lh)
{
    auto* attachment = reinterpret_cast<tagHDEVPROC*>(object);
    const auto* record = static_cast<const LHDAI*>(lh);
    attachment->ulCssId = static_cast<uint32_t>(record->ulCssId);
    attachment->ulUnitAddr = static_cast<uint32_t>(record->alField16[0]);
    attachment->ulLiteData = kLiteDataRead;
}

constexpr HObjLoader kAttachmentLoader = {TYPE_HDEVPROC, LHT_DAI, createAttachment, copyAttachment};

} // namespace

tagHDEVPROC* HDevProc_create()
{
    return reinterpret_cast<tagHDEVPROC*>(HObj_saveNew(TYPE_HDEVPROC));
}

int32_t HDevProc_updateFromLHDAI(tagHDEVPROC** attachment, const LHDAI* record)
{
    return HObj_updateFromLH(reinterpret_cast<tagHOBJ**>(attachment), kAttachmentLoader, record);
}

tagHCP* HDevProc_getHCP(tagHDEVPROC* link)
{
    HObj_check(link, TYPE_HDEVPROC);
    return HProc_getHCP(link->lpHProc, link->ulCssId);
}
