#include "di/oldpanel.h"

#include <cstring>
#include <string>

#include <plat/msgbox.h>

#include "di/distart.h"
#include "di/gen.h"
#include "di/panel.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "physrec.h"
#include "ppformat.h"

namespace {

struct PanelModel {
    const char* name;
    int32_t shelves;
    int32_t groups;
    int32_t channels;
    int32_t sequence;
    const char* format;
};

constexpr const char* kCorvellFormat = "{ Corvell format }%CABINET%%PANEL/1%%2dPORT/1/P%";
constexpr PanelModel kModels[] = {
    {"Corvell Main Distribution Frame", 1, 12, 3, 1, kCorvellFormat},
    {"Corvell Zone Cabinet", 1, 12, 3, 1, kCorvellFormat},
    {"Data Switch FMS", 1, 6, 6, 0, "{ Data Switch FMS format }%CABINET%%PANEL/B%%cGROUP%%PORT/1%"},
    {"Custom", 4, 18, 2, 1, kCorvellFormat},
};

const PanelModel& model(int32_t index)
{
    LOCALASSERT(0 <= index && index < static_cast<int32_t>(std::size(kModels)));
    return kModels[index];
}

PPPlace placeOf(const tagOLDPANEL* panel, int32_t shelf, int32_t group, int32_t channel)
{
    PPPlace place;
    place.dialect = PPDialect::Legacy;
    place.name = panel->szShortName;
    place.shelf = shelf;
    place.group = group;
    place.channel = channel;
    place.shelves = panel->lShelves;
    place.groups = panel->lGroups;
    place.channels = panel->lChannels;
    return place;
}

// Every patchport's place in array order, until visit returns false. The
// sizes come from a file: they must match the patchports the panel holds.
template <class Visit> bool forEachPlace(const tagOLDPANEL* panel, Visit visit)
{
    LOCALASSERT(panel->lShelves >= 0 && panel->lGroups >= 0 && panel->lChannels >= 0);
    LOCALASSERT(static_cast<int64_t>(panel->lShelves) * panel->lGroups * panel->lChannels ==
                physrec_count(panel->vlaConnectors));
    for (int32_t s = 0; s < panel->lShelves; ++s)
        for (int32_t g = 0; g < panel->lGroups; ++g)
            for (int32_t ch = 0; ch < panel->lChannels; ++ch)
                if (!visit((s * panel->lGroups + g) * panel->lChannels + ch, placeOf(panel, s, g, ch)))
                    return false;
    return true;
}

// The PANEL proxy of the format for shelf of shelves; the shelf in decimal
// without one.
LPCSTR shelfLabel(LPCSTR format, int32_t shelves, int32_t shelf)
{
    LOCALASSERT(format != nullptr && 0 <= shelf && shelf < shelves);
    LPSTR text = RingString(0);
    const std::string proxy = ppformat_findPanelProxy(format);
    if (proxy.empty()) {
        wsprintf(text, "%d", shelf);
        return text;
    }
    PPPlace place;
    place.dialect = PPDialect::Legacy;
    place.shelf = shelf;
    place.shelves = shelves;
    place.groups = 1;
    place.channels = 1;
    char label[PPFORMAT_MAX_LABEL + 1];
    LOCALASSERT(ppformat_format(proxy.c_str(), place, label, nullptr));
    lstrcpy(text, label);
    return text;
}

} // namespace

int32_t oldPanel_findModel(LPCSTR name)
{
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kModels)); ++i) {
        if (name != nullptr && std::strcmp(kModels[i].name, name) == 0)
            return i;
    }
    return -1;
}

LPCSTR oldPanel_getModelName(int32_t index)
{
    return model(index).name;
}

int32_t oldPanel_getModelShelves(int32_t index)
{
    return model(index).shelves;
}

int32_t oldPanel_getModelGroups(int32_t index)
{
    return model(index).groups;
}

int32_t oldPanel_getModelChannels(int32_t index)
{
    return model(index).channels;
}

int32_t oldPanel_getModelSequence(int32_t index)
{
    return model(index).sequence;
}

LPCSTR oldPanel_getModelPPNFormat(int32_t index)
{
    return model(index).format;
}

int32_t oldPanel_allSet(OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    for (tagHEADER* record : op_recordsOf(TYPE_OLDPANEL))
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
    return ocl_size(*list);
}

bool oldPanel_isPatchportNamingFormatValid(const tagOLDPANEL* panel, LPCSTR format, int32_t* errorPosition, HWND window)
{
    RECORD_CHECK(panel, TYPE_OLDPANEL);
    if (errorPosition != nullptr)
        *errorPosition = 0;
    if (format == nullptr || format[0] == '\0') {
        if (window != nullptr)
            gen_messageInfo(RingString(PPFORMAT_MSG_MISSING));
        return false;
    }
    PPError error;
    const bool valid = forEachPlace(panel, [&](int32_t, const PPPlace& place) {
        char label[PPFORMAT_MAX_LABEL + 1];
        return ppformat_format(format, place, label, &error);
    });
    if (valid)
        return true;
    if (window != nullptr) {
        int pressed = 0;
        gen_messageBox(&pressed, window, error.text.c_str(), di_caption(), MB_OK | MB_ICONWARNING);
    }
    if (errorPosition != nullptr)
        *errorPosition = error.position;
    return false;
}

void oldPanel_setPatchportNamingFormat(tagOLDPANEL* panel, LPCSTR format)
{
    LOCALASSERT(oldPanel_isPatchportNamingFormatValid(panel, format, nullptr, nullptr));
    LOCALASSERT(std::strlen(format) < sizeof panel->szFormat);
    physrec_save(panel);
    physrec_copyName(panel->szFormat, format);
    panel->wFlags |= OLDPANEL_TOP_TO_BOTTOM | OLDPANEL_ZERO_BASED;
    const std::string proxy = ppformat_findPanelProxy(format);
    if (proxy.find("/1") != std::string::npos)
        panel->wFlags &= static_cast<uint16_t>(~OLDPANEL_ZERO_BASED);
    if (proxy.find("/B") != std::string::npos)
        panel->wFlags &= static_cast<uint16_t>(~OLDPANEL_TOP_TO_BOTTOM);
    forEachPlace(panel, [&](int32_t index, const PPPlace& place) {
        auto* patchport = reinterpret_cast<tagCONNECTOR*>(vla_get(panel->vlaConnectors, index));
        if ((patchport->wFlags & PATCHPORT_LABEL_TYPED) != 0)
            return true;
        char label[PPFORMAT_MAX_LABEL + 1];
        LOCALASSERT(ppformat_format(format, place, label, nullptr));
        physrec_save(patchport);
        physrec_copyName(patchport->szName, label);
        return true;
    });
}

LPCSTR oldPanel_getShelfLabelFromFormat(const tagOLDPANEL* panel, LPCSTR format, int32_t shelf)
{
    RECORD_CHECK(panel, TYPE_OLDPANEL);
    return shelfLabel(format, panel->lShelves, shelf);
}

LPCSTR cabinet_getPanelLabelFromFormat(const tagCABINET* cabinet, int32_t count, int32_t index, LPCSTR format)
{
    RECORD_CHECK(cabinet, TYPE_CABINET);
    return shelfLabel(format, count, index);
}
