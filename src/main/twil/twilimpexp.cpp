// The import and export wizard of remote-copy links: operation, format and
// file pages (a text-options page that never shows), the choices kept for
// the program's life and in the settings at Finish, and the import run in
// its frame and unit of work.
#include "main/twil/twilimpexp.h"

#include <algorithm>
#include <string>

#include <plat/comdlg.h>
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/gennum.h"
#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"
#include "di/ieoptions.h"
#include "di/ietwil.h"
#include "main/twil/twilwiz.h"
#include "main/uow.h"
#include "main/wizard.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t TWILIE_OPERATION_HELP = 5916;
constexpr int32_t TWILIE_FORMAT_HELP = 5917;
constexpr int32_t TWILIE_FILE_HELP = 5918;
constexpr int32_t TWILIE_WAIT_CURSOR = 32514;
constexpr char KEY_OPERATION[] = "IETWILOPER";
constexpr char KEY_FORMAT[] = "IETWILFORMAT";
constexpr int kFormats[] = {TWILIE_IDC_TWILSPAN, TWILIE_IDC_WENLOCK};
constexpr char NO_FILE_NAME[] = "Enter or select a file name first.";

int formatPosition(int format)
{
    const auto* at = std::find(std::begin(kFormats), std::end(kFormats), format);
    return at == std::end(kFormats) ? 0 : static_cast<int>(at - std::begin(kFormats));
}

bool importing(const TWILImpExpData& data)
{
    return data.operation != TWILIE_IDC_EXPORT;
}

class ImpExpTWILDlg1 : public WizDialog {
public:
    explicit ImpExpTWILDlg1(TWILImpExpData* data) : WizDialog(TWILIE_OPERATION_HELP), data_(data) {}

    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        const int operation = data_->operation != 0 ? data_->operation : util_getPrivateProfileInt(KEY_OPERATION, 0);
        CheckRadioButton(hwnd, TWILIE_IDC_IMPORT, TWILIE_IDC_EXPORT,
                         operation == TWILIE_IDC_EXPORT ? TWILIE_IDC_EXPORT : TWILIE_IDC_IMPORT);
        return WizDialog::onSetActive(notification);
    }
    LRESULT onWizNext(PSHNOTIFY*) override
    {
        data_->operation =
            IsDlgButtonChecked(hwnd, TWILIE_IDC_EXPORT) == BST_CHECKED ? TWILIE_IDC_EXPORT : TWILIE_IDC_IMPORT;
        setMessageResult(0);
        return 1;
    }

private:
    TWILImpExpData* data_;
};

class ImpExpTWILDlg1A : public WizDialog {
public:
    explicit ImpExpTWILDlg1A(TWILImpExpData* data) : WizDialog(TWILIE_FORMAT_HELP), data_(data) {}

    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        SetDlgItemText(hwnd, TWILIE_IDC_HEADING,
                       importing(*data_) ? "What is the format of the text file you are importing?"
                                         : "What format should be used to create the text file you are exporting?");
        const int format = data_->format != 0 ? data_->format : util_getPrivateProfileInt(KEY_FORMAT, 0);
        CheckRadioButton(hwnd, TWILIE_IDC_TWILSPAN, TWILIE_IDC_WENLOCK,
                         format == TWILIE_IDC_WENLOCK ? TWILIE_IDC_WENLOCK : TWILIE_IDC_TWILSPAN);
        return WizDialog::onSetActive(notification);
    }
    LRESULT onWizNext(PSHNOTIFY*) override
    {
        data_->format =
            IsDlgButtonChecked(hwnd, TWILIE_IDC_WENLOCK) == BST_CHECKED ? TWILIE_IDC_WENLOCK : TWILIE_IDC_TWILSPAN;
        // Past the options page, which never shows.
        setMessageResult(TWILIE_FILE_PAGE);
        return 1;
    }

private:
    TWILImpExpData* data_;
};

// The text options of the table files do not apply to these formats: the
// page declines every activation, and the pages around it step over it.
class ImpExpTWILDlg2 : public WizDialog {
public:
    ImpExpTWILDlg2() : WizDialog(0) {}

    LRESULT onSetActive(PSHNOTIFY*) override
    {
        setMessageResult(-1);
        return 1;
    }
};

class ImpExpTWILDlg3 : public WizDialog {
public:
    explicit ImpExpTWILDlg3(TWILImpExpData* data) : WizDialog(TWILIE_FILE_HELP), data_(data) {}

