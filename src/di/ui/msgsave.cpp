/*
 * Asks the user for a file name and writes messages to that file, taking them from a message list,
 * a single text or a vector of strings. The base class runs the fixed sequence of open, write and
 * close, and the derived classes store their source and supply writeMessageFile. With whole_ set,
 * the output goes to a temporary file that replaces the chosen one only after complete success;
 * otherwise the chosen file is written directly. Failures end in a message box and a result of 0.
 */
#include "di/msgsave.h"

#include <cstring>

#include <plat/comdlg.h>
#include <plat/ini.h>
#include <plat/kernel.h>

#include "di/gen.h"
#include "di/msglist.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/obufile.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr const char* kFolderKey = "SAVEMSGSDIR";
constexpr size_t kPathSize = 260;
// The size of the text built for a box; longer texts are cut.
constexpr size_t kScratchSize = 1536;

// The filter of the dialog, filled on first use.
const std::string& filter()
{
    // The dialog expects zero-separated pairs closed by an extra zero. A text such as
    // "Text|*.txt|" becomes two zero-ended strings, and c_str() adds the closing zero. Being
    // static, it keeps the pointer handed to the dialog valid.
    static const std::string text = [] {
        std::string t = RingString(4760);
        for (char& c : t)
            if (c == '|')
                c = '\0';
        return t;
    }();
    return text;
}

// The folder the dialog starts in: the one kept in the INI file, else the
// working folder; empty when there is none.
std::string startFolder()
{
    char folder[kPathSize] = {};
    // The default "?" cannot be part of a folder name, so it marks a missing entry. An entry that
    // is present but empty skips the working folder and is returned empty.
    GetPrivateProfileString(getINISectionName(), kFolderKey, "?", folder, sizeof folder, getProfileName());
    if (folder[0] == '?' && GetCurrentDirectory(sizeof folder, folder) == 0)
        folder[0] = '\0';
    return folder;
}

// Message 3084 with the file name, a line break and the system's text of
// the last error.
void showFileError(LPCSTR fileName)
{
    char text[kScratchSize];
    // The catalog text serves as the format and gets one argument, so it may hold no more than one
    // %s.
    std::snprintf(text, sizeof text, RingString(3084), fileName);
    const size_t n = std::strlen(text);
    // n is at most 1535 after the cut, so at least one byte is left for the terminator even when
    // the first part fills the buffer.
    std::snprintf(text + n, sizeof text - n, "\n%s", getLastErrorMessage());
    gen_messageInfo(text);
}

} // namespace

int32_t SavedMessageList::saveMessages(HWND owner)
{
    // A cancelled dialog and a failed open both end here; no file is open then and the cursor is
    // already restored.
    if (!openMessageFile(owner))
        return 0;
    // Buffered writes may fail only at the flush or the close: all are
    // checked, so that a full device is never reported as a saved file.
    const bool written = writeMessageFile(file_) && std::fflush(file_) == 0 && std::ferror(file_) == 0;
    return closeMessageFile(written) ? 1 : 0;
}

int32_t SavedMessageList::openMessageFile(HWND owner)
{
    // The dialog also reads this buffer as the proposed name, so it must hold a valid string
    // beforehand.
    fileName_[0] = '\0';
    // The structure below takes bare pointers into these strings, so they have to live until the
    // dialog returns.
    const std::string folder = startFolder();
    const std::string title = RingString(3083);
    const std::string extension = RingString(4738);
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter().c_str();
    ofn.lpstrFile = fileName_;
    ofn.nMaxFile = sizeof fileName_;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = extension.c_str();
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    if (!GetSaveFileName(&ofn))
        return 0;
    // On success the cursor stays pushed during the write and closeMessageFile pops it; the
    // failure path below must pop it itself.
    pushAndReplaceCursor(32514);
    // An empty temporary_ tells closeMessageFile that the output went straight to the chosen file.
    temporary_[0] = '\0';
    if (!whole_)
        file_ = obuFopen(fileName_, "w");
    else if (obuTempFileNameNear(temporary_, fileName_) != nullptr && (file_ = obuFopen(temporary_, "wb")) == nullptr)
        DeleteFile(temporary_);
    if (file_ == nullptr) {
        popCursor();
        showFileError(fileName_);
        return 0;
    }
    return 1;
}

bool SavedMessageList::closeMessageFile(bool written)
{
    // The file is closed even after a failed write, and before the move, since an open file may
    // refuse to be renamed or deleted.
    bool closed = obuFclose(file_) == 0;
    file_ = nullptr;
    if (temporary_[0] != '\0') {
        // A failed write, close or move leaves the previous file under the chosen name in place
        // and removes the temporary one.
        closed = closed && written && MoveFileEx(temporary_, fileName_, MOVEFILE_REPLACE_EXISTING);
        if (!closed)
            DeleteFile(temporary_);
    }
    popCursor();
    if (!written || !closed) {
        showFileError(fileName_);
        return false;
    }
    // The folder is remembered only after a successful save, and startFolder offers it next time.
    WritePrivateProfileString(getINISectionName(), kFolderKey, extractPathParts(fileName_, EPP_DRIVE | EPP_DIR),
                              getProfileName());
    return true;
}

int32_t SavedMessageListFromDialog::saveMessages(HWND owner, MessageList* list)
{
    LOCALASSERT(list != nullptr);
    list_ = list;
    return SavedMessageList::saveMessages(owner);
}

bool SavedMessageListFromDialog::writeMessageFile(FILE* file)
{
    for (int32_t i = 0; i < list_->count(); ++i) {
        LPCSTR text = list_->at(i);
        const size_t n = std::strlen(text);
        // A message holds its ID in characters 0 to 7, its severity in character 8 and its text
        // from 9 on: "MSGID001EDisk full" is written as "E MSGID001 Disk full". The length tests
        // keep shorter messages from being read past their end; they get a blank severity or an
        // empty text.
        if (std::fprintf(file, "%c %8.8s %s\n", n > 8 ? text[8] : ' ', text, n > 9 ? text + 9 : "") < 0)
            return false;
    }
    return true;
}

int32_t SavedMessageListString::saveMessages(HWND owner, LPCSTR text)
{
    text_ = text;
    return SavedMessageList::saveMessages(owner);
}

int32_t SavedMessageListString::saveText(HWND owner, LPCSTR text)
{
    // The mode is set for this one call and reset afterwards, so a later saveMessages on the same
    // object writes directly again.
    whole_ = true;
    text_ = text;
    const int32_t saved = SavedMessageList::saveMessages(owner);
    whole_ = false;
    return saved;
}

bool SavedMessageListString::writeMessageFile(FILE* file)
{
    return std::fputs(text_, file) >= 0;
}

int32_t SavedMessageListVector::saveMessages(HWND owner, const std::vector<std::string>& strings)
{
    // Only the address is kept, so the vector must stay alive and unchanged until the save
    // returns.
    strings_ = &strings;
    return SavedMessageList::saveMessages(owner);
}

int32_t SavedMessageListVector::saveLines(HWND owner, const std::vector<std::string>& strings)
{
    whole_ = true;
    const int32_t saved = saveMessages(owner, strings);
    whole_ = false;
    return saved;
}

bool SavedMessageListVector::writeMessageFile(FILE* file)
{
    // fputs adds no line break, so each string has to bring its own.
    for (const std::string& s : *strings_)
        if (std::fputs(s.c_str(), file) < 0)
            return false;
    return true;
}
