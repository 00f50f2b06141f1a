// The list dumps (an object list, an array, the key tables, the ghost
// attachments), the new links of a refresh and the record-size report.
#include <string>

#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "hi/hcuproc.h"
#include "hi/hdevproc.h"
#include "hi/hidump.h"
#include "hi/hiframe.h"
#include "hi/hirefresh.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "hi/rhdiag.h"
#include "hidumpfile.h"

namespace {

// The file the last list dump with a path opened.
std::string gListPath;

// Either container of host objects, read by position.
struct Entries {
    OCL list = nullptr;
    const STA* array = nullptr;
    // The array is looked at first and the list second; with neither set the size is 0, so a null
    // container is dumped as an empty one.
    int32_t size() const { return array ? static_cast<int32_t>(sta_size(array)) : list ? ocl_size(list) : 0; }
    const void* at(int32_t i) const
    {
        return array ? sta_at(array, static_cast<uint32_t>(i)) : reinterpret_cast<const void*>(ocl_at(list, i));
    }
};

// A path starts a dump in that file and is remembered in gListPath; a null path carries on in the
// remembered file, so a dump with a path must have come first. Returns -1 when the file does not
// open, and 0 otherwise, even when the list was too long to write.
int32_t dumpList(const char* title, const Entries& entries, const char* path)
{
    if (path != nullptr)
        gListPath = path;
    else
        LOCALASSERT(!gListPath.empty());
    // Local, so that a failure that unwinds closes it while the platform
    // still stands.
    HiDumpFile file;
    // The second argument is true just when no path was given, which is how a follow-on dump is
    // told from a new one.
    if (!file.open(gListPath.c_str(), path == nullptr))
        return -1;
    file.put("%s\n\n", title);
    const int32_t count = entries.size();
    // The limit itself is still dumped; one object more and the apology replaces the whole list,
    // with no partial output.
    if (count <= HIDUMP_MOST_OBJECTS) {
        for (int32_t i = 0; i < count; ++i) {
            const tagHOBJ* object = HObj_check(entries.at(i));
            // Objects of these two types are not expected in a list dump. The type number is
            // written ahead of the assertion, so that the dump names what was met.
            if (object->hdr.type == TYPE_HDEVOSPARM || object->hdr.type == TYPE_HSWITCHCONFIG) {
                file.put("Illegal object type %d\n", object->hdr.type);
                LocalAssertFail(__FILE_NAME__, __LINE__);
            }
            file.put("%s\n", HObj_identText(object));
        }
    } else {
        file.put("Sorry, too many objects to dump (>500).\n");
    }
    file.close();
    return 0;
}

// One section of new links: each pair's two identifications, the second
// taken once the first is copied out of the shared text.
struct LinkSection {
    const char* header;
    const char* tooLarge;
};

// Writes one section and leaves the file open for the next. A null, empty or oversized set gets a
// line of its own and is no failure, so the sections after it still follow.
void dumpPairs(HiDumpFile& file, const LinkSection& section, bool exists, const Entries& pairs)
{
    file.put("%s", section.header);
    if (!exists) {
        file.put("Set is null.\n");
        return;
    }
    const int32_t count = pairs.size();
    if (count == 0) {
        file.put("Set is nonnull but empty.\n");
        return;
    }
    if (count > HIDUMP_MOST_OBJECTS) {
        file.put("%s", section.tooLarge);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        auto* pair = static_cast<const HObjLinkTriple*>(pairs.at(i));
        LOCALASSERT(pair != nullptr);
        const std::string first = HObj_identText(HObj_check(pair->first));
        file.put("%s", first.c_str());
        file.put(" linked to %s\n", HObj_identText(HObj_check(pair->second)));
    }
}

} // namespace

int32_t HObjs_dumpOcl(const char* title, OCL list, const char* path)
{
    return dumpList(title, Entries{list, nullptr}, path);
}

int32_t HObjs_dumpSta(const char* title, const STA* array, const char* path)
{
    return dumpList(title, Entries{nullptr, array}, path);
}

