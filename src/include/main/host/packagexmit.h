// The transmit dialogs of a configuration package: "PACKAGE_TRANSMIT",
// which the package list runs outside any unit of work, and, for an
// unattended target, "PACKAGE_TRANSMIT_EXPORT" with the import job. Both
// fill the host's transmit record and keep their job control lines in the
// profile between runs.
#pragma once

#include <cstdint>

#include <plat/windows.h>

#include "di/listrows.h"
#include "main/jcledit.h"

constexpr char PACKAGETRANSMIT_DIALOG[] = "PACKAGE_TRANSMIT";
constexpr char PACKAGETRANSMIT_EXPORT_DIALOG[] = "PACKAGE_TRANSMIT_EXPORT";
constexpr char PACKAGETRANSMIT_CARD[] = "TXWJXMIT";
constexpr char PACKAGETRANSMIT_EXPORT_CARD[] = "TXWJXMIT-EXPORT";

constexpr int PACKAGETRANSMIT_IDC_USER = 1003;
constexpr int PACKAGETRANSMIT_IDC_NODE = 1004;
constexpr int PACKAGETRANSMIT_IDC_ATTENDED = 1005;
constexpr int PACKAGETRANSMIT_IDC_UNATTENDED = 1006;
constexpr int PACKAGETRANSMIT_IDC_TARGET = 1007;
constexpr int PACKAGETRANSMIT_IDC_VOLUME = 1008;
constexpr int PACKAGETRANSMIT_IDC_NAME = 1011;
constexpr int PACKAGETRANSMIT_IDC_DESCRIPTION = 1040;
constexpr int PACKAGETRANSMIT_IDC_QUALIFIER = 1041;
constexpr int PACKAGETRANSMIT_IDC_DESCRIPTOR1 = 1043;
constexpr int PACKAGETRANSMIT_IDC_DESCRIPTOR2 = 1044;
constexpr int PACKAGETRANSMIT_IDC_SPACE = 1045;
constexpr int PACKAGETRANSMIT_IDC_EXPORT_USER = 1050;
constexpr int PACKAGETRANSMIT_IDC_EXPORT_NODE = 1051;
constexpr int PACKAGETRANSMIT_IDC_REPLACE_YES = 1052;
constexpr int PACKAGETRANSMIT_IDC_REPLACE_NO = 1053;
constexpr int PACKAGETRANSMIT_IDC_JOB_LABEL = 1055;

// The transmit request as the host reads it: fixed-width text fields,
// blank-padded; the request layer fills the head.
struct tagPXIRECORD {
    char eyeCatcher[4];         // 0
    uint32_t ulLength;          // 4
    char abReserved[24];        // 8
    char szPackage[8];          // 32
    char szDescription[32];     // 40
    char szQualifier[8];        // 72
    char szVolume[6];           // 80
    char szProgram[8];          // 86
    char szSpace[6];            // 94
    char szDescriptor1[8];      // 100
    char szDescriptor2[8];      // 108
    char achTransmitJob[9][72]; // 116
    char szTargetUser[8];       // 764
    char szTargetNode[8];       // 772
    char chStatus;              // 780: '1' attended, '2' unattended
    char szTargetUpko[44];      // 781
    char szTargetVolume[6];     // 825
    char chReplace;             // 831: 'Y' or 'N'
    char achImportJob[9][72];   // 832
};
static_assert(sizeof(tagPXIRECORD) == 1480);

void packagexmit_registerTemplates(HINSTANCE module);

class TransmitPackageDialog : public JCLCardEditDialog {
public:
    // The job card's name and default lines, the package record (which a
    // transmit replaces by the host's) and its size in 4K blocks.
    TransmitPackageDialog(const char* cardName, const char* defaultText, uint8_t* record, uint32_t size);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    void focusErrorField();

    tagDPIRECORD* record_;
    tagPXIRECORD pxi_{};
    uint32_t size_;
};

// The import job of an unattended transmit: the target UPKO, its volume,
// whether an existing one is replaced; it sends the request itself.
class TransmitPackageDialogExport : public JCLCardEditDialog {
public:
    TransmitPackageDialogExport(const char* cardName, const char* defaultText, tagPXIRECORD* pxi, tagDPIRECORD* record);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;
    // True when the dialog ended without a transmit because the host
    // refused the request (not because the user cancelled).
    bool hasFailed() const { return failed_; }

private:
    bool focusErrorField();

    tagPXIRECORD* pxi_;
    tagDPIRECORD* record_;
    bool failed_ = false;
};
