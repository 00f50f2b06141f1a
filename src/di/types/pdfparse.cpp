/*
 * Loads the controller and string types from folders of text files into type records. One set of
 * templates serves both, and ControllerKind and StringKind supply the words, messages and record
 * functions that differ. A load first marks the existing types as undefined and restores the
 * built-in type. It then reads the files folder by folder, and last deletes the types that were
 * neither defined nor in use. The scanner and the message log are shared state: loadFile opens and
 * clears them around a file, and the token readers work on them in between.
 */
#include "di/pdfparse.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/root.h>
#include <plat/text.h>

#include "charscan.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "msglog.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/safestr.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "pdfparse_grammar.h"
#include "pdfread.h"
#include "physrec.h"
#include "typeset.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;
constexpr int32_t LINE_TEXT_SIZE = 1536;
constexpr char PROBE_PREFIX[] = "KWB";
constexpr UINT PROBE_NAMES = 16;

// The compile-time parameter of definition, loadFile, foldersIn and load. StringKind must offer
// the same member names, since the templates reach both kinds only through them.
struct ControllerKind {
    using Type = tagSUBSYSTYPE;
    static constexpr OBJTYPEID TYPE_ID = TYPE_SUBSYSTYPE;
    static constexpr const char* FOLDERS[] = {"CPDFA", "CPDFB", "CPDFC"};
    static constexpr const char* KEYWORD = "SUBSYSTEM";
    static constexpr const char* NAME_WORD = "subsystem type name";
    static constexpr const char* OPEN_ERROR = "QAV0400E Error opening controller physical description file: %s";
    static constexpr const char* DUPLICATE =
        "QAV0405E Subsystem type \"%s\" has already been defined in a previous PDF.";
    static constexpr const char* NO_FILES = "No physical description files for controllers were found.\n"
                                            "This may cause problems when creating controllers.\n"
                                            "Do you wish to continue?";
    static constexpr const char* DEFAULT_NAME = SUBSYSTP_DEFAULT_NAME;

    static Type* find(const char* name) { return subsystp_find(name); }
    static Type* saveNew() { return subsystp_saveNew(); }
    static Type* createDefault() { return subsystp_createDefault(); }
    static void prepare(Type& work) { std::fill(std::begin(work.alSAIDs), std::end(work.alSAIDs), -1); }
    static bool parseBody(Type* work) { return pdfParseSubsystemBody(work); }
    // The types the controllers' subsystems have.
    static std::unordered_set<const void*> typesInUse()
    {
        std::unordered_set<const void*> used;
        for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
            const auto* controller = reinterpret_cast<const tagCONTROLLER*>(record);
            // A controller without a subsystem adds nothing; the type is reached through the
            // subsystem, so the pointer is tested first.
            if (controller->lpSubsystem != nullptr)
                used.insert(controller->lpSubsystem->lpSubsysType);
        }
        return used;
    }
};

struct StringKind {
    using Type = tagSTRINGTYPE;
    static constexpr OBJTYPEID TYPE_ID = TYPE_STRINGTYPE;
    static constexpr const char* FOLDERS[] = {"SPDFA", "SPDFB", "SPDFC"};
    static constexpr const char* KEYWORD = "STRING";
    static constexpr const char* NAME_WORD = "string type name";
    static constexpr const char* OPEN_ERROR = "QAV0401E Error opening string physical description file: %s";
    static constexpr const char* DUPLICATE = "QAV0405E String type \"%s\" has already been defined in a previous PDF.";
    static constexpr const char* NO_FILES = "No physical description files for strings were found.\n"
                                            "This may cause problems when creating strings.\n"
                                            "Do you wish to continue?";
    static constexpr const char* DEFAULT_NAME = STRINGTP_DEFAULT_NAME;