// Writes the tables one after another into a single file by way of the path that dumpList
// remembers. The key tables must be switched on, and the first table that cannot be written ends
// the dump with -1.
int32_t HObjs_dumpKeyTables(const char* path)
{
    struct Table {
        uint32_t type;
        const char* title;
    };
    static const Table kTables[] = {
        {TYPE_HPROC, "HProcs..."},         {TYPE_HCS, "HCSs..."},
        {TYPE_HPART, "HParts..."},         {TYPE_HCHPIDPART, "HChpidParts..."},
        {TYPE_HCHPID, "HChpids..."},       {TYPE_HSWITCH, "HSwitches..."},
        {TYPE_HPORT, "HPorts..."},         {TYPE_HCUCHPID, "HCuChpids..."},
        {TYPE_HCUPROC, "HCuProcs..."},     {TYPE_HCU, "HCus..."},
        {TYPE_HOPSYS, "HOpsyses..."},      {TYPE_HEDT, "HEDTs..."},
        {TYPE_HESOTERIC, "HEsoterics..."},
    };
    LOCALASSERT(hitable_isOn());
    const char* file = path;
    for (const Table& table : kTables) {
        const STA* entries = hitable_tableOf(table.type);
        LOCALASSERT(entries != nullptr);
        if (HObjs_dumpSta(table.title, entries, file) != 0)
            return -1;
        // Just the first table carries the path. From the second on, null makes dumpList continue
        // in the same file instead of starting it again.
        file = nullptr;
    }
    return 0;
}

// Unlike the list dumps, this one keeps a single file open throughout and leaves gListPath alone,
// so a later dump with a null path does not continue here.
int32_t HObjs_dumpNewLinks(const char* path)
{
    static const LinkSection kSections[] = {
        {"\nNEW HDEV<=>HCU LINKS*******************************\n", "Set is too large to dump (>500).\n"},
        {"\nNEW HPORT<=>HCHPID LINKS*******************************\n", "Set is too large to dump (> 500).\n"},
        {"\nNEW HPORT<=>HPORT LINKS*******************************\n", "Set is too large to dump (>500).\n"},
        {"\nNEW HCU<=>HPORT LINKS*******************************\n", "Set is to large to dump (>500).\n"},
        {"\nNEW HCHPID<=>HCHPID (COUPLING FACILITY) LINKS*******************************\n",
         "Set is too large to dump (>500).\n"},
    };
    HiDumpFile file;
    if (!file.open(path))
        return -1;
    file.put("Dump of new links found during refresh/load\n\n");
    STA* devCu = nullptr;
    hiNewHDevHCuLinkSet(&devCu);
    dumpPairs(file, kSections[0], devCu != nullptr, Entries{nullptr, devCu});
    // The order must match kSections from its second entry on: entry 0 here is written under
    // header 1, entry 3 under header 4. Header 0 belongs to the device links, which come as an
    // array and not as a list.
    int32_t (*const kLists[])(OCL*) = {hiNewHPortHChpidLinkSet, hiNewHPortHPortLinkSet, hiNewHCuHPortLinkSet,
                                       hiNewCFHChpidHChpidLinkSet};
    for (int32_t i = 0; i < 4; ++i) {
        OCL set = nullptr;
        kLists[i](&set);
        dumpPairs(file, kSections[i + 1], set != nullptr, Entries{set, nullptr});
    }
    file.close();
    return 0;
}

// Gathers both kinds of ghost attachment in one list, warns about each kind found and then writes
// the list. The file is written without ghosts too, and then holds just the title. The result is
// that of the dump, not the number of ghosts.
int32_t hiCheckForGhosts(const char* path)
{
    LOCALASSERT(path != nullptr && path[0] != '\0');
    OCL ghosts = ocl_new(0);
    const int32_t devGhosts = HDevProc_ghostSet(nullptr, &ghosts);
    // Both calls fill the same list, and the second result is taken as the total so far. With 3
    // device ghosts and a second result of 5, there are 2 control unit ghosts.
    const int32_t cuGhosts = HCuProc_ghostSet(nullptr, &ghosts) - devGhosts;
    const auto warn = [path](const char* format) {
        char text[WSPRINTF_MAX];
        wsprintf(text, format, path);
        LOCALASSERT(MessageBox(GetLastActivePopup(hi_mainWindow()), text, "Warning!", MB_OK | MB_ICONWARNING) != 0);
    };
    if (devGhosts > 0)
        warn("Ghost HDevProcs are present!\nSee file %s.");
    if (cuGhosts > 0)
        warn("Ghost HCuProcs are present!\nSee file %s.");
    const int32_t result = HObjs_dumpOcl("Ghosts", ghosts, path);
    ocl_del(ghosts);
    return result;
}

int32_t hiDumpHOMObjSizes()
{
    dumpHOMObjSizes();
    return 0;
}
