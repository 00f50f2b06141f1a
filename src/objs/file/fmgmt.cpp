/*
 * Keeps the state of the one current configuration file: its shown name, its path, its handle and
 * the UPKO name beside it. The setters copy texts into g_file, cut to the size of the field, and
 * those that change what the title shows refresh the windows through showTitle. The extension
 * functions work on a name passed to them: they compare it with a small table and build a changed
 * name in a RingString buffer.
 */
#include "objs/fmgmt.h"

#include "objs/msgcat.h"

#include <plat/kernel.h>
#include <plat/pathform.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "objs/fatal.h"
#include "objs/filetrack.h"
#include "objs/objs.h"
#include "objs/oglobals.h"

namespace {

struct CfgFile {
    // The name as it was given, for the title; path holds the same name made absolute by setPath.
    char name[FMGMT_NAME_MAX + 1];
    char path[FMGMT_NAME_MAX + 1];
    HFILE handle;
    BOOL created;
    char upkoName[FMGMT_UPKO_MAX + 1];
    // Read by openWrite in kwbfile.cpp, which prefers it, when not empty, as the source of the
    // inner name of a compressed file.
    char nameForSave[FMGMT_NAME_MAX + 1];
    BOOL openForUpdate;
};
// HFILE_ERROR, not 0, stands for no open file: fMgmt_CFGFileIsOpen tests for it.
CfgFile g_file = {"", "", HFILE_ERROR, FALSE, "", "", FALSE};

// Configuration-file extensions by (compressed, production), read from the
// catalogue on first use.
constexpr int EXTENSION_MAX = 8;
struct Extension {
    int32_t message;
    // Holds the dot, up to EXTENSION_MAX characters and the null. bare() points just past the dot,
    // so one buffer serves both forms.
    char dotted[EXTENSION_MAX + 2];
    LPCSTR bare() const { return dotted + 1; }
};
Extension g_extensions[2][2] = {{{4767, ""}, {4768, ""}}, {{4794, ""}, {4795, ""}}};
bool g_extensionsLoaded = false;

Extension& extensionOf(BOOL compressed, BOOL production)
{
    // Both flags are used as table indexes below, so they must be exactly 0 or 1; another nonzero
    // value is not accepted as true.
    LOCALASSERT((compressed == 0 || compressed == 1) && (production == 0 || production == 1));
    if (!g_extensionsLoaded) {
        for (auto& row : g_extensions) {
            for (Extension& e : row) {
                LPCSTR text = RingString(e.message);
                e.dotted[0] = '.';
                lstrcpyn(e.dotted + 1, text, EXTENSION_MAX + 1);
            }
        }
        g_extensionsLoaded = true;
    }
    return g_extensions[compressed][production];
}

// Where the name's extension starts (its "."), or null for a name without one.
LPCSTR extensionStart(LPCSTR name)
{
    // A separator cancels a dot seen before it, so a folder's dot is not taken for an extension:
    // "a.b/c" gives null, "a.b/c.d" the dot before "d".
    LPCSTR dot = nullptr;
    for (LPCSTR p = name; *p; ++p) {
        if (*p == '.')
            dot = p;
        else if (*p == '\\' || *p == '/' || *p == ':')
            dot = nullptr;
    }
    return dot;
}

// The table row of the name's extension; false when it has no known one.
bool knownExtension(LPCSTR name, BOOL* compressed, BOOL* production, LPCSTR* dot)
{
    *dot = extensionStart(name);
    if (!*dot)
        return false;
    for (BOOL c = 0; c <= 1; ++c) {
        for (BOOL p = 0; p <= 1; ++p) {
            // lstrcmpi ignores case, so a name written in capitals is recognised too.
            if (lstrcmpi(*dot + 1, extensionOf(c, p).bare()) == 0) {
                *compressed = c;
                *production = p;
                return true;
            }
        }
    }
    return false;
}

// The name against the current folder, once: a file dialog that moves the
// current folder later must not move the configuration with it.
void setPath(LPCSTR name)
{
    char full[MAX_PATH] = "";
    // An absolute name is stored as it is. GetFullPathName answers 0 when it fails and the size it
    // needs when the buffer is too small; in both cases the given name is stored instead.
    const DWORD length = plat_isAbsolutePath(name) ? 0 : GetFullPathName(name, MAX_PATH, full, nullptr);
    lstrcpyn(g_file.path, length != 0 && length < MAX_PATH ? full : name, FMGMT_NAME_MAX + 1);
}

// The title names the file and the UPKO: shown whenever either changes.
void showTitle()
{
    if (HWND main = objs_getMainHwnd())
        SetWindowText(main, fMgmt_getWindowTitle());
    if (HWND display = objs_getHWndDisplay())
        InvalidateRect(display, nullptr, TRUE);
}

} // namespace

void fMgmt_setCFGFileData(LPCSTR name, HFILE handle, BOOL created)
{
    lstrcpyn(g_file.name, name ? name : "", FMGMT_NAME_MAX + 1);
    setPath(g_file.name);
    g_file.handle = handle;
    g_file.created = created;
    showTitle();
}

void fMgmt_setUPKOName(LPCSTR name)
{
    lstrcpyn(g_file.upkoName, name ? name : "", FMGMT_UPKO_MAX + 1);
    showTitle();
}

LPCSTR fMgmt_getUPKOName()
{
    return g_file.upkoName;
}

LPCSTR fMgmt_getCFGName()
{
    return g_file.path;
}

