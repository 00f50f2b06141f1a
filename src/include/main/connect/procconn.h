// The Processor and CHPID Connections sheet: one Reachable CHPIDs page for
// every processor or channel subsystem that can physically reach a host
// control unit, and a last page "Summary". All pages edit one CHPID list,
// applied to every selected control unit in turn on OK, each in a unit of
// work of its own carried by the caller's connection operation.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <plat/wm.h>

#include "main/connect/chpidrows.h"
#include "main/wizard.h"

class ConnectionContext;
class HCuChpidList;
struct tagCUINT;
struct tagHCHPID;
struct tagHCHPIDPART;
struct tagHCP;
struct tagHCU;
struct tagSEGMENT;

constexpr int RCHPIDS_PAGE = 404;
constexpr int RCHPIDS_SUMMARY_PAGE = 408;
constexpr int32_t RCHPIDS_PAGE_HELP = 5361;
constexpr char RCHPIDS_SHEET_CAPTION[] = "Processor and CHPID Connections";
constexpr char RCHPIDS_SUMMARY_TITLE[] = "Summary";

// The controls of the Reachable CHPIDs page.
constexpr int RCHPIDS_IDC_HEADING = 3162;
constexpr int RCHPIDS_IDC_REACHABLE = 1030;
constexpr int RCHPIDS_IDC_CONNECTED = 1031;
constexpr int RCHPIDS_IDC_ADD = 1025;
constexpr int RCHPIDS_IDC_REMOVE = 1026;
constexpr int RCHPIDS_IDC_SHOW_PARTITIONS = 1042;
constexpr int RCHPIDS_IDC_SHOW_CUS = 1040;
constexpr int RCHPIDS_IDC_BY_CHPID = 3138;
constexpr int RCHPIDS_IDC_BY_DEVICES = 3139;
constexpr int RCHPIDS_IDC_NO_ROUTE = 3123;
constexpr int RCHPIDS_IDC_MANAGED = 3059;
constexpr int RCHPIDS_IDC_ATTRIBUTES = 3150;
// The column headings over the Connected list, whose left edges (the
// device count's right edge) place the rows' columns.
constexpr int RCHPIDS_IDC_COL_CHPID = 1033;
constexpr int RCHPIDS_IDC_COL_TYPE = 1034;
constexpr int RCHPIDS_IDC_COL_MODE = 1035;
constexpr int RCHPIDS_IDC_COL_PORT = 1036;
constexpr int RCHPIDS_IDC_COL_SWITCH = 1039;
constexpr int RCHPIDS_IDC_COL_DLA = 3136;
constexpr int RCHPIDS_IDC_COL_DEVICES = 3164;
constexpr int RCHPIDS_ROW_COLUMNS = 6;

// What the Reachable CHPIDs pages show, kept for the life of the program.
struct PageSettings {
    bool showCus = false;
    bool showPartitions = false;
    bool sortByChpid = true;
};
PageSettings& rchpids_pageSettings();

class ProcChpidConnectionsSheet;

class ReachableProcessorTab : public WizDialog {
public:
    ReachableProcessorTab(tagHCP* hcp, const std::vector<tagHCU*>& cus, HCuChpidList* list, ConnectionContext* context);
    ~ReachableProcessorTab() override = default;

    // May the CHPID be attached from this page? With `warn` a refusal is
    // explained in a warning; without, the test is silent.
    bool canIncludeChpid(tagHCHPID* chpid, bool warn) const;
    tagHCP* getHCP() const { return hcp_; }
    const tagCUINT* getCuInt() const { return cuInt_; }

    void refreshLists();
    void addChpid();
    void removeChpid();

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onDestroy() override;
    void onMeasureItem(int controlId, int itemId, ULONG_PTR itemData, UINT& itemWidth, UINT& itemHeight) override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    int onCompareItem(int controlId, int itemId1, ULONG_PTR itemData1, int itemId2, ULONG_PTR itemData2) override;
    LRESULT onApply(PSHNOTIFY* notification) override;
    LRESULT onKillActive(PSHNOTIFY* notification) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;

