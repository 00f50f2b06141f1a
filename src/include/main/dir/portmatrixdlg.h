// The port matrix editor (EDIT_PORT_MATRIX): one switch configuration as a
// grid of port pairs on the single edit session, with the attribute grid of
// the row ports beside it behind a splitter, the strip of column ports
// above it, the filters, sorts and views that choose the ports shown, the
// editor's settings and the port tips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/cmatrix.h"
#include "main/dir/pmxaxes.h"
#include "main/tipwindow.h"
#include "main/windialog.h"
#include "objs/records.h"

class MatrixLegend;
class MatrixList;
class PortAttrLegend;
class PortAttributes;
class PortMatrix;
class PortNumberLegend;

constexpr char PMX_DIALOG[] = "EDIT_PORT_MATRIX";
constexpr int32_t PMX_HELP = 5473;

constexpr int PMX_IDC_DESCRIPTION = 3001;
constexpr int PMX_IDC_DEFAULT_STATE = 1008;
constexpr int PMX_IDC_MATRIX = 3010;
constexpr int PMX_IDC_ATTRIBUTES = 3011;
constexpr int PMX_IDC_STRIP = 3012;
constexpr int PMX_IDC_ATTR_HEADER = 3013;
constexpr int PMX_IDC_NUMBERS = 3020;
constexpr int PMX_IDC_EDIT_PORT = 611;
constexpr int PMX_IDC_ALLOW = 3005;
constexpr int PMX_IDC_PROHIBIT = 3006;
constexpr int PMX_IDC_DEFAULT = 3007;
constexpr int PMX_IDC_TOGGLE = 3009;
constexpr int PMX_IDC_FILTER_GROUP = 3023;
constexpr int PMX_IDC_RELATED = 3027;
constexpr int PMX_IDC_SORT_GROUP = 3030;
constexpr int PMX_IDC_VIEW_GROUP = 3031;
constexpr int PMX_IDC_EXPANDED = 3032;
constexpr int PMX_IDC_SAVE_AS = 618;
constexpr int PMX_IDC_ACTIVATE = 619;
constexpr int PMX_IDC_HELP = 617;
constexpr int PMX_IDC_DEFAULT_NAMES = 3033;

// The system's wait cursor, shown while the axes are rebuilt.
constexpr int32_t PMX_WAIT_CURSOR = 32514;
// The tips of the strip and of the port address column.
constexpr int PMX_TIP_DELAY_MS = 150;

// The toggle's new state of a pair in state 'A', 'P' or 'D' under the
// session's default connection state 'A', 'P' or 'N'.
uint32_t pmx_toggledState(uint32_t defaultState, uint32_t state);
// What changeSelectedPairs is asked for the toggle.
constexpr uint32_t PMX_TOGGLE = 0;
// Sets the pair of each matrix cell value ((column port << 16) | row port)
// once, its mirror cell included, to the state or by the toggle, in the
// session and in the connection matrix.
void pmx_changePairs(const std::vector<intptr_t>& cells, uint32_t state, ConnectionMatrix& matrix);

// Registers the five controls' window classes and runs the editor on the
// configuration; true when it ended with a successful save.
bool main_editPortMatrix(HWND owner, tagHSWITCHCONFIG* config);
void pmxdlg_registerTemplate(HINSTANCE module);
// The five controls' window classes with their factories.
void pmxdlg_registerWindowClasses();

class PortMatrixDialog : public WinDialog {
public:
    explicit PortMatrixDialog(tagHSWITCHCONFIG* config);
    ~PortMatrixDialog() override;
    bool run(HWND owner);

    // The ports of the filter, shown anew; the filter's button checked.
    void applyFilter(int filter);
    // On the selected grid rows (else strip columns) and their related
    // ports, or, in related mode, back to the filter.
    void showRelated();
    // From the ports given, or with none from those shown now.
    void rebuildAxes(const PortList* ports);
    void fillMatrices(const PortList& rows, const PortList& columns);
    bool isException(int32_t a, int32_t b) { return pmxaxes_isException(matrix_, a, b); }
    void splitChannelSide(const PortList& shown, PortList& rows, PortList& columns);
    // Cut to the maximum, hidden below the check-mark width, the matrix
    // kept at its smallest width at least.
    void setAttributeWidth(int width);
    void updateButtons();
    // "Name = ...", the connection text or "(not connected)", and the
    // chained port's dedication in the other director.
    std::string portTipText(int32_t port) const;

