// The configurations of one switch, in the UPKO or held in the switch
// itself: the list with the port matrix editor, create, edit and delete,
// and the create and edit dialogs of either location.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "main/windialog.h"
#include "objs/records.h"

class ListView;

constexpr char DCFG_LIST_DIALOG[] = "LIST_DIRECTOR_CONFIGS";
constexpr char DCFG_CREATE_I_DIALOG[] = "CREATE_DIRECTOR_CONFIG_I";
constexpr char DCFG_CREATE_S_DIALOG[] = "CREATE_DIRECTOR_CONFIG_S";
constexpr char DCFG_EDIT_I_DIALOG[] = "EDIT_DIRECTOR_CONFIG_I";
constexpr char DCFG_EDIT_S_DIALOG[] = "EDIT_DIRECTOR_CONFIG_S";
constexpr int32_t DCFG_LIST_HELP = 5470;
constexpr int32_t DCFG_EDIT_I_HELP = 5471;
constexpr int32_t DCFG_EDIT_S_HELP = 5472;
constexpr int32_t DCFG_CREATE_I_HELP = 5475;
constexpr int32_t DCFG_CREATE_S_HELP = 5476;

// LIST_DIRECTOR_CONFIGS.
constexpr int DCFG_IDC_LIST = 1020;
constexpr int DCFG_IDC_LIST_UPKO = 1011;
constexpr int DCFG_IDC_LIST_SWITCH = 1012;
constexpr int DCFG_IDC_PORT_MATRIX = 1009;
constexpr int DCFG_IDC_EDIT = 611;
constexpr int DCFG_IDC_CREATE = 627;
constexpr int DCFG_IDC_DELETE = 605;
// The create and edit dialogs.
constexpr int DCFG_IDC_ID = 1018;
constexpr int DCFG_IDC_CONFIG_DESCRIPTION = 3001;
constexpr int DCFG_IDC_ALLOWED = 3003;
constexpr int DCFG_IDC_PROHIBITED = 3004;
constexpr int DCFG_IDC_GENERATE = 3005;

// The INI key of the location the list showed last.
constexpr char DCFG_LOCATION_KEY[] = "MATRIX_LOCATION";

// The list of the switch's configurations; true when something changed.
bool main_listSwitchConfigs(HWND owner, tagHSWITCH* hswitch);

// The configuration ID in the dialog's field: upper-cased, without the
// blanks at its ends, at most 8 characters.
std::string dcfg_configIdText(HWND dialog, int id);
// The same; empty after error 3593 with the field selected.
std::string dcfg_readConfigId(HWND dialog, int id);

class DirectorConfigListDialog : public WinDialog {
public:
    explicit DirectorConfigListDialog(tagHSWITCH* hswitch);
    bool run(HWND owner);

    uint32_t getLocation() const { return location_; }
    ListView* getList() const { return list_; }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

private:
    void setLocation(uint32_t location);
    void fill(bool reread);
    bool rereadSwitch();
    void cellText();
    void updateButtons();
    tagHSWITCHCONFIG* selectedConfig() const;
    void openPortMatrix();
    void editSelected();
    void create();
    void deleteSelected();
    void changed();

    tagHSWITCH* hswitch_;
    ListView* list_ = nullptr;
    uint32_t location_ = 'I';
    HWND hint_ = nullptr;
    char cell_[64] = {};
};

class CreateDircfgInUPKODialog : public WinDialog {
public:
    explicit CreateDircfgInUPKODialog(tagHSWITCH* hswitch);
    bool run(HWND owner);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    tagHSWITCH* hswitch_;
    int remembered_ = DCFG_IDC_ALLOWED;
};

class CreateDircfgOnSwitchDialog : public WinDialog {
public:
    explicit CreateDircfgOnSwitchDialog(tagHSWITCH* hswitch);
    bool run(HWND owner);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    tagHSWITCH* hswitch_;
};

class EditDircfgDialog : public WinDialog {
public:
    explicit EditDircfgDialog(tagHSWITCHCONFIG* config);
    bool run(HWND owner);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    tagHSWITCHCONFIG* config_;
};

// The set a new switch-held configuration starts with: no default, every
// ordered pair allowed (or prohibited).
void dcfg_fillNewSwitchSet(tagPORTCONFIGSET* set, bool allowed);
