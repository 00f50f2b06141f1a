/*
 * Collects the messages of an import or export in one stored list, shows that list, and decides
 * whether the import may go on. An import message goes through addImportMessage, which holds it
 * for the calling thread, sends it to the trace during mismatch resolution, or adds it to the list
 * and updates the flags in g_state. An export message enters the list directly and leaves the
 * import's flags alone. ieErrMgr_init must come before any reporting or display, and ieErrMgr_term
 * before the next init. ieErrMgr_display can still change the answer of ieErrMgr_canContinue, so
 * ask for that answer after it.
 */
#include "di/ieerrmgr.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <plat/msgbox.h>

#include "di/distart.h"
#include "di/gen.h"
#include "di/iefiles.h"
#include "di/iegen.h"
#include "di/ieoptions.h"
#include "di/msglist.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/profile.h"

namespace {

// These arrays and kLetters are indexed by severity, so their order must follow the IEERR_ values
// from severe to informational.
constexpr const char* kImportNumbers[] = {"QAV0250E", "QAV0251E", "QAV0252E", "QAV0253I"};
constexpr const char* kExportNumbers[] = {"QAV0260E", "QAV0261E", "QAV0262E", "QAV0263I"};
constexpr char kLetters[] = {'S', 'E', 'W', 'I'};

constexpr char TERMINATED[] = "Import terminated. ";
constexpr char NOT_PROCESSED[] = "Record not processed. ";
constexpr char ABORT_NOTICE[] = "One or more severe errors were detected.  The Import operation will be aborted.";
constexpr char KEEP_QUESTION[] = "Do you want to keep the imported changes?";

// Longer words are shown as their first and last kWordEnd characters around
// "...", so that a list row can wrap.
constexpr size_t kLongestWord = 25;
// Twice this plus the three dots is 25, so a shortened word is never longer than kLongestWord.
constexpr size_t kWordEnd = 11;

struct State {
    std::unique_ptr<StoredDetailMessageList> list;
    // Set with the first list entry; held and mismatch messages leave it false.
    bool present = false;
    bool canContinue = true;
    // Set by an error or a warning: the import can go on, but the user is asked first whether to
    // keep it.
    bool partlyApplied = false;
};

State g_state;

// Also called for its check alone, where a function must not run before ieErrMgr_init.
StoredDetailMessageList& list()
{
    LOCALASSERT(g_state.list != nullptr);
    return *g_state.list;
}

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string shortenLongWords(std::string entry)
{
    size_t at = 0;
    while (at < entry.size()) {
        while (at < entry.size() && isBlank(entry[at]))
            ++at;
        size_t end = at;
        while (end < entry.size() && !isBlank(entry[end]))
            ++end;
        if (end - at > kLongestWord) {
            // A word of 30 characters loses the 8 in the middle and becomes 11 + 3 + 11 = 25. The
            // number and severity letter that begin an entry take 9 characters, so they survive
            // even when the text joined to them is cut.
            entry.replace(at + kWordEnd, end - at - 2 * kWordEnd, "...");
            end = at + 2 * kWordEnd + 3;
        }
        at = end;
    }
    return entry;
}

void addEntry(std::string entry)
{
    list().add(shortenLongWords(std::move(entry)).c_str());
    g_state.present = true;
}

// In mismatch resolution nobody reviews a list: the text goes to the trace,
// under the name of the call that reported it.
std::string& lastMismatchText()
{
    static std::string text;
    return text;
}

void traceForMismatch(LPCSTR caller, const std::string& text)
{
    imt_printf("%s: %s", caller, text.c_str());
    // Only the latest text is kept; each message replaces the one before.
    lastMismatchText() = text;
    if (GetProfileBoolean(PROFILE_TRACE_SECTION, "kcomp_errmsgbox"))
        gen_messageError(text.c_str());
}

// The caller owns the vector. While this is set, the thread's import messages change neither the
// list nor the flags.
thread_local std::vector<ieHeldMessage>* t_held = nullptr;

void addImportMessage(LPCSTR caller, int32_t severity, const std::string& text, int32_t fileIndex, int32_t line)
{
    list();
    // Tested before the mismatch mode, so a held message is routed by the mode in force when it is
    // told, not when it was reported.
    if (t_held != nullptr) [[unlikely]] {
        t_held->push_back({caller, severity, text, fileIndex, line});
        return;
    }
    if (getInMcfMismatchResolution()) {
        traceForMismatch(caller, text);
        if (severity == IEERR_SEVERE)
            setMCFErrorMsg(text.c_str());
        return;
    }
    char lineText[16];
    std::snprintf(lineText, sizeof lineText, "%6.6d", static_cast<int>(line));
    addEntry(std::string(kImportNumbers[severity]) + kLetters[severity] + "File " +
             iegen_displayFileName(ieGetFileName(fileIndex)) + " line #" + lineText + ": " + text);
    if (severity == IEERR_SEVERE)
        g_state.canContinue = false;
    if (severity == IEERR_ERROR || severity == IEERR_WARNING)
        g_state.partlyApplied = true;
}

// A null text counts as empty, since building a std::string from null is undefined.
std::string textOf(LPCSTR text)
{
    return text != nullptr ? text : "";
}

const ieTableRecord& recordOf(const ieTableRecord* record)
{
    LOCALASSERT(record != nullptr);
    return *record;
}

// Outlives the states of the exports: the program's choice.
IeMessageSink g_exportSink = nullptr;

void showList()
{
    HWND owner = di_boxOwner();
    LOCALASSERT(owner != nullptr);
    list().show(owner);
}

} // namespace

