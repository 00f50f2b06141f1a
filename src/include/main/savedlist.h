// Saving what an object list shows to a delimited text file: the rows in
// display order with the chosen columns, optionally after a descriptive
// header of 15 lines and a row of column names. The options are asked for
// in a dialog whose choices hold for the rest of the run; the folder of the
// last file written is kept in the profile.
#pragma once

#include <cstdint>
#include <string>

#include <plat/windows.h>

#include "main/devlistcache.h"
#include "main/filtercontext.h"
#include "main/listcache.h"
#include "main/windialog.h"
#include "objs/ocl.h"

constexpr char TEXTOPTS_DIALOG[] = "TEXT_FILE_OPTIONS2";
constexpr int32_t TEXTOPTS_HELP = 5626;
constexpr int TEXTOPTS_IDC_COMMAS = 1001;
constexpr int TEXTOPTS_IDC_TABS = 1002;
constexpr int TEXTOPTS_IDC_OTHER = 1003;
constexpr int TEXTOPTS_IDC_CHARACTER = 1004;
constexpr int TEXTOPTS_IDC_DESCRIPTION = 1005;
constexpr int TEXTOPTS_IDC_DESCRIPTION_LABEL = 1008;
constexpr int TEXTOPTS_IDC_HEADER = 3011;
constexpr int TEXTOPTS_IDC_COLUMN_NAMES = 1000;
constexpr int32_t TEXTOPTS_MAX_DESCRIPTION = 254;
constexpr char SAVESFLIST_KEY[] = "SAVESFLISTDIR";

struct TextFileOptions {
    char separator = ',';
    bool header = false;
    std::string description;
    bool columnNames = true;
};

// What a run remembers: the options, the dialog's last separator button
// and character and whether it was commas, and the folder of the last save.
struct SavedListRun {
    TextFileOptions options;
    int button = 1003; // "Other"
    char character = ',';
    bool commas = false;
    std::string folder;
    bool folderRead = false;
};
SavedListRun& savedListRun();

// The one record of the run that every list's save shares.
TextFileOptions& savedlist_options();
// Back to the state of a new run: the options, the dialog's remembered
// choice and the remembered folder (read again from the profile).
void savedlist_resetRun();

// At the library's start-up, with the other templates of the lists.
void textopts_registerTemplate(HINSTANCE module);

class FilteredListTextFileOptionsDialog : public WinDialog {
public:
    FilteredListTextFileOptionsDialog();

    bool run(HWND parent, TextFileOptions* options);
    // Whether the last confirmed choice was commas.
    static bool isCommaSeparated();

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    void enableDescription();

    TextFileOptions* options_ = nullptr;
};

class SavedFilteredList {
public:
    SavedFilteredList(FilterContext& context, ListCache& cache);
    virtual ~SavedFilteredList();
    SavedFilteredList(const SavedFilteredList&) = delete;
    SavedFilteredList& operator=(const SavedFilteredList&) = delete;

    // True when a file was written whole.
    bool saveToTextFile(HWND parent);
    // The device-to-operating-system links of one operating system, with
    // the names of the columns and the text that names the list.
    bool saveDeviceOsList(HWND parent, OCL records, const char* const* names, int32_t nameCount, const char* listText);

protected:
    virtual bool write();
    virtual bool writeHeader();
    virtual bool writeColumnNames();
    virtual bool writeRows();
    virtual bool writeOSDeviceList(OCL records, const char* const* names, int32_t nameCount, const char* listText);
    virtual bool writeOSDeviceHeader(const char* listText, const char* osName);
    virtual bool writeNames(const char* const* names, int32_t nameCount);
    virtual bool writeOSDeviceRows(OCL records, const char* const* names, int32_t nameCount);

    // One row of the object's values in the chosen columns, every value
    // empty for a freed record.
    bool writeObjectRow(const void* object);
    // The one output routine: every write goes through here and is checked.
    bool put(const std::string& text);
    std::string quoted(const char* text) const;
    std::string joined(const std::string* values, size_t count) const;

    FilterContext& context_;
    ListCache& cache_;
    const TextFileOptions& options_;

private:
    template <class Writer> bool saveWith(HWND parent, Writer writeBody);
    bool chooseFile(HWND parent, bool commas);
    bool openFile(HWND parent);
    bool closeFile(HWND parent);
    void reportFailure(HWND parent, int32_t messageId, DWORD error);

    HANDLE file_ = INVALID_HANDLE_VALUE;
    char path_[261] = {};
    DWORD error_ = 0;
};

class SavedDeviceFilteredList : public SavedFilteredList {
public:
    SavedDeviceFilteredList(FilterContext& context, DeviceListCache& cache);

protected:
    bool writeRows() override;

private:
    DeviceListCache& devices_;
};
