// What the create and edit dialogs of cabinets and general boxes share: the
// record they work on, the suggested-position list and the name check, and
// their templates' registration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>
#include <plat/res.h>

#include "main/windialog.h"
#include "objs/records.h"

// The widths of the record's texts, without the terminator.
constexpr int32_t CABMANIP_NAME_SIZE = 16;
constexpr int32_t CABMANIP_DESCRIPTION_SIZE = 32;
constexpr int32_t CABMANIP_MODEL_SIZE = 64;
constexpr int32_t CABMANIP_SERIAL_SIZE = 16;
constexpr int32_t CABMANIP_COMMENTS_SIZE = 254;
constexpr int32_t CABMANIP_WAIT_CURSOR = 32514;
// The suggested position a new record starts with.
constexpr int32_t CABMANIP_CENTRAL = 1;

class ManipulateCabinetDialog : public WinDialog {
public:
    explicit ManipulateCabinetDialog(int32_t helpId) : WinDialog(helpId, 1) {}

protected:
    // The suggested positions in order, the one of the index selected.
    void fillPositionList(int id, int32_t selection) const;
    // The selected position; with none, index 0, which is then selected.
    int32_t selectedPosition(int id) const;
    // The name trimmed in place, then refused (told, its control's text
    // selected) when empty, when another record has it, or when the edited
    // record's new name makes a panel's labels too long.
    bool checkName(const tagCABINET* edited, bool generalBox, int id, std::string& name) const;
    bool checkCabinetId(const tagCABINET* edited, std::string& name) const;
    // The control's text, at most size characters.
    std::string fieldText(int id, int32_t size) const;
    // The edit control's text limit.
    void limitText(int id, int32_t size) const;

    // The record edited, or the general box just created.
    tagCABINET* record = nullptr;
};

class CreateCabinetDialog : public ManipulateCabinetDialog {
public:
    CreateCabinetDialog();
    bool run(HWND parent);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;
};

class CreateGeneralBoxDialog : public ManipulateCabinetDialog {
public:
    CreateGeneralBoxDialog();
    bool run(HWND parent);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    void lockPanelFields();
    bool readPanel();
    bool readPanelSize(int id, int32_t messageId, int32_t& value);
    void create();

    std::string name_;
    std::string description_;
    std::string comments_;
    std::string panelId_;
    std::string panelDescription_;
    int32_t rows_ = 0;
    int32_t columns_ = 0;
    std::string format_;
    int32_t position_ = 0;
    // "Create and Connect" was pressed.
    bool connect_ = false;
};

// The general box's fields as both its dialogs lay them out: name,
// description, comments and the position list.
std::vector<PlatDialogItem> cabmanip_generalBoxFields(int nameId, int descriptionId, int commentsId, int positionId);

// Without the blanks at both ends.
std::string cabmanip_trimmed(const std::string& text);
// The rename refused by the model (a panel's format): the kind's message.
void cabmanip_refuseRename(HWND dialog, bool generalBox, int id);

// CREATE_CABINET and EDIT_CABINET, which has the same fields.
void cabcreate_registerTemplates(HINSTANCE module);
void gboxcreate_registerTemplate(HINSTANCE module);
void cabedit_registerTemplate(HINSTANCE module);
