// The label file: two rows per collected cable end, its save dialog and its
// run with the main window disabled.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/comdlg.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/objname.h"
#include "graf/graf.h"
#include "graf/rptdriver.h"
#include "graf/rptlab.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/utilwin.h"

namespace {

// Holds the settings, cable list and file handle shared by the label code, and writes the label
// file. rpt_lab_chooseLabelFile must first open the file; writeLabelFile then sets up a text
// buffer and calls a row writer such as rpt_lab_writeRows, which fills the buffer from the cable
// list and flushes it as it grows. writeLabelFile flushes the rest and closes the file.
constexpr int32_t MSG_SAVE_TITLE = 7670;
constexpr int32_t MSG_WRITE_FAILED = 7672;
// Well above FLUSH_THRESHOLD, because the size is checked only after both rows of an end are
// added; the reserve keeps the buffer from growing.
constexpr size_t FILE_BUFFER_SIZE = 61440;
constexpr size_t FLUSH_THRESHOLD = 4096;
constexpr size_t FILE_NAME_MAX = 256;
constexpr int32_t LAB_WAIT_CURSOR = 32514;

RptLabSettings g_labSettings;
OCL g_labList = nullptr;
// HFILE_ERROR stands for no open file.
HFILE g_labFile = HFILE_ERROR;
// Borrowed, not owned: it points to a local of writeLabelFile and is set only while the row writer
// runs.
std::string* g_labBuffer = nullptr;

// Gives empty text for a null object without calling the function, so a missing end becomes an
// empty field.
std::string lab_text(int32_t (*text)(const void*, LPSTR, size_t), const void* object)
{
    char part[RINGSTRING_SIZE] = "";
    if (object != nullptr)
        text(object, part, sizeof part);
    return part;
}

std::string lab_name(const void* object)
{
    return lab_text([](const void* o, LPSTR b, size_t n) { return nameObjectBarText(o, b, n); }, object);
}

std::string lab_upperEnd(const void* cableEnd)
{
    return lab_text([](const void* o, LPSTR b, size_t n) { return cable_upperEndText(o, b, n); }, cableEnd);
}

// RFC 4180 quoting, only where a field needs it, so plain names keep the
// plain format.
void lab_appendField(std::string& row, const std::string& field)
{
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        row += field;
        return;
    }
    row += '"';
    for (char c : field) {
        // A quote inside the field is doubled: a"b is written as "a""b".
        if (c == '"')
            row += '"';
        row += c;
    }
    row += '"';
}

void lab_appendRow(std::string& out, const std::string* const fields[6])
{
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            out += ',';
        lab_appendField(out, *fields[i]);
    }
    out += "\r\n";
}

void lab_messageWithName(int32_t id, const char* name)
{
    char text[RINGSTRING_SIZE + FILE_NAME_MAX];
    // The message text serves as the format, so it may ask for one string at most.
    std::snprintf(text, sizeof text, RingString(id), name);
    util_appMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// An empty buffer is a success. A failed or short write gives a count that differs from the size,
// and the buffer is cleared even then.
bool lab_flush(std::string& buffer)
{
    if (buffer.empty())
        return true;
    const UINT written = _lwrite(g_labFile, buffer.data(), static_cast<UINT>(buffer.size()));
    const bool whole = written == buffer.size();
    buffer.clear();
    return whole;
}

void lab_closeFile()
{
    if (g_labFile != HFILE_ERROR)
        _lclose(g_labFile);
    g_labFile = HFILE_ERROR;
}

} // namespace

RptLabSettings& rpt_lab_settings()
{
    return g_labSettings;
}

// Creates the list on first use and returns a reference, so that a list replaced while adding is
// kept here.
OCL& rpt_lab_cableList()
{
    if (g_labList == nullptr)
        g_labList = ocl_new(64);
    return g_labList;
}

void rpt_lab_freeCableList()
{
    if (g_labList != nullptr)
        ocl_del(g_labList);
    g_labList = nullptr;
}

HFILE& rpt_lab_file()
{
    return g_labFile;
}