    // Sets every selected pair once, its mirror cell included: to 'A', 'P'
    // or 'D', or by the toggle.
    void changeSelectedPairs(uint32_t state);
    // Edit Switch Port for each selected grid row (else strip column) in
    // turn until the first Cancel.
    void editSelectedPorts();
    // Proposed names for the ports of every grid row.
    void setDefaultPortNames();
    ConnectionMatrix& getConnectionMatrix() { return matrix_; }

    // What the editor shows now.
    PortList rowPorts() const;
    PortList columnPorts() const;
    int getAttributeWidth() const { return attrWidth_; }
    int getAttributeMaximum() const { return attrMax_; }
    int getSmallestMatrixWidth() const { return minMatrixWidth_; }
    int getStripHeight() const { return stripHeight_; }
    bool isRelatedMode() const { return related_; }
    int getFilter() const { return filter_; }
    RECT getSplitterRect() const { return splitter_; }
    PortMatrix* getMatrix() const { return matrixControl_; }
    MatrixLegend* getStrip() const { return strip_; }
    PortAttributes* getAttributes() const { return attributes_; }
    PortAttrLegend* getAttrHeader() const { return header_; }
    PortNumberLegend* getNumbers() const { return numbers_; }
    const TipWindow& getStripTip() const { return stripTip_; }
    const TipWindow& getNumbersTip() const { return numbersTip_; }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onDestroy() override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

private:
    bool initialise();
    void findControls();
    void measureGeometry();
    void measureColumnHeaders();
    void applyStripHeight();
    void fitToPorts(int ports);
    void realign();
    void readSettings();
    void writeSettings() const;

    void onControlNotification(int id, int code);
    void onAttributeSelection();
    void onStripSelection();
    void onNumberSelection();
    void clearSelectionsBut(int keep);
    // The ports of the selected rows of a one-column list, or the selected
    // columns of the strip.
    PortList selectedRowPorts(MatrixList& list);
    PortList selectedStripPorts();
    void updateStripTip();
    void updateNumbersTip();
    void hideTips();
    void chooseSort(int sort);
    void chooseView(int view);
    void toggleExpandedColumns();

    void saveAs();
    void activate();
    // After a port's attributes changed: the matrix computed anew when next
    // asked, the grid and the matrix repainted.
    void portsChanged();
    // Off, or on again with the five repainted.
    void setControlsRedraw(bool on);

    bool onSplitterButtonDown(POINT client, WPARAM keys);
    void onSplitterMove(POINT client);
    void onSplitterButtonUp();
    void drawOutline(int left) const;

    tagHSWITCHCONFIG* config_;
    ConnectionMatrix matrix_{true, true};
    bool initialised_ = false;
    bool editing_ = false;

    PortMatrix* matrixControl_ = nullptr;
    MatrixLegend* strip_ = nullptr;
    PortAttributes* attributes_ = nullptr;
    PortAttrLegend* header_ = nullptr;
    PortNumberLegend* numbers_ = nullptr;

    TipWindow stripTip_{PMX_TIP_DELAY_MS, 0};
    TipWindow numbersTip_{PMX_TIP_DELAY_MS, 0};
    int32_t stripTipPort_ = -1;
    int32_t numbersTipPort_ = -1;

    bool related_ = false;
    int filter_ = PMX_IDC_FILTER_ALL;
    int sort_ = PMX_IDC_SORT_ADDRESS;
    int view_ = PMX_IDC_VIEW_SYMMETRICAL;
    bool expanded_ = true;
    int savedWidth_ = -1;
    int savedPosition_ = 0;

    int attrWidth_ = 0;
    int attrMax_ = 0;
    int attrLeft_ = 0;
    int gap_ = 0;
    int minMatrixWidth_ = 0;
    int stripHeight_ = 0;

    bool dragging_ = false;
    RECT splitter_{};
    int dragStart_ = 0;
    int dragOffset_ = 0;
    int lowest_ = 0;
    int highest_ = 0;
    int outlineAt_ = 0;
};