    // One item of a list drawn at the rectangle's top (only measured with
    // `measureOnly`); its height. Measuring and drawing are one routine.
    int drawChpidItem(HDC dc, tagHCHPID* chpid, const RECT& itemRect, int listId, bool measureOnly) const;
    // The "Access:" and "Candidate:" lines from y; their height.
    int drawPartitionLines(HDC dc, tagHCHPID* chpid, const RECT& itemRect, int y, bool measureOnly) const;
    // A line per control unit with its devices from y, stopping where two
    // lines of room are left above `bottom` to count the rest; the height.
    int drawCuLines(HDC dc, const std::vector<tagHCU*>& cus, const RECT& itemRect, int y, int bottom,
                    bool measureOnly) const;
    // The control units listed under a CHPID: in Reachable what else it
    // serves, in Connected what it will serve. Their devices' count.
    std::vector<tagHCU*> collectShownCus(tagHCHPID* chpid, int listId) const;
    int deviceCount(tagHCHPID* chpid, int listId) const;

private:
    ProcChpidConnectionsSheet& sheet() const;
    HWND owner() const;
    // The spanned CHPID's instance in the page's channel subsystem, or the
    // CHPID; null when it has none there.
    tagHCHPID* instanceHere(tagHCHPID* chpid) const;
    bool isPagesChpid(tagHCHPID* chpid) const;
    bool definedViaCuInt(tagHCHPID* chpid) const;
    void fillList(int listId, const std::vector<tagHCHPID*>& chpids);
    void updateButtons();
    tagHCHPID* selected(int listId) const;
    void select(int listId, tagHCHPID* chpid);
    void editAttributes();
    void drawRow(HDC dc, const RECT& itemRect, int controlId, ULONG_PTR itemData, bool grayed) const;
    void showSettings();
    // The rows' font and places, from the template's headings.
    void initLayout();

    struct RowLayout : ChpidRowLayout {
        int columns[RCHPIDS_ROW_COLUMNS] = {};
        int deviceCountRight = 0;
    };
    RowLayout layout_;

    std::vector<tagHCU*> cus_;
    tagHCU* cu_;
    tagSEGMENT* segment_;
    const tagCUINT* cuInt_;
    tagHCP* hcp_;
    HCuChpidList* list_;
    ConnectionContext* context_;
    std::set<tagHCHPID*> reachable_;
};

// The controls of the Summary page.
constexpr int32_t RCHPIDS_SUMMARY_HELP = 5366;
constexpr int RCHPIDS_SUM_IDC_HEADING = 3060;
constexpr int RCHPIDS_SUM_IDC_PROCESSOR = 3061;
constexpr int RCHPIDS_SUM_IDC_CUADD = 3124;
constexpr int RCHPIDS_SUM_IDC_CAPTION = 3062;
constexpr int RCHPIDS_SUM_IDC_LIST = 622;
constexpr int RCHPIDS_SUM_IDC_GO_TO_TAB = 3149;
constexpr int RCHPIDS_SUM_IDC_GROUP_EDIT = 3063;
constexpr int RCHPIDS_SUM_IDC_VIEW_GROUP = 111;
constexpr int RCHPIDS_SUM_IDC_VIEW_CHPIDS = 3066;
constexpr int RCHPIDS_SUM_IDC_VIEW_UNITADDS = 3067;
constexpr int RCHPIDS_SUM_IDC_VIEW_ATTRIBUTES = 3068;
constexpr int RCHPIDS_SUM_IDC_ORDER_GROUP = 3152;
constexpr int RCHPIDS_SUM_IDC_BY_ID = 3069;
constexpr int RCHPIDS_SUM_IDC_BY_DLA = 3070;
constexpr int RCHPIDS_SUM_IDC_NO_ROUTE = 3123;

// The views of the Summary page.
constexpr int32_t RCHPIDS_VIEW_CHPIDS = 1;
constexpr int32_t RCHPIDS_VIEW_UNITADDS = 2;
constexpr int32_t RCHPIDS_VIEW_ATTRIBUTES = 4;

// The last page: per processor or channel subsystem of the CHPID list the
// control unit's definition towards it, by CHPIDs, unit address ranges or
// attributes; from here to a processor's page or a group edit.
class ReachableProcSummaryTab : public WizDialog {
public:
    ReachableProcSummaryTab(const std::vector<tagHCU*>& cus, HCuChpidList* list, ConnectionContext* context);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onApply(PSHNOTIFY* notification) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;

    void refreshList();

private:
    ProcChpidConnectionsSheet& sheet() const;
    std::vector<tagHCP*> selectedProcessors() const;
    void updateButtons();
    void goToTab();
    void groupEdit();

