// Saving messages to a text file that the user picks in the save-file
// dialog. The dialog starts in the folder of the last saved file (kept under
// "SAVEMSGSDIR" of the program's section, read at every save), else in the
// working folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/core.h>

class MessageList;

class SavedMessageList {
public:
    virtual ~SavedMessageList() = default;

protected:
    // 1 when a file was written; 0 when the user cancelled or the file did
    // not open or could not be written (said in a box).
    int32_t saveMessages(HWND owner);
    // False when a write failed.
    virtual bool writeMessageFile(FILE* file) = 0;

private:
    int32_t openMessageFile(HWND owner);
    // Closes the file; false (said in a box) when it was not all written.
    bool closeMessageFile(bool written);

    char fileName_[260] = {};
    char temporary_[260] = {};
    FILE* file_ = nullptr;

protected:
    // Set by a save that writes its bytes as they stand into a temporary
    // file beside the chosen one, which replaces it only once all is written.
    bool whole_ = false;
};

// Every message of the list: "<severity> <id padded to 8> <text>".
class SavedMessageListFromDialog : public SavedMessageList {
public:
    int32_t saveMessages(HWND owner, MessageList* list);

private:
    bool writeMessageFile(FILE* file) override;
    MessageList* list_ = nullptr;
};

class SavedMessageListString : public SavedMessageList {
public:
    int32_t saveMessages(HWND owner, LPCSTR text);
    // The text with its own line ends, the chosen file replaced only by a
    // complete copy.
    int32_t saveText(HWND owner, LPCSTR text);

private:
    bool writeMessageFile(FILE* file) override;
    LPCSTR text_ = nullptr;
};

// The strings one after another, nothing between them.
class SavedMessageListVector : public SavedMessageList {
public:
    int32_t saveMessages(HWND owner, const std::vector<std::string>& strings);
    // The strings with their own line ends, the chosen file replaced only
    // by a complete copy.
    int32_t saveLines(HWND owner, const std::vector<std::string>& strings);

private:
    bool writeMessageFile(FILE* file) override;
    const std::vector<std::string>* strings_ = nullptr;
};
