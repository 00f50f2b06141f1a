// What the two dialogs of a device set's processor attachments share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/core.h>

#include "hi/hdevproc.h"
#include "objs/ocl.h"
#include "objs/records.h"

struct tagHCP;

// The host's letters of an attachment's indicators.
constexpr uint32_t DEVPROC_LETTER_NO = 'N';
constexpr uint32_t DEVPROC_LETTER_YES = 'Y';

inline tagHDEV* devproc_deviceAt(OCL devices, int32_t i)
{
    return reinterpret_cast<tagHDEV*>(ocl_at(devices, i));
}

template <class... Args> std::string devproc_format(const char* format, Args... args)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The unit address an attachment shows: a serial CTC one's own, else its
// host record's.
uint32_t devproc_unitAddressOf(tagHDEVPROC* attachment, const HDevProcData& data);

// EDIT_DEVICE_PROCESSOR for the devices (each attached to every one of the
// processors or channel subsystems, neither list empty): 1 when it changed
// them on the host, else 0.
int32_t devproc_editAttachments(HWND owner, OCL devices, const std::vector<tagHCP*>& hcps);
