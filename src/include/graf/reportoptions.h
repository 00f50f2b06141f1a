// The report options: what one report run shows (title and notes, output,
// scope, the chosen reports, the five limitation lists and the user fields),
// kept between runs in the profile section "Report", saved to and loaded
// from report option files (section "Reports"), and exchanged with the
// controls of GENERATECD (graf/generatecd.h).
//
// Two sets live for the process once the dialog has first opened: the
// dialog options (the profile's) and the generation options (filled on
// confirmation and by option files), which the limiters and the report
// header read. The index-category mask (bit n - 1 for user field n) is the
// graphics library's report set (getGnReportSet, graf/graf.h).
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

struct tagHEADER;

// Limitation kinds, in their fixed order; kind k is bit 1 << k of the
// limiters.
enum ReportLimitKind : int32_t {
    LIMIT_PROCESSORS,
    LIMIT_SWITCHES,
    LIMIT_CONTROLLERS,
    LIMIT_CABINETS,
    LIMIT_CROSSBARS,
    LIMIT_KIND_COUNT
};

constexpr int32_t REPORT_OUTPUT_XML = 0;
constexpr int32_t REPORT_OUTPUT_CSV = 1;
constexpr int32_t REPORT_OUTPUT_PRINTER = 2;
constexpr int32_t REPORT_SCOPE_ALL = 0;
constexpr int32_t REPORT_SCOPE_VISIBLE = 1;
constexpr int32_t REPORT_SCOPE_SELECTED = 2;
constexpr int32_t REPORT_SCOPE_LIMITED = 3;

// Longest title or note, and the longest `UserFields` value read.
constexpr size_t REPORT_TEXT_MAX = 64;
constexpr size_t REPORT_USER_FIELDS_MAX = 1535;
// A limitation list value that still fills a buffer this large is refused
// as a syntax problem rather than grown without end.
constexpr uint32_t REPORT_LIMIT_VALUE_MAX = 16u << 20;

class ReportOptions {
public:
    // Every value as an empty or missing section gives it.
    ReportOptions();

    // All keys but `UserFields`; the number of limitation lists with a
    // syntax problem (each such kind is left not limited).
    int32_t readFromFile(LPCSTR section, LPCSTR file);
    // One limitation key into its names; false on a syntax problem, which
    // leaves the kind not limited and the names empty.
    bool readLimitList(LPCSTR section, LPCSTR file, std::vector<std::string>& names, LPCSTR key, bool& notLimited,
                       bool& selectAll);
    // Splits the next name off a list text at the cursor and moves the
    // cursor past it and its comma; false on a syntax problem (a quote not
    // closed, or anything but blanks between a closing quote and the next
    // comma).
    static bool nextListItem(std::string& item, const char*& cursor);
    // True when missing or beginning with "Y" or "y", false otherwise.
    static void readYesNo(LPCSTR section, LPCSTR file, bool& flag, LPCSTR key);
    // `UserFields` into the index-category mask and `userFields`: empty
    // selects every field; each piece is a 1-based number (below 1, no
    // number, or more than 9 digits count as 1) that sets bit (n - 1) mod 32.
    // An empty piece is skipped wherever it stands, so ",,2" chooses field
    // 2 only: no field the user did not write is switched on.
    void readUserFields(LPCSTR section, LPCSTR file);
    // Replaces the section by this record.
    void writeToFile(LPCSTR section, LPCSTR file);
    // `userFields` from the index-category mask, fields 1 to 20.
    void rebuildUserFields();
    void writeUserFields(LPCSTR section, LPCSTR file) const;
    // The value of one limitation key: "*" when limited and every listed
    // object is chosen, "-" when not limited or nothing is chosen, else the
    // names quoted (inner quotes doubled) and joined by ",".
    static std::string formatLimitList(bool notLimited, const std::vector<std::string>& names, int32_t total);

    // Fills the five limitation list boxes and selects the listed names.
    void fillLimitLists(HWND dialog);
    // Sets the controls from the record and warns of `problems` syntax
    // problems of the last read.
    void applyToDialog(HWND dialog, int32_t problems);
    // The controls into the record; the empty-selection text of the first
    // limited kind without a selection, or an empty text.
    std::string readFromDialog(HWND dialog);
    // One list box's selection into one kind's lists (objects only when
    // limited); true when limited and nothing is selected.
    static bool readListSelection(HWND dialog, int listBox, std::vector<tagHEADER*>& objects,
                                  std::vector<std::string>& names, bool notLimited);

    std::string title;
    std::string note1;
    std::string note2;
    char fieldDelimiter[2] = ",";
    char textQualifier[2] = "\"";
    bool titlePage = true;
    bool processor = true;
    bool chpid = true;
    bool ctc = true;
    bool fiber = true;
    bool usedCables = true;
    bool unusedCables = true;
    bool switchReport = true;
    bool switchDiagram = true;
    bool controllerReport = true;
    bool controllerDiagram = true;
    bool stringReport = true;
    bool stringDiagram = true;
    bool crossbarReport = true;
    bool crossbarDiagram = true;
    bool cabinetFront = true;
    bool cabinetBack = true;
    bool index = true;
    int32_t output = REPORT_OUTPUT_PRINTER;
    int32_t scope = REPORT_SCOPE_VISIBLE;
    bool notLimited[LIMIT_KIND_COUNT] = {true, true, true, true, true};
    std::vector<tagHEADER*> limitObjects[LIMIT_KIND_COUNT];
    std::vector<std::string> limitNames[LIMIT_KIND_COUNT];
    std::vector<std::string> userFields;
};

// The two process-wide sets; null until the dialog first opens.
ReportOptions* reportOptions_dialogOptions();
ReportOptions* reportOptions_generationOptions();

// GENERATECD opening: the first call creates both sets and reads the
// dialog options from the file; every call fills the lists, reads the user
// fields and applies the dialog options to the dialog.
void reportOptions_openDialog(HWND dialog, LPCSTR section, LPCSTR file);
// Confirmed: the dialog into the dialog options, written to the file.
void reportOptions_saveDialog(HWND dialog, LPCSTR section, LPCSTR file);
// "&Load Options...": the file into the generation options and the dialog.
void reportOptions_loadFile(HWND dialog, LPCSTR section, LPCSTR file);
// "Save &Options...": the dialog into the generation options, written to
// the file without checking the limitations.
void reportOptions_saveFile(HWND dialog, LPCSTR section, LPCSTR file);
// The dialog into the generation options; false, after its warning, when
// the scope is Limited and a limited kind has no selection.
bool reportOptions_checkLimitations(HWND dialog);
// A warning box with the application's caption over the main window's last
// active pop-up.
void reportOptions_warning(LPCSTR text);

// Forgets both sets and the module's state, as at program start.
void reportOptions_resetForTest();
// Both sets with their defaults, as the dialog's first opening makes them
// before it reads the profile.
void reportOptions_createForTest();