void ieErrMgr_init()
{
    LOCALASSERT(g_state.list == nullptr);
    // Clears the flags too, so an earlier run's severe error does not stop this one.
    g_state = State{};
    g_state.list = std::make_unique<StoredDetailMessageList>(1);
}

void ieErrMgr_term()
{
    list();
    g_state = State{};
}

void ieErrMgr_lineSevere(LPCSTR text, int32_t fileIndex, int32_t line)
{
    addImportMessage("ieErrMgr_lineError", IEERR_SEVERE, TERMINATED + textOf(text), fileIndex, line);
}

void ieErrMgr_lineError(LPCSTR text, int32_t fileIndex, int32_t line)
{
    addImportMessage("ieErrMgr_lineError", IEERR_ERROR, NOT_PROCESSED + textOf(text), fileIndex, line);
}

void ieErrMgr_recordError(LPCSTR text, const ieTableRecord* record)
{
    list();
    // A null record drops the message, whereas ieErrMgr_fieldWarning and ieErrMgr_informational
    // assert that there is one.
    if (record == nullptr)
        return;
    addImportMessage("ieErrMgr_recordError", IEERR_ERROR, NOT_PROCESSED + textOf(text), record->fileIndex,
                     record->lineNumber);
}

void ieErrMgr_lineWarning(LPCSTR text, int32_t fileIndex, int32_t line)
{
    addImportMessage("ieErrMgr_lineWarning", IEERR_WARNING, textOf(text), fileIndex, line);
}

void ieErrMgr_fieldWarning(LPCSTR fieldName, LPCSTR text, const ieTableRecord* record)
{
    const ieTableRecord& from = recordOf(record);
    addImportMessage("ieErrMgr_fieldWarning", IEERR_WARNING, textOf(fieldName) + " not processed. " + textOf(text),
                     from.fileIndex, from.lineNumber);
}

void ieErrMgr_lineInformational(LPCSTR text, int32_t fileIndex, int32_t line)
{
    addImportMessage("ieErrMgr_lineInformational", IEERR_INFORMATIONAL, textOf(text), fileIndex, line);
}

void ieErrMgr_informational(LPCSTR text, const ieTableRecord* record)
{
    const ieTableRecord& from = recordOf(record);
    addImportMessage("ieErrMgr_informational", IEERR_INFORMATIONAL, textOf(text), from.fileIndex, from.lineNumber);
}

void ieErrMgr_exportMessage(LPCSTR text, int32_t severity)
{
    list();
    LOCALASSERT(severity >= IEERR_SEVERE && severity <= IEERR_INFORMATIONAL);
    // During a comparison only severe messages and errors are listed; the others do not mark the
    // list as present either.
    if (ieGetKWBComparing() && (severity == IEERR_WARNING || severity == IEERR_INFORMATIONAL))
        return;
    addEntry(std::string(kExportNumbers[severity]) + kLetters[severity] + textOf(text));
}

int32_t ieErrMgr_display()
{
    list();
    if (!g_state.present)
        return 1;
    showList();
    if (!g_state.canContinue) {
        gen_messageInfo(ABORT_NOTICE);
    } else if (g_state.partlyApplied) {
        int pressed = 0;
        gen_messageBox(&pressed, di_boxOwner(), KEEP_QUESTION, di_caption(), MB_YESNO | MB_ICONWARNING);
        // Only an explicit No stops the import; any other result leaves canContinue true.
        if (pressed == IDNO)
            g_state.canContinue = false;
    }
    return 1;
}

int32_t ieErrMgr_canContinue()
{
    return g_state.canContinue ? 1 : 0;
}

int32_t ieErrMgr_displayExportMsgs()
{
    list();
    // A sink replaces the window: it gets the entries in list order, and no window owner is
    // needed.
    if (g_exportSink != nullptr) {
        for (int32_t i = 0; i < list().count(); ++i)
            g_exportSink(list().at(i));
    } else if (g_state.present) {
        showList();
    }
    return 1;
}

void ieErrMgr_setExportSink(IeMessageSink sink)
{
    g_exportSink = sink;
}

int32_t ieErrMgr_count()
{
    return list().count();
}

LPCSTR ieErrMgr_entry(int32_t index)
{
    LOCALASSERT(index >= 0 && index < list().count());
    return list().at(index);
}

void ieErrMgr_holdInto(std::vector<ieHeldMessage>* held)
{
    // Null ends the holding, and later messages of this thread are handled at once again.
    t_held = held;
}

void ieErrMgr_tellHeld(const std::vector<ieHeldMessage>& held)
{
    // If this thread were still holding, the messages would go back into a held vector, perhaps
    // the very one being iterated.
    LOCALASSERT(t_held == nullptr);
    for (const ieHeldMessage& message : held)
        addImportMessage(message.caller, message.severity, message.text, message.fileIndex, message.line);
}

std::string ieErrMgr_takeMismatchText()
{
    // Taking the text also empties it, so a second call without a new mismatch message returns an
    // empty string.
    return std::exchange(lastMismatchText(), std::string());
}
