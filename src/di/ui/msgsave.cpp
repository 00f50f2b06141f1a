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
    GetPrivateProfileString(getINISectionName(), kFolderKey, "?", folder, sizeof folder, getProfileName());
    if (folder[0] == '?' && GetCurrentDirectory(sizeof folder, folder) == 0)
        folder[0] = '\0';
    return folder;
}

} // namespace

int32_t SavedMessageList::saveMessages(HWND owner)
{
    if (!openMessageFile(owner))
        return 0;
    writeMessageFile(file_);
    closeMessageFile();
    return 1;
}

int32_t SavedMessageList::openMessageFile(HWND owner)
{
    fileName_[0] = '\0';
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
    pushAndReplaceCursor(32514);
    file_ = obuFopen(fileName_, "w");
    if (file_ == nullptr) {
        char text[kScratchSize];
        std::snprintf(text, sizeof text, RingString(3084), fileName_);
        const size_t n = std::strlen(text);
        std::snprintf(text + n, sizeof text - n, "\n%s", getLastErrorMessage());
        popCursor();
        gen_messageInfo(text);
        return 0;
    }
    return 1;
}

void SavedMessageList::closeMessageFile()
{
    obuFclose(file_);
    file_ = nullptr;
    popCursor();
    WritePrivateProfileString(getINISectionName(), kFolderKey, extractPathParts(fileName_, EPP_DRIVE | EPP_DIR),
                              getProfileName());
}

int32_t SavedMessageListFromDialog::saveMessages(HWND owner, MessageList* list)
{
    LOCALASSERT(list != nullptr);
    list_ = list;
    return SavedMessageList::saveMessages(owner);
}

void SavedMessageListFromDialog::writeMessageFile(FILE* file)
{
    for (int32_t i = 0; i < list_->count(); ++i) {
        LPCSTR text = list_->at(i);
        const size_t n = std::strlen(text);
        std::fprintf(file, "%c %8.8s %s\n", n > 8 ? text[8] : ' ', text, n > 9 ? text + 9 : "");
    }
}

int32_t SavedMessageListString::saveMessages(HWND owner, LPCSTR text)
{
    text_ = text;
    return SavedMessageList::saveMessages(owner);
}

void SavedMessageListString::writeMessageFile(FILE* file)
{
    std::fprintf(file, "%s", text_);
}

int32_t SavedMessageListVector::saveMessages(HWND owner, const std::vector<std::string>& strings)
{
    strings_ = &strings;
    return SavedMessageList::saveMessages(owner);
}

void SavedMessageListVector::writeMessageFile(FILE* file)
{
    for (const std::string& s : *strings_)
        std::fprintf(file, "%s", s.c_str());
}
