// The source-CHPID page of the utility wizards: the CHPIDs whose control
// units are to be aggregated with the target CHPID, chosen from those of
// the target's channel subsystem on the target's switch. The host says
// after every change which may still be added; the others are grey, and
// adding one runs a trial aggregation, always backed out, whose refusal
// says why.
#pragma once

#include <cstdint>

#include <plat/windows.h>

#include "main/connect/chpidrows.h"
#include "main/wizard.h"
#include "objs/oclcpp.h"

struct tagHCHPID;

// The aggregation wizard's page and the conversion wizard's.
constexpr int GETSCHPS_AGGREGATE_PAGE = 124;
constexpr int GETSCHPS_CONVERT_PAGE = 129;
constexpr int32_t GETSCHPS_AGGREGATE_HELP = 5812;
constexpr int32_t GETSCHPS_CONVERT_HELP = 5822;

constexpr int GETSCHPS_IDC_TARGET = 1043;
constexpr int GETSCHPS_IDC_CANDIDATES = 1030;
constexpr int GETSCHPS_IDC_CHOSEN = 1031;
constexpr int GETSCHPS_IDC_ADD = 1025;
constexpr int GETSCHPS_IDC_REMOVE = 1026;
constexpr int GETSCHPS_IDC_PARTITIONS = 1042;
constexpr int GETSCHPS_IDC_CONTROL_UNITS = 1040;
// The column headings over each list: CHPID, Type, Mode, Port, Dynamic
// switch; the last four place the rows' tab stops.
constexpr int GETSCHPS_IDC_COL_CHPID = 1033;
constexpr int GETSCHPS_IDC_COL_TYPE = 1034;
constexpr int GETSCHPS_IDC_COL_MODE = 1035;
constexpr int GETSCHPS_IDC_COL_PORT = 1036;
constexpr int GETSCHPS_IDC_COL_SWITCH = 1039;
constexpr int GETSCHPS_IDC_CHOSEN_COL_CHPID = 1048;
constexpr int GETSCHPS_ROW_COLUMNS = 4;

class GetSourceChpidsDialog : public WizDialog {
public:
    // What the rows show besides their first line, for every page of the
    // program's run; both on at its start.
    struct ViewFlags {
        bool controlUnits = true;
        bool partitions = true;
    };
    static ViewFlags& viewFlags();

    // target and targetType are the wizard's, read at activation; chosen
    // is filled here. With atLeastOne, Next needs a chosen CHPID.
    GetSourceChpidsDialog(int32_t helpId, tagHCHPID*& target, uint32_t& targetType, OclTemplate<tagHCHPID>& chosen,
                          bool atLeastOne);
    ~GetSourceChpidsDialog() override = default;

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onDestroy() override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    void onMeasureItem(int controlId, int itemId, ULONG_PTR itemData, UINT& itemWidth, UINT& itemHeight) override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    int onCompareItem(int controlId, int itemId1, ULONG_PTR itemData1, int itemId2, ULONG_PTR itemData2) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;

    // The host's eligible CHPIDs for the chosen set; false (the list kept)
    // when it refused, its message shown.
    bool queryEligible();
    void fillSourceList();
    void fillChosenList();
    // One row at the rectangle's top, or only measured; its height.
    int drawChpidItem(HDC dc, tagHCHPID* chpid, const RECT& itemRect, int listId, bool measureOnly) const;
    void onAdd();
    void onRemove();
    bool isEligible(const tagHCHPID* chpid) const;

private:
    tagHCHPID* selected(int listId) const;
    void select(int listId, tagHCHPID* chpid);
    void fill(int listId, const std::vector<tagHCHPID*>& chpids);
    void updateButtons();
    void drawRow(HDC dc, const RECT& itemRect, int controlId, ULONG_PTR itemData, bool grayed) const;
    bool isChosen(const tagHCHPID* chpid) const;

    tagHCHPID*& target_;
    uint32_t& targetType_;
    OclTemplate<tagHCHPID>& chosen_;
    bool atLeastOne_;
    OclTemplate<tagHCHPID> eligible_;
    bool initialised_ = false;
    struct RowLayout : ChpidRowLayout {
        int columns[GETSCHPS_ROW_COLUMNS] = {};
    };
    RowLayout layout_;
};

// Both CHPIDs have a host port (a spanned one without through its first
// instance) and the ports are on one switch.
bool getschps_sameSwitch(tagHCHPID* a, tagHCHPID* b);

void getschps_registerTemplates(HINSTANCE module);