RptLabNames rpt_lab_names(const void* cableEnd)
{
    const auto* header = static_cast<const tagHEADER*>(cableEnd);
    // On a linkage controller the far end of the cable is named by the upper end of the opposite
    // interface instead of by the interface itself.
    if (header->type == TYPE_CUINT && cuInt_onLinkageController(static_cast<const tagCUINT*>(cableEnd)))
        return {lab_upperEnd(cableEnd),
                lab_upperEnd(cuInt_getOtherLinkageCuInt(static_cast<const tagCUINT*>(cableEnd)))};
    return {lab_upperEnd(cableEnd), lab_name(cableEnd)};
}

std::string rpt_lab_cableId(const void* cableEnd)
{
    char text[RINGSTRING_SIZE] = "";
    cable_listText(static_cast<const tagCMINT*>(cableEnd)->lpCable, text, sizeof text, CABLE_TEXT_LABEL);
    return text;
}

// Gives one row for each end of the cable. With names A and B the rows start A,B and B,A; the
// other four fields are the same in both.
std::string rpt_lab_rows(const void* cableEnd, const char* date)
{
    const RptLabNames names = rpt_lab_names(cableEnd);
    const std::string day = date;
    const std::string id = rpt_lab_cableId(cableEnd);
    const std::string upper = lab_name(cmInt_logSuperOrPatchport(cableEnd));
    const std::string lower = lab_name(cmInt_logSubOrPatchport(cableEnd));
    std::string out;
    const std::string* first[6] = {&names.upper, &names.end, &day, &id, &upper, &lower};
    const std::string* second[6] = {&names.end, &names.upper, &day, &id, &upper, &lower};
    lab_appendRow(out, first);
    lab_appendRow(out, second);
    return out;
}

bool rpt_lab_writeRows()
{
    // The buffer exists only during writeLabelFile, so a call from elsewhere fails here.
    if (g_labBuffer == nullptr || g_labList == nullptr)
        return false;
    // The date is taken once, so the rows agree even if the run passes midnight.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char date[24];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
    for (int32_t i = 0; i < ocl_size(g_labList); ++i) {
        *g_labBuffer += rpt_lab_rows(reinterpret_cast<const void*>(ocl_at(g_labList, i)), date);
        if (g_labBuffer->size() > FLUSH_THRESHOLD && !lab_flush(*g_labBuffer))
            return false;
    }
    return true;
}

// Writes to the file already open in g_labFile; fileName is used only in the failure message.
bool writeLabelFile(HWND /*owner*/, const char* fileName, bool (*rowWriter)())
{
    HWND main = graf_getHWndMain();
    EnableWindow(main, FALSE);
    ScopedCursor wait(LAB_WAIT_CURSOR);
    std::string buffer;
    buffer.reserve(FILE_BUFFER_SIZE);
    g_labBuffer = &buffer;
    // The remainder is written only if the row writer succeeded.
    const bool written = rowWriter() && lab_flush(buffer);
    g_labBuffer = nullptr;
    lab_closeFile();
    // Enabled again before the message, so that it does not come up over a disabled main window.
    EnableWindow(main, TRUE);
    if (!written)
        lab_messageWithName(MSG_WRITE_FAILED, fileName);
    return written;
}

bool rpt_lab_chooseLabelFile(HWND owner, char* fileName, size_t size)
{
    const std::string filter = rpt_dialogFilter(MSGID_FILTER_CSV_FIRST);
    const std::string extension = RingString(MSGID_EXT_CSV);
    const std::string title = RingString(MSG_SAVE_TITLE);
    // A separate buffer keeps the caller's name unchanged if the user cancels.
    std::vector<char> file(FILE_NAME_MAX, '\0');
    std::snprintf(file.data(), file.size(), "%s", fileName);
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    // The structure only points to these strings, so they must live until GetSaveFileName returns.
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrDefExt = extension.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileName(&ofn))
        return false;
    std::snprintf(fileName, size, "%s", file.data());
    // A file left open by an earlier choice is closed first, or its handle would be lost.
    lab_closeFile();
    // Creates the file or empties an existing one; it then stays open for writeLabelFile.
    g_labFile = _lcreat(fileName, 0);
    if (g_labFile == HFILE_ERROR) {
        lab_messageWithName(MSGID_CANNOT_OPEN_FILE, fileName);
        return false;
    }
    return true;
}