    static Type* find(const char* name) { return stringtp_find(name); }
    static Type* saveNew() { return stringtp_saveNew(); }
    static Type* createDefault() { return stringtp_createDefault(); }
    static void prepare(Type& work)
    {
        // Stands when the file has no COLUMNS attribute; the parser's final check then asks for
        // just one unit.
        work.lColumns = 1;
        // A negative entry marks a free device position. Zero would not do, as it is the index of
        // the first unit.
        std::fill(std::begin(work.alDevUnit), std::end(work.alDevUnit), -1);
    }
    static bool parseBody(Type* work) { return pdfParseStringBody(work); }
    static std::unordered_set<const void*> typesInUse()
    {
        std::unordered_set<const void*> used;
        // A null type pointer may enter the set; it does no harm, because load looks up only
        // addresses of existing records.
        for (tagHEADER* record : op_recordsOf(TYPE_HOS))
            used.insert(reinterpret_cast<const tagHOS*>(record)->lpStringType);
        return used;
    }
};

// The pointers are copied out first, so that a loop that deletes records, as the last one in load
// does, walks a list of its own.
template <class T> std::vector<T*> recordsOf(OBJTYPEID type)
{
    std::vector<T*> records;
    for (tagHEADER* record : op_recordsOf(type))
        records.push_back(reinterpret_cast<T*>(record));
    return records;
}

bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    const int order = lstrcmpi(a.c_str(), b.c_str());
    // Names that differ only in letter case fall back to the exact comparison, so that their order
    // does not depend on how the folder lists them. The order matters because the first file to
    // define a name wins.
    return order != 0 ? order < 0 : a < b;
}

bool endsWithIgnoringCase(const std::string& name, const char* ending)
{
    const size_t length = std::strlen(ending);
    // The length is tested first, as the subtraction would otherwise start before the name. For
    // "x.pdf" and ".PDF" the comparison starts at 5 - 4 = 1.
    return name.size() >= length && lstrcmpi(name.c_str() + name.size() - length, ending) == 0;
}

// The files of the folder ending in ending, in name order; none when the
// folder cannot be listed.
std::vector<std::string> filesEndingIn(const std::filesystem::path& folder, const char* ending)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A folder whose name happens to have the ending is left out.
        if (endsWithIgnoringCase(name, ending) && it->is_regular_file(error))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back((folder / name).string());
    return paths;
}

// Reads one definition, from its keyword to its last part, and stores it with the given rank. On
// false the log holds the reason and an existing record is as it was.
template <class Kind> bool definition(int32_t rank)
{
    using Type = typename Kind::Type;
    char token[PDF_TOKEN_SIZE];
    char name[sizeof Type::szName];
    if (!pdfExpectWord(Kind::KEYWORD) || !pdfExpectWord("=") || !pdfReadName(name, sizeof name, token, Kind::NAME_WORD))
        return false;
    Type* type = Kind::find(name);
    // A record that exists but is undefined comes from before this load and may be redefined; a
    // defined one was already read in this load or is the built-in.
    if (type != nullptr && type->lDefined != 0) {
        char message[PDF_MESSAGE_SIZE];
        std::snprintf(message, sizeof message, Kind::DUPLICATE, name);
        msglog_insert(message, 0);
        return false;
    }
    const bool created = type == nullptr;
    if (created) {
        type = Kind::saveNew();
        safe_lstrcpy(type->szName, name, sizeof type->szName);
        type->lDefined = 1;
    }
    // Parsed into a copy, which replaces the record only when complete.
    Type work{};
    // The header goes along because the assignment at the end replaces the whole record. The other
    // fields start at zero, so an attribute the file omits does not keep its earlier value.
    work.hdr = type->hdr;
    safe_lstrcpy(work.szName, name, sizeof work.szName);
    work.lDefined = 1;
    Kind::prepare(work);
    if (!Kind::parseBody(&work)) {
        // Only a record made here is removed again. An existing one stays undefined, and load
        // deletes it at the end unless something uses it.
        if (created) {
            undo_save(&type->hdr);
            gen_deleteObject(&type->hdr);
        }
        return false;
    }
    work.lRank = rank;
    // Must come before the assignment, while the record still has its old contents.
    undo_save(&type->hdr);
    *type = work;
    return true;
}

