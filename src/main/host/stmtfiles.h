// What the two statement dialogs share: the host data set's name checked
// and completed, the last data set and PC file kept in the settings, the
// PC output file proved writable and written beside its name, and the
// host's listing written to it line by line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/core.h>

#include "hi/rhtxti.h"
#include "main/filetarget.h"
#include "nltdialog.h"

// The data set name typed in `field` as it goes to the host; none after
// the complaint (the field's text selected). For output an existing data
// set is replaced only when the user agrees (`replace` then set); for
// input one that does not exist is refused.
// A hypervisor file identification as its fixed columns: file name and
// file type of 8 characters each, blank-padded, then the file mode; and
// such columns shown as "%s %s %s", each part without its blanks.
std::string stmt_holloColumns(const std::string& name);
std::string stmt_holloShown(const std::string& columns);
std::optional<std::string> stmt_checkDataSet(HWND dialog, int field, bool output, bool* replace);
// The last data set as the field shows it, and the one to keep.
std::string stmt_lastDataSet();
void stmt_rememberDataSet(const std::string& sent);
std::string stmt_lastFile();
void stmt_rememberFile(const std::string& path);

// The PC output file named in `field` created as a temporary file beside
// it, after the user agreed to replace an existing one; none after the
// complaint.
std::unique_ptr<FileTarget> stmt_checkOutputFile(HWND dialog, int field);
// The listing's lines, each followed by "\r\n", into the target, put under
// its name; false after "Error writing to file.".
bool stmt_writeListing(FileTarget& target, const LHTXTI& listing);

// The text of a combo or edit without surrounding blanks.
std::string stmt_fieldText(HWND dialog, int id);

// Where the dialogs' lists come from: the open configuration's model, or
// the host's report-limit objects of the UPKO, read once (the UPKO is then
// open on the host until release).
class StmtLists {
public:
    StmtLists(HWND dialog, std::string upko, bool loaded) : dialog_(dialog), upko_(std::move(upko)), loaded_(loaded) {}
    bool loaded() const { return loaded_; }
    // False after the host's error.
    bool fetch();
    std::vector<std::string> processors();
    std::vector<std::string> osConfigs();
    // Switch numbers as "%02lX".
    std::vector<std::string> switches();
    std::optional<std::vector<std::string>> partitions(const std::string& processor);
    std::optional<std::vector<std::string>> channelSubsystems(const std::string& processor);
    // The objects freed and the UPKO closed on the host when they were
    // read (a failure shown); nothing otherwise.
    void release();

private:
    HWND dialog_;
    std::string upko_;
    bool loaded_;
    NltLimits limits_;
};

// The drop-down list refilled with the entries and, when given, its all
// entry; the typed text's entry selected, else the all entry.
void stmt_fillCombo(HWND dialog, int id, const std::vector<std::string>& entries, const char* allEntry);

void rusk_registerExportTemplate(HINSTANCE module);
