// Message lists: a set of message texts shown in the modal dialog
// MESSAGE_LIST (one owner-drawn row per message: severity, message id and
// the word-wrapped text), with explanations, deletion of rows, saving and
// help. A host message list of exactly one message uses ONE_MESSAGE.
// Texts other than MessageList's own are tagged: message id in characters
// 0-7, severity letter in character 8, the text from character 9 on.
#pragma once

#include <cstdint>
#include <plat/gdi.h>

#include "di/msgtexts.h"
#include "objs/ocl.h"

// Dialog templates and control ids of the message dialogs.
constexpr const char* DI_DLG_MESSAGE_LIST = "MESSAGE_LIST";
constexpr const char* DI_DLG_ONE_MESSAGE = "ONE_MESSAGE";
constexpr int IDC_MSG_SEV = 3001;
constexpr int IDC_MSG_SEV_TEXT = 3002;
constexpr int IDC_MSG_ID = 3003;
constexpr int IDC_MSG_ID_TEXT = 3004;
constexpr int IDC_MSG_TEXT_HEADER = 3005;
constexpr int IDC_MSG_EXPLAIN = 3000;
constexpr int IDC_MSG_DELETE = 605;
constexpr int IDC_MSG_SAVE = 3006;
constexpr int IDC_MSG_HELP = 617;
constexpr int IDC_MSG_LIST = 622;
constexpr int IDC_MSG_ONE_TEXT = 631;
// The help context of the message list.
constexpr DWORD DI_HELP_MESSAGE_LIST = 3000;

class MessageList {
public:
    // copy: every added text is copied into the list's own space; else the
    // list keeps the caller's pointers.
    explicit MessageList(int32_t copy);
    virtual ~MessageList();
    MessageList(const MessageList&) = delete;
    MessageList& operator=(const MessageList&) = delete;

    // Runs MESSAGE_LIST owned by owner; the dialog's result.
    virtual INT_PTR show(HWND owner);
    virtual int32_t initDialog(HWND dialog);
    virtual int32_t count();
    virtual LPCSTR at(int32_t index);
    virtual int32_t measureItem(int32_t index, HDC dc, int32_t width) = 0;
    virtual void drawItem(int32_t index, HDC dc, const RECT& rect) = 0;
    // -1, 0 or 1 by index order.
    virtual int32_t compare(int32_t index1, int32_t index2);
    virtual int32_t hasDetails(int32_t index);
    virtual void showDetails(int32_t index, int32_t x, int32_t y, HWND owner) = 0;
    virtual void add(LPCSTR text);
    // Adds each text of the list; the number added.
    virtual int32_t addAll(OCL texts);

private:
    MessageTexts texts_;
};

class TaggedMessageList : public MessageList {
public:
    explicit TaggedMessageList(int32_t copy) : MessageList(copy) {}
    ~TaggedMessageList() override;

    int32_t initDialog(HWND dialog) override;
    int32_t measureItem(int32_t index, HDC dc, int32_t width) override;
    void drawItem(int32_t index, HDC dc, const RECT& rect) override;
    // Sets the tag font and creates the text font on first use; the text font.
    virtual HFONT getFont(HWND dialog);

    // The height of the text from character 9 word-wrapped in the text font
    // within width.
    int32_t textHeight(LPCSTR text, HDC dc, int32_t width);

private:
    HFONT tagFont_ = nullptr;
    HFONT textFont_ = nullptr;
    int32_t idWidth_ = 0;
    int32_t severityWidth_ = 0;
    int32_t spacing_ = 0;
};

class HOMMessageList : public TaggedMessageList {
public:
    explicit HOMMessageList(int32_t copy);
    ~HOMMessageList() override;

    // One message: ONE_MESSAGE; any other count: MESSAGE_LIST.
    INT_PTR show(HWND owner) override;
    // The help of the message's detail key (or, without one, of its text).
    void showDetails(int32_t index, int32_t x, int32_t y, HWND owner) override;
    void add(LPCSTR text) override;
    void setDetailKey(int32_t index, LPCSTR key);
    void setLastDetailKey(LPCSTR key);
    // Null when the message has none.
    LPCSTR getDetailKey(int32_t index);

private:
    OCL keys_;
};

class StoredDetailMessageList : public TaggedMessageList {
public:
    explicit StoredDetailMessageList(int32_t copy);
    ~StoredDetailMessageList() override;

    int32_t initDialog(HWND dialog) override;
    // The texts from character 9 in the system's collation.
    int32_t compare(int32_t index1, int32_t index2) override;
    int32_t hasDetails(int32_t index) override;
    void showDetails(int32_t index, int32_t x, int32_t y, HWND owner) override;
    void add(LPCSTR text) override;
    void addDetails(int32_t index, OCL lines);
    void addDetailsToLast(OCL lines);
    // Appends the message's detail lines to *lines; the list's new size.
    int32_t getDetails(int32_t index, OCL* lines);

private:
    OCL details_;
    // Every detail line stored, copied when the copy flag is set.
    MessageTexts detailSpace_;
};