LPCSTR fMgmt_getCFGShownName()
{
    return g_file.name;
}

void fMgmt_changeCFGFileExtension(BOOL compressed, BOOL production)
{
    // Changes the two remembered names and nothing on disk. Each is adapted from its own old
    // value, so path stays absolute.
    lstrcpyn(g_file.path, fMgmt_assureCFGFileExtension(g_file.path, compressed, production, nullptr),
             FMGMT_NAME_MAX + 1);
    lstrcpyn(g_file.name, fMgmt_assureCFGFileExtension(g_file.name, compressed, production, nullptr),
             FMGMT_NAME_MAX + 1);
    showTitle();
}

HFILE fMgmt_getCFGFileHandle()
{
    return g_file.handle;
}

HFILE fMgmt_changeCFGFileHandle(HFILE handle)
{
    // The handle held before is replaced without being closed.
    g_file.handle = handle;
    return handle;
}

BOOL fMgmt_CFGFileIsOpen()
{
    return g_file.handle != HFILE_ERROR;
}

void fMgmt_closeCFGFile()
{
    // The handle is passed by address and comes back as HFILE_ERROR, so fMgmt_CFGFileIsOpen
    // answers false from here on while the names stay.
    CloseFileWithTracking(&g_file.handle);
}

BOOL fMgmt_getCreatedCFGFile()
{
    return g_file.created;
}

void fMgmt_reset()
{
    // This forgets the file but does not close it: an open handle must go through
    // fMgmt_closeCFGFile first.
    g_file.openForUpdate = FALSE;
    fMgmt_setUPKOName("");
    fMgmt_setCFGFileData("", HFILE_ERROR, FALSE);
}

BOOL fMgmt_getFilesOpen()
{
    // A configuration name is enough by itself; a UPKO name alone counts when the program is not
    // running standalone.
    if (g_file.name[0])
        return TRUE;
    if (!g_file.upkoName[0])
        return FALSE;
    return !getRunningStandalone();
}

void fMgmt_setCFGNameForSave(LPCSTR name)
{
    lstrcpyn(g_file.nameForSave, name ? name : "", FMGMT_NAME_MAX + 1);
}

LPCSTR fMgmt_getCFGNameForSave()
{
    return g_file.nameForSave;
}

void fMgmt_setCFGFileOpenForUpdate(BOOL open)
{
    g_file.openForUpdate = open;
}

BOOL fMgmt_getCFGFileOpenForUpdate()
{
    return g_file.openForUpdate;
}

LPCSTR fMgmt_getFileExtension(BOOL compressed, BOOL production, BOOL withDot)
{
    const Extension& e = extensionOf(compressed, production);
    LPSTR text = RingString(0);
    lstrcpy(text, withDot ? e.dotted : e.bare());
    return text;
}

LPCSTR fMgmt_assureCFGFileExtension(LPCSTR name, BOOL compressed, BOOL production, BOOL* changedOut)
{
    LOCALASSERT(name != nullptr);
    const Extension& wanted = extensionOf(compressed, production);
    BOOL hasCompressed = FALSE;
    BOOL hasProduction = FALSE;
    LPCSTR dot = nullptr;
    bool known = knownExtension(name, &hasCompressed, &hasProduction, &dot);
    // An unknown extension counts as part of the stem, so the wanted one is added behind it: with
    // ".x" wanted, "plan.foo" becomes "plan.foo.x", while a known extension is replaced.
    bool same = known && hasCompressed == compressed && hasProduction == production;
    if (changedOut)
        *changedOut = !same;
    if (same)
        return name;
    // The stem, cut so that the extension always fits.
    int stem = known ? static_cast<int>(dot - name) : lstrlen(name);
    int room = RINGSTRING_SIZE - 1 - lstrlen(wanted.dotted);
    LPSTR text = RingString(0);
    // lstrcpyn counts the terminating null, hence the + 1: a stem of 4 copies four characters and
    // the null.
    lstrcpyn(text, name, (stem < room ? stem : room) + 1);
    lstrcat(text, wanted.dotted);
    return text;
}

LPCSTR fMgmt_adaptCFGFileExtension(LPCSTR name, BOOL compressed)
{
    LOCALASSERT(name != nullptr);
    BOOL hasCompressed = FALSE;
    BOOL production = FALSE;
    LPCSTR dot = nullptr;
    // A name without a known extension comes back unchanged, where fMgmt_assureCFGFileExtension
    // would append one. Otherwise the production half is taken from the name itself and just the
    // compressed half is exchanged.
    if (!knownExtension(name, &hasCompressed, &production, &dot))
        return name;
    return fMgmt_assureCFGFileExtension(name, compressed, production, nullptr);
}

LPCSTR fMgmt_getWindowTitle()
{
    // The first 3 is for " - ", the last for the two parentheses and the null. The buffer is
    // static, so the next call overwrites the title returned here.
    static char title[OBJS_APP_NAME_SIZE + 3 + FMGMT_NAME_MAX + FMGMT_UPKO_MAX + 3];
    lstrcpy(title, oglobals_getAppName());
    lstrcat(title, " - ");
    if (!g_file.name[0] && !g_file.upkoName[0]) {
        lstrcat(title, "(no configuration)");
        return title;
    }
    lstrcat(title, g_file.name);
    if (g_file.upkoName[0]) {
        lstrcat(title, "(");
        lstrcat(title, g_file.upkoName);
        lstrcat(title, ")");
    }
    return title;
}