    std::vector<tagHCU*> cus_;
    tagHCU* cu_;
    HCuChpidList* list_;
    const tagCUINT* cuInt_;
    bool anyLinkAddress_ = false;
};

// The texts of a row's extra lines: "CU 1000 (3990)" with "-model" when
// there is one; "Devices 1000,24(3390), ..." by ranges of consecutive
// numbers, empty without devices; the names of the partitions linked with
// the kind (1 candidate, 2 access list) in name order.
std::string rchpids_cuText(const tagHCU* cu);
std::string rchpids_deviceRangesText(const tagHCU* cu);
std::string rchpids_partitionNames(const tagHCHPID* chpid, uint32_t kind);
bool rchpids_cuNumberLess(const tagHCU* a, const tagHCU* b);
bool rchpids_partitionNameCompare(const tagHCHPIDPART* a, const tagHCHPIDPART* b);

// Each processor page and the Summary page name the control units so:
// the first four numbers, ", etc." for more, " via " and the interface.
std::string rchpids_controlUnitsText(const std::vector<tagHCU*>& cus, const tagCUINT* cuInt);
// All three views may be chosen: not stand-alone with a work file.
bool rchpids_allowsAllViews();
// Some CHPID of the list (through the interface, when given) has a link
// address.
bool rchpids_anyChpidHasLinkAddress(const HCuChpidList& list, const tagCUINT* cuInt);
// The view's caption and tab stops, the order group for it, and with
// `check` the view's radio button.
void rchpids_setSummaryView(HWND page, int32_t view, int order, bool anyLinkAddress, const tagCUINT* cuInt, bool check);
// The row of the processor or channel subsystem in the view; `order` is
// the By ID or By DLA button.
std::string rchpids_formatSummaryRow(HCuChpidList& list, tagHCP* hcp, int32_t view, int order, const tagCUINT* cuInt);
// One row per processor or channel subsystem of the list, item data the
// processor.
void rchpids_fillSummaryList(HWND listBox, HCuChpidList& list, int32_t view, int order, const tagCUINT* cuInt);

class ProcChpidConnectionsSheet : public Wizard {
public:
    explicit ProcChpidConnectionsSheet(int maxPages);
    ~ProcChpidConnectionsSheet();

    // The sheet's result; 0 without any processor that reaches the first
    // control unit (a warning says so).
    INT_PTR run(HWND parent, const std::vector<tagHCU*>& cus, ConnectionContext* context);
    // The common Apply of every page: the list applied to each control unit
    // not yet applied, in order. Sets the page's answer and returns 1.
    LRESULT applyAll(HWND page);
    void setChanged() { changed_ = true; }
    // At least one control unit applied.
    bool isApplied() const { return nextCu_ > 0; }
    ConnectionContext* getContext() const { return context_; }
    // Creates the processor's attachment on the host at once, so that its
    // definition can be read or edited; false (operation restarted, the
    // refusal shown in the page) on failure.
    bool attachEarly(HWND page, tagHCP* hcp);
    // The index of the processor page of the processor or channel
    // subsystem; -1 for none.
    int pageIndexOf(const tagHCP* hcp) const;

private:
    LRESULT answer(HWND page, LRESULT value);
    bool managedCountsHold();

    std::vector<tagHCU*> cus_;
    ConnectionContext* context_ = nullptr;
    std::unique_ptr<HCuChpidList> list_;
    std::vector<std::unique_ptr<ReachableProcessorTab>> pages_;
    std::unique_ptr<ReachableProcSummaryTab> summary_;
    // The next control unit an Apply round starts from: a round that failed
    // at one resumes there.
    size_t nextCu_ = 0;
    bool changed_ = false;
};

// The CU interface the operation connects (null: none); a source of
// another kind is an internal failure.
const tagCUINT* rchpids_sourceCuInt(const ConnectionContext* context);
// The number of processors and channel subsystems of the configuration.
int rchpids_maxPageCount();
// Runs the sheet for the control units (at least one) inside the begun
// connection operation; whether any control unit was applied.
bool rchpids_editProcessorConnections(HWND parent, const std::vector<tagHCU*>& cus, ConnectionContext* context);
// Registers the templates of the Reachable CHPIDs page and of the sheet.
void rchpids_registerPageTemplate(HINSTANCE module);
void rchpids_registerSummaryTemplate(HINSTANCE module);
void rchpids_registerTemplates(HINSTANCE module);
