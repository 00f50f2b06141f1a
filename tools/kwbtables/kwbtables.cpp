// The table files without the program: "kwbtables check FILES" reads the
// files as an import reads them, into the record stores, and prints every
// message that the import would list, one per line, as stored. The exit
// code is the reading's result: 0 all taken, 1 a record not taken, 2 the
// import terminated.
//
// "kwbtables export CFG FOLDER [options]" opens the configuration
// standalone, as the program opens it, and writes the tables into the
// folder (made when it does not exist) as the export does, printing its messages one per line: 0 when
// every table was written, 1 when the export stopped, 2 for a wrong call or
// a configuration that cannot be opened. The options apply to this run
// only; the program's settings are put back afterwards. --compare writes
// the files as the configuration compare does (",", ".", field names,
// ".txt"), whatever else is set.
//
// "kwbtables import CFG FILES [--keep yes|no] [--save OUT]
// [--after-host-additions] [--delimiter c] [--concatenator c] [--compare]"
// opens the configuration the same way (its physical descriptions loaded
// as the program's open loads them), reads the files and applies them
// inside one unit of work, prints every message as stored and answers the
// keep question as --keep says (without it, as the question's default
// button: yes). Then it runs what the program's import runs after the
// tables: the discrepancy lists, which it cannot show and writes to
// standard error a row a line, and the review of the controllers' serials.
// Only kept changes are saved, to OUT through a temporary file. The exit
// codes are in the usage text. The file options read the files as an
// export with them wrote them, for this run only.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/kernel.h>

#include "../toolopen.h"
#include "../toolstore.h"

#include "di/disclst.h"
#include "di/export.h"
#include "di/hcuserial.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/ieoptions.h"
#include "di/ietableid.h"
#include "di/import.h"
#include "di/importh.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "kwbtables checks, exports and imports the configuration tables as the program's Export Data and\n"
                 "Import Data write and read them.\n"
                 "usage: kwbtables check FILE...\n"
                 "       kwbtables export CFG FOLDER [--tables T,...] [--delimiter c] [--concatenator c]\n"
                 "                        [--no-names] [--csv] [--compare]\n"
                 "       kwbtables import CFG FILE... [--keep yes|no] [--save OUT] [--after-host-additions]\n"
                 "                        [--delimiter c] [--concatenator c] [--compare]\n"
                 "exit codes: check: 0 every record taken, 1 a record not taken, 2 the import terminated;\n"
                 "  export: 0 every table written, 1 the export stopped, 2 a wrong call or a configuration\n"
                 "  that cannot be opened;\n"
                 "  import: 0 everything taken and kept, 1 a record or field not taken or the changes not\n"
                 "  kept, 2 the import terminated or a file could not be opened or saved, 3 everything taken\n"
                 "  and kept, with values the host keeps left to decide (the discrepancy lists, written to\n"
                 "  standard error).\n");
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

// The options that shape the table files, for one run.
struct FileOptions {
    const char* delimiter = nullptr;
    const char* concatenator = nullptr;
    bool noNames = false;
    bool csv = false;
    bool compare = false;
};

// Takes the file option at args[i] (and its value) when it is one; false
// for another word, or for an option without its value (*bad set).
bool takeFileOption(int count, char** args, int& i, FileOptions& options, bool exporting, bool* bad)
{
    const std::string option = args[i];
    const char** value = option == "--delimiter"      ? &options.delimiter
                         : option == "--concatenator" ? &options.concatenator
                                                      : nullptr;
    if (value != nullptr) {
        if (i + 1 >= count) {
            *bad = true;
            return false;
        }
        *value = args[++i];
    } else if (option == "--compare") {
        options.compare = true;
    } else if (exporting && option == "--no-names") {
        options.noNames = true;
    } else if (exporting && option == "--csv") {
        options.csv = true;
    } else {
        return false;
    }
    return true;
}

struct ExportCall {
    const char* tables = nullptr;
    FileOptions file;
};

