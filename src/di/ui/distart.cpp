#include "di/distart.h"

#include <plat/kernel.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/chpidupd.h"
#include "di/dierror.h"
#include "di/dircfg.h"
#include "di/dirchain.h"
#include "di/volser.h"
#include "hi/hiframe.h"
#include "msgres.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/safestr.h"

namespace {

struct DiGlobals {
    HINSTANCE appInstance = nullptr;
    HWND mainWindow = nullptr;
    HWND status = nullptr;
    char caption[DI_CAPTION_SIZE] = {};
    std::string helpFile;
    int32_t helpCalled = 0;
    char selectionText[DI_SELECTION_TEXT_SIZE] = {};
    uint32_t traceClasses = 0;
    int32_t connectChange = 0;
};

DiGlobals& diGlobals()
{
    static DiGlobals g;
    return g;
}

} // namespace

std::string di_moduleFileName(HINSTANCE module)
{
    std::string name(260, '\0');
    for (;;) {
        const DWORD n = GetModuleFileName(module, name.data(), static_cast<DWORD>(name.size()));
        if (n < name.size()) {
            name.resize(n);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

namespace {

void diDisplayHIErrorSigned(HWND window, int32_t code)
{
    diDisplayHIError(window, static_cast<uint32_t>(code));
}

} // namespace

int32_t di_Init(HINSTANCE instance, HWND mainWindow)
{
    DiGlobals& g = diGlobals();
    g.appInstance = instance;
    g.mainWindow = mainWindow;
    di_checkFileFormat(getCurrentVersion(), getCurrentMinorVersion());
    safe_lstrcpy(g.caption, oglobals_getAppName(), DI_CAPTION_SIZE);
    g.helpFile = di_helpFileNameFor(di_moduleFileName(instance));
    msgres_register(di_moduleHandle());
    chpidupd_register(di_moduleHandle());
    dircfg_register(di_moduleHandle());
    hi_setPtrToDiDisplayHIError(diDisplayHIErrorSigned);
    hi_setPtrToDiVOLSER_copyToPhysical(diVOLSER_copyToPhysical);
    return 1;
}

int32_t di_Term()
{
    // The error display stays registered: the host interface takes no null
    // display, and a session it still holds reports its errors, and its end
    // at the host interface's own end, through this library's display.
    hi_resetPtrToDiVOLSER_copyToPhysical();
    return 1;
}

void di_checkFileFormat(int32_t version, int32_t minorVersion)
{
    LOCALASSERT(version == DI_FILE_VERSION);
    LOCALASSERT(minorVersion == DI_FILE_MINOR_VERSION);
}

std::string di_helpFileNameFor(const std::string& moduleFile)
{
    const size_t separator = moduleFile.find_last_of("\\/:");
    const size_t folderLength = separator == std::string::npos ? 0 : separator + 1;
    return moduleFile.substr(0, folderLength) + "qavkwb.chm";
}

HINSTANCE di_moduleHandle()
{
    return plat_moduleHandle("qavdi");
}

HINSTANCE di_getAppInstance()
{
    return diGlobals().appInstance;
}

HWND di_getMainWindow()
{
    return diGlobals().mainWindow;
}

HWND di_boxOwner()
{
    return diGlobals().mainWindow != nullptr ? GetLastActivePopup(diGlobals().mainWindow) : nullptr;
}

LPCSTR di_caption()
{
    return diGlobals().caption;
}

HWND di_setHwndStatus(HWND status)
{
    return diGlobals().status = status;
}

HWND di_getHwndStatus()
{
    return diGlobals().status;
}

int32_t getGbHelpCalled()
{
    return diGlobals().helpCalled;
}

int32_t setGbHelpCalled(int32_t called)
{
    return diGlobals().helpCalled = called;
}

LPCSTR getGszHelpFileName()
{
    return diGlobals().helpFile.c_str();
}

LPSTR getGszSelectionText()
{
    return diGlobals().selectionText;
}

uint32_t di_getGdwTraceClassesEnabled()
{
    return diGlobals().traceClasses;
}

uint32_t di_setGdwTraceClassesEnabled(uint32_t mask)
{
    return diGlobals().traceClasses = mask;
}

int32_t di_getGbUOWContainsConnectChange()
{
    return diGlobals().connectChange;
}

int32_t di_setGbUOWContainsConnectChange(int32_t changed)
{
    return diGlobals().connectChange = changed;
}

void di_clearCache()
{
    setSCTCChanged(1);
    dir_clearPortPortCache();
}

uint32_t di_swapBytes32(uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}