    BOOL onInitDialog(HWND focusControl) override
    {
        WizDialog::onInitDialog(focusControl);
        SendDlgItemMessage(hwnd, TWILIE_IDC_FILE, EM_LIMITTEXT, TWILIE_MAX_NAME, 0);
        return TRUE;
    }
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override
    {
        if (id == TWILIE_IDC_BROWSE && notificationCode == BN_CLICKED) {
            browse();
            return 1;
        }
        return WizDialog::onCommand(id, controlWindow, notificationCode);
    }
    LRESULT onSetActive(PSHNOTIFY* notification) override
    {
        if (data_->operation != prepared_.operation || data_->format != prepared_.format) {
            data_->fileName = util_getPrivateProfileString(data_->getFileKey().c_str(), "");
            SetDlgItemText(hwnd, TWILIE_IDC_HEADING,
                           importing(*data_) ? "Choose the text file you want to import from"
                                             : "Choose the text file you want to export to");
            SetDlgItemText(hwnd, TWILIE_IDC_FILE, data_->fileName.c_str());
            prepared_ = *data_;
        }
        return WizDialog::onSetActive(notification);
    }
    LRESULT onWizBack(PSHNOTIFY*) override
    {
        setMessageResult(TWILIE_FORMAT_PAGE);
        return 1;
    }
    LRESULT onWizFinish(PSHNOTIFY*) override
    {
        setMessageResult(finish() ? 0 : 1);
        return 1;
    }

private:
    void browse()
    {
        std::string filter = RingString(MSGID_FILTER_TXT_FIRST);
        std::replace(filter.begin(), filter.end(), '|', '\0');
        const std::string extension = RingString(MSGID_EXT_TXT);
        char name[MAX_PATH] = {};
        lstrcpyn(name, data_->fileName.c_str(), sizeof name);
        OPENFILENAME ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = hwnd;
        ofn.lpstrFilter = filter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = name;
        ofn.nMaxFile = sizeof name;
        ofn.lpstrDefExt = extension.c_str();
        const bool open = importing(*data_);
        ofn.lpstrTitle = open ? "Choose Import File for TWIL Connections" : "Choose Export File for TWIL Connections";
        ofn.Flags =
            OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
        if (!(open ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn)))
            return;
        // The import settings take no longer name; the field could not show it.
        if (std::string(name).size() > static_cast<size_t>(TWILIE_MAX_NAME)) {
            gen_messageWarning(NO_FILE_NAME);
            return;
        }
        data_->fileName = name;
        SetDlgItemText(hwnd, TWILIE_IDC_FILE, name);
    }
    bool finish()
    {
        const std::string name = gen_GetDlgItemString(hwnd, TWILIE_IDC_FILE);
        if (name.empty()) {
            gen_messageWarning(NO_FILE_NAME);
            return false;
        }
        data_->fileName = name;
        ieSetDelimiter(data_->delimiter);
        ieSetConcatenator(data_->concatenator);
        if (!importing(*data_))
            ieSetFieldNames(data_->fieldNames ? TRUE : FALSE);
        util_setPrivateProfileInt(KEY_OPERATION, data_->operation);
        util_setPrivateProfileInt(KEY_FORMAT, data_->format);
        util_setPrivateProfileString(data_->getFileKey().c_str(), name.c_str());
        if (importing(*data_)) {
            // A list of one name, ended by an empty one.
            const std::string selection = name + std::string(2, '\0');
            if (IECaptureFileNames(selection.c_str()) != 1)
                return false;
            return twil_importConnections(data_->format, data_->imported);
        }
        const bool written = data_->format == TWILIE_IDC_WENLOCK ? ietwil_exportOstrell(name.c_str())
                                                                 : ietwil_exportTWILSPAN(name.c_str());
        if (!written) {
            gen_messageInfo("Export unsuccessful");
            return false;
        }
        gen_messageInfo(RingString(MSGID_EXPORT_COMPLETE));
        return true;
    }

    TWILImpExpData* data_;
    TWILImpExpData prepared_;
};