bool parseOptions(int count, char** args, ExportCall& call)
{
    for (int i = 0; i < count; ++i) {
        bool bad = false;
        if (takeFileOption(count, args, i, call.file, true, &bad))
            continue;
        if (bad || std::strcmp(args[i], "--tables") != 0 || i + 1 >= count)
            return false;
        call.tables = args[++i];
    }
    return true;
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

// The file options set for the run, and the settings put back at its end.
class RunOptions {
public:
    explicit RunOptions(const FileOptions& options)
        : options_(options), delimiter_(ieGetDelimiter()), concatenator_(ieGetConcatenator()), names_(ieGetFieldNames())
    {
        set_ = setCharOption(options.delimiter, ieSetDelimiter, "delimiter") &&
               setCharOption(options.concatenator, ieSetConcatenator, "concatenator");
        if (options.noNames)
            ieSetFieldNames(FALSE);
        ieSetUseFileTypeCSV(options.csv ? TRUE : FALSE);
        ieSetKWBComparing(options.compare ? TRUE : FALSE);
    }
    ~RunOptions()
    {
        ieSetKWBComparing(FALSE);
        if (options_.noNames)
            ieSetFieldNames(names_);
        if (options_.delimiter != nullptr || options_.concatenator != nullptr) {
            // Through a concatenator that neither is, so that each is taken
            // back whatever this run set.
            ieSetConcatenator('\x01');
            ieSetDelimiter(delimiter_);
            ieSetConcatenator(concatenator_);
        }
    }
    RunOptions(const RunOptions&) = delete;
    RunOptions& operator=(const RunOptions&) = delete;
    // Whether every option could be set.
    bool set() const { return set_; }

private:
    const FileOptions options_;
    const char delimiter_;
    const char concatenator_;
    const BOOL names_;
    bool set_ = false;
};

int exportTables(const char* cfg, const char* folder, int count, char** args)
{
    toolstore_start();
    ieLoadCatalogue();
    ExportCall call;
    std::vector<int32_t> selected;
    if (!parseOptions(count, args, call) || !selectTables(call.tables, selected))
        return usage();
    if (!toolopen_configuration("kwbtables", cfg))
        return 2;
    const RunOptions options(call.file);
    if (!options.set())
        return 2;
    // As such tools do, the folder is made when it does not exist yet.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        std::fprintf(stderr, "kwbtables: the folder %s cannot be made: %s\n", folder, made.message().c_str());
        return 2;
    }
    OCL selection = ocl_new(IETABLE_COUNT);
    for (int32_t flag : selected)
        selection = ocl_add(selection, flag);
    ieErrMgr_setExportSink(printEntry);
    const int result = runExport(folder, 0, selection, 0) != 0 ? 0 : 1;
    ieErrMgr_setExportSink(nullptr);
    ocl_del(selection);
    return result;
}

struct ImportCall {
    std::vector<char*> files;
    int keep = -1; // the question's default
    const char* save = nullptr;
    bool afterHostAdditions = false;
    FileOptions file;
};

bool parseImport(int count, char** args, ImportCall& call)
{
    for (int i = 0; i < count; ++i) {
        bool bad = false;
        if (takeFileOption(count, args, i, call.file, false, &bad))
            continue;
        if (bad)
            return false;
        const std::string option = args[i];
        if (option == "--after-host-additions") {
            call.afterHostAdditions = true;
        } else if (option == "--keep" || option == "--save") {
            if (i + 1 >= count)
                return false;
            const std::string value = args[++i];
            if (option == "--save")
                call.save = args[i];
            else if (value == "yes" || value == "no")
                call.keep = value == "yes" ? 1 : 0;
            else
                return false;
        } else if (option.rfind("--", 0) == 0) {
            return false;
        } else {
            call.files.push_back(args[i]);
        }
    }
    return !call.files.empty();
}

