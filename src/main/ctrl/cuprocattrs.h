// What the editors of a control unit's processor attributes share: the
// protocol and I/O concurrency tables, the host's four proposal lists, the
// unit-address ranges dialog, and a dialog base that shows and reads the
// first range, the CUADD, the protocol and the concurrency level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/core.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "hi/hcuproc.h"
#include "main/windialog.h"
#include "objs/ocl.h"
#include "objs/records.h"

class ConnectionContext;
struct tagHCP;

// A CU address of none.
constexpr uint32_t CUPROC_NO_CUADD = HCUPROCLINK_CUA_NOTSET;
// Unit addresses run from 00 to FF: a range may not pass the last. CU
// addresses run so too.
constexpr uint32_t CUPROC_UNIT_ADDRESSES = 0x100;
constexpr uint32_t CUPROC_CUADDS = 0x100;
// What the fields take: an address, a number of units.
constexpr int32_t CUPROC_ADDRESS_SIZE = 2;
constexpr int32_t CUPROC_UNITS_SIZE = 3;
// The style of a combo box with the host's proposals.
constexpr DWORD CUPROC_PROMPT_COMBO = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;

// The texts of the two tables ("" for a value not in them).
std::string cuproc_protocolText(uint32_t protocol);
std::string cuproc_concurrencyText(uint32_t level);

// The host's proposals added to the combo (which keeps what it holds),
// asked for the CU on the processor through `chpids`; the entry equal to the
// edit text is selected. False after a host failure, posted to the dialog.
// A unit-address proposal ("0A16": 16 from 0A) adds each of its addresses.
bool cuproc_fillUnitAddresses(HWND dialog, int id, tagHCU* cu, tagHCP* hcp, OCL chpids);
bool cuproc_fillLogicalAddresses(HWND dialog, int id, tagHCU* cu, tagHCP* hcp, OCL chpids);
bool cuproc_fillProtocols(HWND dialog, int id, tagHCU* cu, tagHCP* hcp, OCL chpids);
bool cuproc_fillConcurrencyLevels(HWND dialog, int id, tagHCU* cu, tagHCP* hcp, OCL chpids);

// The type-model text of a control unit ("%s-%s", or the type alone).
std::string cuproc_typeModelText(const tagHCU* cu);
// The ranges of an attachment as it holds them (number of units less one).
std::vector<tagHCUPROC_UNITADDRRNG> cuproc_rangesOf(const tagHCUPROC* attachment);
// The attachment's protocol and concurrency from its host record; false
// (values 0) when it cannot be had.
bool cuproc_attributesOf(tagHCUPROC* attachment, uint32_t* protocol, uint32_t* concurrency);

// The protocol and concurrency rows of both editors' templates, labels at
// x, combos at fieldX with their hints beside, from y down.
std::vector<PlatDialogItem> cuproc_attributeItems(int x, int fieldX, int y);

// UNITADD_RANGES over `ranges` (number of units less one); true on OK
// with the ranges replaced.
bool cuproc_editRanges(HWND owner, tagHCU* cu, tagHCP* hcp, std::vector<tagHCUPROC_UNITADDRRNG>& ranges);

// EDIT_CNTLUNIT_DEFINITION for the control unit's definitions (one for
// Edit, several for Group Edit), sent at once inside the context: 1 when
// the host took the change and the context's unit ended (a new one begun).
int32_t cuproc_editDefinitions(HWND owner, tagHCU* cu, const std::vector<tagHCUPROC*>& definitions,
                               ConnectionContext& context);

// The fields both attribute editors have: 3053 to 3058 and 631.
class CuProcAttrDialog : public WinDialog {
protected:
    CuProcAttrDialog(int32_t helpId, int32_t accessKind) : WinDialog(helpId, accessKind) {}

    // The CU and processor whose proposals the combos ask for.
    void setPromptTarget(tagHCU* cu, tagHCP* hcp)
    {
        promptCu_ = cu;
        promptHcp_ = hcp;
    }
    // The first range in 3053 and 3054, the count of the others in 631.
    void showRanges();
    // 3055 (empty for none), 3056 and 3057.
    void showAttributes(uint32_t cuAddr, bool given, uint32_t protocol, uint32_t concurrency);
    // The fields' limits; the four combos made promptable and unfilled.
    void prepareFields();
    // A drop-down of one of the four combos: its proposals once, asked again
    // after a failure. True when the command was one.
    bool onPromptDropDown(int id, int code);
    // The CHPIDs the CUADD proposals are asked with.
    virtual OCL logicalAddressChpids(OCL standard) { return standard; }

    // "&Unitadds...": the first range from its fields, then UNITADD_RANGES.
    void editRanges();
    // The checks of OK, each with "Invalid value. Reenter." on its field.
    bool readFirstRange();
    bool readCuAddr(uint32_t* cuAddr, bool* given);
    bool readProtocolAndConcurrency(uint32_t* protocol, uint32_t* concurrency);

    tagHCU* promptCu_ = nullptr;
    tagHCP* promptHcp_ = nullptr;
    std::vector<tagHCUPROC_UNITADDRRNG> ranges_;

private:
    bool filled_[4] = {};
};

void cuprocattrs_registerTemplates(HINSTANCE module);
void unitadds_registerTemplate(HINSTANCE module);
void cuprocdefs_registerTemplates(HINSTANCE module);
void cupending_registerTemplate(HINSTANCE module);