// Heading, line, messages and the question; true for Yes.
bool askAfterFailure(HWND window)
{
    std::string text;
    for (int32_t i = 0; i < msglog_count(); ++i)
        text.append(msglog_get(i)).append("\n");
    text.append("\nThe rest of this PDF will be ignored.\nDo you wish to continue?");
    // Anything but Yes counts as No, including a box that leaves this at 0.
    int pressed = 0;
    gen_messageBox(&pressed, window, text.c_str(), di_caption(), MB_YESNO);
    return pressed == IDYES;
}

// True when the file was read to its end or the user chose to go on without the rest. Definitions
// completed before the fault stay in force.
template <class Kind> bool loadFile(HWND window, const std::string& path, int32_t rank)
{
    msglog_init();
    bool loaded = true;
    if (charscan_open(path.c_str()) != CHARSCAN_OK) {
        pdfFail(Kind::OPEN_ERROR, path.c_str());
        loaded = false;
    } else {
        char token[PDF_TOKEN_SIZE];
        for (;;) {
            // The definition comes before the test for the end, so a file without any definition
            // is a fault.
            if (!definition<Kind>(rank) || !pdfNextToken(token)) {
                loaded = false;
                break;
            }
            if (token[0] == '\0')
                break;
            // The token just read to look for the end is the keyword of the next definition, which
            // has to read it again.
            charscan_pushBack(token);
        }
        if (!loaded) {
            int32_t line = 0;
            char text[LINE_TEXT_SIZE];
            // Has to happen before the scanner is closed below.
            charscan_currentLine(&line, text, sizeof text);
            char heading[PDF_MESSAGE_SIZE];
            std::snprintf(heading, sizeof heading, "Error found on line %d:\n", line);
            // Inserting at 0 and then 1 puts the heading and the faulty line above the parser's
            // message. The file heading then goes to 0, so the user reads file, line number, line
            // text and reason in that order.
            msglog_insert(heading, 0);
            msglog_insert(text, 1);
        }
    }
    bool result = loaded;
    if (!loaded) {
        char heading[PDF_MESSAGE_SIZE];
        std::snprintf(heading, sizeof heading, "QAV0402E Physical description file %s cannot be loaded...\n",
                      path.c_str());
        msglog_insert(heading, 0);
        result = askAfterFailure(window);
    }
    charscan_close();
    msglog_clear();
    return result;
}

// A folder of description files and the rank its types get.
struct RankedFolder {
    std::filesystem::path path;
    int32_t rank;
};

// The kind's three folders in the folder, by rank.
template <class Kind> std::vector<RankedFolder> foldersIn(const std::string& folder)
{
    std::vector<RankedFolder> folders;
    // Ranks start at 1: "CPDFA" gets 1, "CPDFB" 2 and "CPDFC" 3. The bound must match the number
    // of entries in FOLDERS.
    for (int32_t r = 0; r < 3; ++r)
        folders.push_back({std::filesystem::path(folder) / Kind::FOLDERS[r], r + 1});
    return folders;
}

// False means that the user chose not to go on. The types read so far then remain, and the
// clean-up at the end is not done.
template <class Kind> bool load(HWND window, const std::vector<RankedFolder>& folders)
{
    using Type = typename Kind::Type;
    ScopedCursor wait(WAIT_CURSOR);
    for (Type* type : recordsOf<Type>(Kind::TYPE_ID)) {
        undo_save(&type->hdr);
        // Lets the files define the type again without meeting the duplicate check. A type that is
        // in use but in no file survives the load, with an empty abbreviated id.
        type->lDefined = 0;
        type->szAbbrev[0] = '\0';
    }
    Type* builtIn = Kind::find(Kind::DEFAULT_NAME);
    if (builtIn == nullptr)
        builtIn = Kind::createDefault();
    RECORD_CHECK(builtIn, Kind::TYPE_ID);
    undo_save(&builtIn->hdr);
    // A damaged file may have given the built-in another unit type or rank;
    // every fallback to "Default" needs it to be the built-in again.
    typeset_makeBuiltIn(builtIn, Kind::DEFAULT_NAME);
    // Keeps the built-in from being deleted below, and makes a definition of the same name in a
    // file a duplicate.
    builtIn->lDefined = 1;

    int32_t files = 0;
    for (const RankedFolder& folder : folders) {
        // Within a folder all ".PDF" files come before the ".txt" files, so b.PDF is read before
        // a.txt. When two files define one name, the later one fails as a duplicate.
        for (const char* ending : {".PDF", ".txt"}) {
            for (const std::string& path : filesEndingIn(folder.path, ending)) {
                // Counts files that fail too; the question below is only for folders that hold no
                // description file at all.
                ++files;
                if (!loadFile<Kind>(window, path, folder.rank))
                    return false;
            }
        }
    }
    if (files == 0) {
        int pressed = 0;
        gen_messageBox(&pressed, window, Kind::NO_FILES, di_caption(), MB_YESNO);
        if (pressed != IDYES)
            return false;
    }
    const std::unordered_set<const void*> used = Kind::typesInUse();
    for (Type* type : recordsOf<Type>(Kind::TYPE_ID)) {
        // An undefined type that a record still points to is kept, since deleting it would leave
        // that pointer dangling.
        if (type->lDefined == 0 && used.count(type) == 0) {
            undo_save(&type->hdr);
            gen_deleteObject(&type->hdr);
        }
    }
    return true;
}