// A discrepancy list's rows, one a line on standard error: the list, the
// object (its table and key) and the value of the files against the host's.
// The number of rows.
int32_t writeRows(ImportDiscrepancies kind, DiscrepancyList* list)
{
    static const char* const kLists[] = {"description", "serial number", "VOLSER", "port name", "port link"};
    const int32_t rows = disclst_countObjects(list);
    for (int32_t row = 0; row < rows; ++row) {
        const auto text = [](LPCSTR value) { return value != nullptr ? value : ""; };
        std::fprintf(stderr, "kwbtables: %s to decide: %s: tables '%s', host '%s'\n", kLists[static_cast<int>(kind)],
                     text(disclst_getObjectText(list, row)), text(disclst_getColumnText(list, row, 0)),
                     text(disclst_getColumnText(list, row, 1)));
    }
    return rows;
}

// The unit in progress ends as the program's end of a unit ends it; the
// tool keeps no undo.
void closeUnit()
{
    undo_freeMenu();
    if (!undo_inProgressIsEmpty()) {
        undo_moveInProgressToMenu();
        undo_freeMenu();
    }
}

// The list asks whether to keep the changes only when an error or warning
// says the import was taken in part; the severity letter follows the
// message number.
bool importTakenInPart()
{
    for (int32_t i = 0; i < ieErrMgr_count(); ++i) {
        const char severity = std::strlen(ieErrMgr_entry(i)) > 8 ? ieErrMgr_entry(i)[8] : ' ';
        if (severity == 'E' || severity == 'W')
            return true;
    }
    return false;
}

int importTables(const char* cfg, int count, char** args)
{
    ImportCall call;
    if (!parseImport(count, args, call))
        return usage();
    toolstore_start();
    if (!toolopen_configuration("kwbtables", cfg) || !toolopen_descriptions("kwbtables"))
        return 2;
    const RunOptions options(call.file);
    if (!options.set())
        return 2;
    ImportInit();
    int result = 2;
    bool kept = false;
    bool takenInPart = false;
    if (IECaptureFileNames(selectionOf(static_cast<int>(call.files.size()), call.files.data()).c_str()) != 1) {
        std::fprintf(stderr, "kwbtables: at most %d files at once\n", IE_MAX_FILES);
    } else {
        result = CreateTablesFromInput(nullptr);
        if (result != 2) {
            closeUnit();
            undo_startFunctionUOW(__FILE_NAME__, __LINE__);
            int32_t unplaced = 0;
            import_physical(call.afterHostAdditions, &unplaced);
            takenInPart = importTakenInPart();
            kept = ieErrMgr_canContinue() != 0 && (!takenInPart || call.keep != 0);
            if (!kept)
                undo_redoInProgressPrivate();
            closeUnit();
            undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        }
    }
    for (int32_t i = 0; i < ieErrMgr_count(); ++i)
        std::printf("%s\n", ieErrMgr_entry(i));
    int32_t open = 0;
    if (kept) {
        import_offerDiscrepancies(
            [&open](ImportDiscrepancies kind, DiscrepancyList* list) { open += writeRows(kind, list); },
            [] { import_updatePhysicalVOLSERs(); });
    }
    ImportTerm();
    if (kept)
        resync_reviewHCuSerialNumbers();
    if (result != 2)
        result = kept && !takenInPart ? (open > 0 ? 3 : 0) : 1;
    if (kept && call.save != nullptr) {
        uint32_t bytes = 0;
        if (!toolstore_save(call.save, &bytes)) {
            std::fprintf(stderr, "kwbtables: %s could not be saved\n", call.save);
            result = 2;
        }
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0)
        return check(argc - 2, argv + 2);
    if (argc >= 4 && std::strcmp(argv[1], "import") == 0)
        return importTables(argv[2], argc - 3, argv + 3);
    if (argc >= 4 && std::strcmp(argv[1], "export") == 0)
        return exportTables(argv[2], argv[3], argc - 4, argv + 4);
    return usage();
}