class TWILImpExpWizard : public Wizard {
public:
    explicit TWILImpExpWizard(TWILImpExpData* data)
        : Wizard(TWILIE_CAPTION, 4), operation_(data), format_(data), file_(data)
    {
        addPage(TWILIE_OPERATION_PAGE, &operation_, true);
        addPage(TWILIE_FORMAT_PAGE, &format_, true);
        addPage(TWILIE_OPTIONS_PAGE, &options_, false);
        addPage(TWILIE_FILE_PAGE, &file_, true);
    }

private:
    ImpExpTWILDlg1 operation_;
    ImpExpTWILDlg1A format_;
    ImpExpTWILDlg2 options_;
    ImpExpTWILDlg3 file_;
};

} // namespace

std::string TWILImpExpData::getFileKey() const
{
    return std::string(operation == TWILIE_IDC_EXPORT ? "TWILEXPORTFILE" : "TWILIMPORTFILE") +
           std::to_string(formatPosition(format));
}

TWILImpExpData& twil_importExportData()
{
    // A run offers again what the last one chose.
    static TWILImpExpData data;
    return data;
}

bool twil_runImportExportWizard(HWND parent)
{
    TWILImpExpData& data = twil_importExportData();
    TWILImpExpWizard wizard(&data);
    data.delimiter = ieGetDelimiter();
    data.concatenator = ieGetConcatenator();
    data.fieldNames = ieGetFieldNames() != FALSE;
    data.imported = false;
    wizard.run(parent, false);
    return data.imported;
}

bool twil_importConnections(int format, bool& imported)
{
    ScopedCursor wait(TWILIE_WAIT_CURSOR);
    imported = false;
    ImportInit();
    bool answer = false;
    if (uow_start(__FILE_NAME__, __LINE__)) {
        bool changed = false;
        const bool read =
            format == TWILIE_IDC_WENLOCK ? ietwil_importOstrell(&changed) : ietwil_importTWILSPAN(&changed);
        changed = changed && read;
        if (changed)
            ieErrMgr_display();
        else
            ieErrMgr_displayExportMsgs();
        if (!ieErrMgr_canContinue() || !read) {
            uow_backout();
        } else if (!changed) {
            uow_backout();
            answer = true;
        } else {
            uow_markForBuild();
            answer = uow_end(TWILIE_UNDO) != 0;
            imported = answer;
        }
    }
    ImportTerm();
    return answer;
}

void twilimpexp_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(
        module,
        twil_pageTemplate(
            TWILIE_OPERATION_PAGE, TWILIE_CAPTION,
            {
                DlgLText("If you have a text file containing TWILSPAN commands, or if you have a Wenlock data set for "
                         "Halyard/Ostrell, you can import this data directly into KWB.",
                         -1, 7, 7, 392, 20),
                DlgLText("Alternatively, you may want to export the TWIL connections in this configuration to a text "
                         "file containing TWILSPAN commands or Wenlock control statements.",
                         -1, 7, 32, 392, 20),
                DlgLText("Choose an option and click Next", -1, 7, 60, 392, 10),
                DlgAutoRadioButton("I want to &import TWIL connections from a text file into this configuration",
                                   TWILIE_IDC_IMPORT, 14, 80, 380, 10, WS_GROUP | WS_TABSTOP),
                DlgAutoRadioButton("I want to &export TWIL connections from this configuration into a text file",
                                   TWILIE_IDC_EXPORT, 14, 96, 380, 10),
            }));
    plat_registerDialog(
        module,
        twil_pageTemplate(
            TWILIE_FORMAT_PAGE, TWILIE_CAPTION,
            {
                DlgLText("", TWILIE_IDC_HEADING, 7, 7, 392, 20),
                DlgAutoRadioButton("&TWILSPAN commands", TWILIE_IDC_TWILSPAN, 14, 36, 200, 10, WS_GROUP | WS_TABSTOP),
                DlgAutoRadioButton("&Wenlock control statements", TWILIE_IDC_WENLOCK, 14, 52, 200, 10),
            }));
    plat_registerDialog(module, twil_pageTemplate(TWILIE_OPTIONS_PAGE, TWILIE_CAPTION, {}));
    plat_registerDialog(
        module,
        twil_pageTemplate(TWILIE_FILE_PAGE, TWILIE_CAPTION,
                          {
                              DlgLText("", TWILIE_IDC_HEADING, 7, 7, 392, 20),
                              DlgEditText(TWILIE_IDC_FILE, 7, 36, 330, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                              DlgPushButton("Browse...", TWILIE_IDC_BROWSE, 343, 35, 56, 14, WS_TABSTOP),
                          }));
}
