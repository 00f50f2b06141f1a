// The create and edit dialog of a configuration package ("PACKAGEDIT"),
// which the package list runs inside a unit of work of its own: the package
// record filled from the fields and sent as an add or an update.
#pragma once

#include <cstdint>

#include <plat/windows.h>

#include "di/listrows.h"
#include "main/windialog.h"

constexpr char PACKAGEDIT_DIALOG[] = "PACKAGEDIT";
constexpr int PACKAGEDIT_IDC_NAME_LABEL = 1010;
constexpr int PACKAGEDIT_IDC_NAME = 1001;
constexpr int PACKAGEDIT_IDC_NAME_TEXT = 1011;
constexpr int PACKAGEDIT_IDC_DESCRIPTION = 1002;
constexpr int PACKAGEDIT_IDC_USER = 1003;
constexpr int PACKAGEDIT_IDC_NODE = 1004;
constexpr int PACKAGEDIT_IDC_ATTENDED = 1005;
constexpr int PACKAGEDIT_IDC_UNATTENDED = 1006;
constexpr int PACKAGEDIT_IDC_UPKO = 1007;
constexpr int PACKAGEDIT_IDC_VOLUME = 1008;
constexpr int PACKAGEDIT_IDC_VOLUME_LABEL = 1009;

void packageedit_registerTemplate(HINSTANCE module);

class AddOrEditPackageDialog : public WinDialog {
public:
    // `record` designates the package record: edit changes it, add sets the
    // pointer to the new record the host request allocated (the caller's
    // from then on). doModal is true only when the host accepted the add or
    // update; an edit that changed nothing sends nothing and ends with 0.
    AddOrEditPackageDialog(uint8_t** record, bool edit);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

    // Checks and rewrites the text of a target UPKO name field: a
    // hypervisor file identification with single blanks, else a data-set
    // name in apostrophes, qualified by the logon user unless its first
    // qualifier names that user; false, with the field selected, when it
    // cannot be taken.
    static bool checkUpkoName(HWND dialog, int controlId);

private:
    const tagDPIRECORD& callers() const;
    void updateVolumeField();
    bool isChanged() const;
    void focusErrorField();

    uint8_t** record_;
    bool edit_;
    tagDPIRECORD working_{};
};
