// The link-parameters page of the create and edit wizards: the switch, link
// address, CUADD and device number of each row's link, written by Finish.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/twil/twilpaths.h"
#include "main/wizard.h"

class CreateTWILDlg4 : public WizDialog {
public:
    CreateTWILDlg4(int32_t helpId, TWILWizardData* data) : WizDialog(helpId), data_(data) {}

    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizFinish(PSHNOTIFY* notification) override;

protected:
    TWILWizardData* data_;
};

class CreateTWILDlg4_asCreate : public CreateTWILDlg4 {
public:
    explicit CreateTWILDlg4_asCreate(TWILWizardData* data);
};

class CreateTWILDlg4_asEdit : public CreateTWILDlg4 {
public:
    explicit CreateTWILDlg4_asEdit(TWILWizardData* data);
};

void twillink_registerTemplates(HINSTANCE module);
