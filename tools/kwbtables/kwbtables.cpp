// The table files without the program: "kwbtables check FILES" reads the
// files as an import reads them, into the record stores, and prints every
// message that the import would list, one per line, as stored. The exit
// code is the reading's result: 0 all taken, 1 a record not taken, 2 the
// import terminated.
//
// "kwbtables export CFG FOLDER [options]" opens the configuration
// standalone, as the program opens it, and writes the tables into the
// folder as the export does, printing its messages one per line: 0 when
// every table was written, 1 when the export stopped, 2 for a wrong call or
// a configuration that cannot be opened. The options apply to this run
// only; the program's settings are put back afterwards.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/kernel.h>

#include "../toolstore.h"

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/export.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/ieoptions.h"
#include "di/ietableid.h"
#include "di/view.h"
#include "objs/file.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kwbtables check FILE...\n"
                         "       kwbtables export CFG FOLDER [--tables T,...] [--delimiter c] [--concatenator c]\n"
                         "                        [--no-names] [--csv]\n");
    return 2;
}

// The selection text of the open dialog for the files: their common folder,
// then each name below it.
std::string selectionOf(int count, char** paths)
{
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < count; ++i)
        files.push_back(std::filesystem::absolute(paths[i]).lexically_normal());
    if (files.size() == 1)
        return files[0].string() + '\0' + '\0';
    std::filesystem::path folder = files[0].parent_path();
    for (const std::filesystem::path& file : files)
        while (file.string().rfind(folder.string() + "/", 0) != 0 && folder != folder.root_path())
            folder = folder.parent_path();
    std::string text = folder.string() + '\0';
    for (const std::filesystem::path& file : files)
        text += file.lexically_relative(folder).string() + '\0';
    return text + '\0';
}

int check(int count, char** paths)
{
    toolstore_start();
    ImportInit();
    int result = 2;
    if (IECaptureFileNames(selectionOf(count, paths).c_str()) == 1)
        result = CreateTablesFromInput(nullptr);
    else
        std::fprintf(stderr, "kwbtables: at most %d files at once\n", IE_MAX_FILES);
    for (int32_t i = 0; i < ieErrMgr_count(); ++i)
        std::printf("%s\n", ieErrMgr_entry(i));
    ImportTerm();
    return result;
}

// The table's id by its catalogue name; -1 for none.
int32_t tableIdOf(const std::string& name)
{
    for (int32_t id = 0; id < IETABLE_COUNT; ++id)
        if (name == ieGetTableDesc(id)->name)
            return id;
    return -1;
}

// The selection of the --tables list (every table without one); false for a
// name that no table has.
bool selectTables(const char* names, std::vector<int32_t>& selected)
{
    selected.assign(IETABLE_COUNT, names == nullptr ? 1 : 0);
    if (names == nullptr)
        return true;
    std::string list = names;
    for (size_t at = 0; at <= list.size();) {
        const size_t end = std::min(list.find(',', at), list.size());
        const int32_t id = tableIdOf(list.substr(at, end - at));
        if (id < 0) {
            std::fprintf(stderr, "kwbtables: no table %s\n", list.substr(at, end - at).c_str());
            return false;
        }
        selected[static_cast<size_t>(id)] = 1;
        at = end + 1;
    }
    return true;
}

struct ExportCall {
    const char* tables = nullptr;
    const char* delimiter = nullptr;
    const char* concatenator = nullptr;
    bool noNames = false;
    bool csv = false;
};

bool parseOptions(int count, char** args, ExportCall& call)
{
    for (int i = 0; i < count; ++i) {
        const std::string option = args[i];
        const char** value = option == "--tables"         ? &call.tables
                             : option == "--delimiter"    ? &call.delimiter
                             : option == "--concatenator" ? &call.concatenator
                                                          : nullptr;
        if (value != nullptr) {
            if (i + 1 >= count)
                return false;
            *value = args[++i];
        } else if (option == "--no-names") {
            call.noNames = true;
        } else if (option == "--csv") {
            call.csv = true;
        } else {
            return false;
        }
    }
    return true;
}

// Reads the configuration into the empty store as the program's open reads
// it: the file refused with the reader's message, and so is one whose links
// only a damaged file breaks.
bool openConfiguration(const char* path)
{
    OFSTRUCT info;
    HFILE file = file_OpenFile(path, &info, OF_READ);
    if (file == HFILE_ERROR) {
        std::fprintf(stderr, "kwbtables: %s cannot be opened\n", path);
        return false;
    }
    uint32_t bytes = 0;
    BOOL read = rdwrt_readFile(file, path, &bytes);
    file_lclose(file);
    if (read && (!view_domainLinksAgree() || !cmInt_chainsEnd() || !dir_reachedSocketsHaveAddresses())) {
        rdwrt_refuseReadFile(path);
        read = FALSE;
    }
    if (!read) {
        LPCSTR detail = nullptr;
        rdwrt_getReadFailure(&detail);
        std::fprintf(stderr, "kwbtables: %s refused: %s\n", path, detail != nullptr ? detail : "");
    }
    return read != FALSE;
}

void printEntry(LPCSTR entry)
{
    std::printf("%s\n", entry);
}

// A one-character option; the setter refuses what would split the files.
bool setCharOption(const char* value, BOOL (*set)(char), const char* what)
{
    if (value == nullptr)
        return true;
    if (std::strlen(value) == 1 && set(value[0]))
        return true;
    std::fprintf(stderr, "kwbtables: %s '%s' cannot be used\n", what, value);
    return false;
}

int exportTables(const char* cfg, const char* folder, int count, char** args)
{
    toolstore_start();
    ieLoadCatalogue();
    ExportCall call;
    std::vector<int32_t> selected;
    if (!parseOptions(count, args, call) || !selectTables(call.tables, selected))
        return usage();
    if (!openConfiguration(cfg))
        return 2;
    const char delimiter = ieGetDelimiter();
    const char concatenator = ieGetConcatenator();
    const BOOL names = ieGetFieldNames();
    int result = 2;
    if (setCharOption(call.delimiter, ieSetDelimiter, "delimiter") &&
        setCharOption(call.concatenator, ieSetConcatenator, "concatenator")) {
        if (call.noNames)
            ieSetFieldNames(FALSE);
        ieSetUseFileTypeCSV(call.csv ? TRUE : FALSE);
        OCL selection = ocl_new(IETABLE_COUNT);
        for (int32_t flag : selected)
            selection = ocl_add(selection, flag);
        ieErrMgr_setExportSink(printEntry);
        result = runExport(folder, 0, selection, 0) != 0 ? 0 : 1;
        ieErrMgr_setExportSink(nullptr);
        ocl_del(selection);
    }
    if (call.noNames)
        ieSetFieldNames(names);
    if (call.delimiter != nullptr || call.concatenator != nullptr) {
        // Through a concatenator that neither is, so that each is taken back
        // whatever this run set.
        ieSetConcatenator('\x01');
        ieSetDelimiter(delimiter);
        ieSetConcatenator(concatenator);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0)
        return check(argc - 2, argv + 2);
    if (argc >= 4 && std::strcmp(argv[1], "export") == 0)
        return exportTables(argv[2], argv[3], argc - 4, argv + 4);
    return usage();
}