// The folder of this library's file, with its last separator.
std::string libraryFolder()
{
    const std::string file = di_moduleFileName(di_moduleHandle());
    const size_t separator = file.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : file.substr(0, separator + 1);
}

// The per-user folder of the controller descriptions saved where the
// library's folder takes no file; empty without a per-user folder.
std::string userControllerFolder()
{
    char folder[MAX_PATH] = {};
    if (!getUserSpecificApplicationDirectory(folder, FALSE))
        return {};
    // No separator is added, so this relies on the per-user directory ending in one.
    return std::string(folder) + ControllerKind::FOLDERS[0];
}

// Whether a new file can be made in the folder: one of a free name is made
// and removed.
bool takesFiles(const std::string& folder)
{
    // Starts at 1 because GetTempFileName makes the file itself when given 0; with another number
    // it only builds the name.
    for (UINT unique = 1; unique <= PROBE_NAMES; ++unique) {
        char probe[MAX_PATH] = {};
        if (GetTempFileName(folder.c_str(), PROBE_PREFIX, unique, probe) == 0)
            return false;
        // CREATE_NEW refuses an existing file, so the DeleteFile below can only remove the probe
        // made here.
        HANDLE file = CreateFile(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            DeleteFile(probe);
            return true;
        }
        // Only a taken name is worth another number. Other errors, such as denied access, concern
        // the folder and end the search.
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

} // namespace

bool pdfparse_loadControllerPDFs(HWND window)
{
    std::vector<RankedFolder> folders = foldersIn<ControllerKind>(libraryFolder());
    std::string user;
    // The per-user folder goes second, with rank 1: it is read after the library's "CPDFA" and
    // before "CPDFB". A name defined in both is therefore taken from the library's folder.
    if (const std::string folder = userControllerFolder(); !folder.empty() && plat_resolvePath(folder.c_str(), user))
        folders.insert(folders.begin() + 1, {user, 1});
    return load<ControllerKind>(window, folders);
}

bool pdfparse_loadStringPDFs(HWND window)
{
    return load<StringKind>(window, foldersIn<StringKind>(libraryFolder()));
}

bool pdfparse_loadControllerPDFsFrom(HWND window, const char* folder)
{
    // Reads only the three folders below the given one, without the per-user folder. The path
    // becomes a std::string, so it must not be null.
    return load<ControllerKind>(window, foldersIn<ControllerKind>(folder));
}

bool pdfparse_loadStringPDFsFrom(HWND window, const char* folder)
{
    return load<StringKind>(window, foldersIn<StringKind>(folder));
}

// Prefers the folder beside the library. That folder is also the answer when there is no per-user
// one, so the result may be a folder that takes no file.
std::string pdfparse_controllerSaveFolder()
{
    const std::string beside = libraryFolder() + ControllerKind::FOLDERS[0];
    if (takesFiles(beside))
        return beside;
    const std::string user = userControllerFolder();
    if (user.empty())
        return beside;
    // The result is not looked at, because the call also fails when the folder already exists.
    CreateDirectory(user.c_str(), nullptr);
    return user;
}
