// Visualised matrices and matrix sets: the choice of the configuration the
// diagram shows on every director and crossbar switch at once ("Define
// Matrix Set"), and the named snapshots of those choices that are saved,
// restored and deleted.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "main/windialog.h"
#include "objs/records.h"

constexpr char MATSET_CHOOSE_DIALOG[] = "CHOOSE_MATRIX_SET";
constexpr char MATSET_RESTORE_DIALOG[] = "RESTORE_MATRIX_SET";
constexpr char MATSET_DELETE_DIALOG[] = "DELETE_MATRIX_SET";
constexpr char MATSET_SAVE_DIALOG[] = "SAVE_MATRIX_SET";

// CHOOSE_MATRIX_SET's controls: the template row (label, combo, the next
// row's label that gives the pitch), the frame the rows stand in, its
// scroll bar, Clear and "Show (&S) matrices"; the rows' own ids from 3022.
constexpr int MATSET_IDC_SHOW_SWITCH_HELD = 1000;
constexpr int MATSET_IDC_ROW_LABEL = 3001;
constexpr int MATSET_IDC_NEXT_ROW_LABEL = 3002;
constexpr int MATSET_IDC_ROW_COMBO = 3003;
constexpr int MATSET_IDC_SCROLL = 3004;
constexpr int MATSET_IDC_CLEAR = 3005;
constexpr int MATSET_IDC_FRAME = 3006;
constexpr int MATSET_IDC_FIRST_LABEL = 3022;
// The list of sets (restore, delete) and the name (save).
constexpr int MATSET_IDC_LIST = 622;
constexpr int MATSET_IDC_NAME = 623;
constexpr int32_t MATSET_NAME_LENGTH = 32;

// The label of row n and its combo.
constexpr int matset_labelId(int32_t row)
{
    return MATSET_IDC_FIRST_LABEL + 2 * row;
}
constexpr int matset_comboId(int32_t row)
{
    return MATSET_IDC_FIRST_LABEL + 2 * row + 1;
}

// 3306: true after OK; the caller's command rebuilds the diagram when the
// positions became dirty.
bool main_defineMatrixSet(HWND owner);
// 3502: true after a save; *created receives a set the save made, or null.
bool main_saveMatrixSet(HWND owner, tagMATRIXSET** created);
// 35011: true after a restore.
bool main_chooseMatrixSet(HWND owner);
// 3503: true after a deletion.
bool main_deleteMatrixSets(HWND owner);
// Makes the set's choices current and re-reads the switch-held visualised
// configurations; rebuilds and fits the diagram when the set was not
// current or the re-read changed one. No unit of work.
void main_restoreMatrixSet(HWND owner, tagMATRIXSET* set);

// The commands of the View menu: 3306, 3502, 3503 and 35011.
int32_t matsetcmd_visualizedMatrices(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t matsetcmd_saveMatrixSet(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t matsetcmd_deleteMatrixSets(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t matsetcmd_moreMatrixSets(UINT id, int32_t* validate, int32_t* mayValidate);

void matset_registerTemplates(HINSTANCE module);

// "Define Matrix Set": a row per director (by number) and then per crossbar
// switch (by label), each its short name and a combo of the configurations
// it may show; the rows scroll inside the template's frame.
class ChooseMatrixSetDialog : public WinDialog {
public:
    ChooseMatrixSetDialog();
    bool run(HWND owner);

    // What the tests read: the rows that fit, the first shown, the pitch.
    int32_t rowsThatFit() const { return fit_; }
    int32_t firstShown() const { return first_; }
    int32_t rowCount() const { return static_cast<int32_t>(dirs_.size() + switches_.size()); }
    int32_t pitch() const { return pitch_; }
    // Scrolls as the scroll bar's request asks (SB_LINEDOWN and the others).
    void scroll(int request, int position = 0);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    void layOutFrame();
    void createRows();
    void showRowsFrom(int32_t first, bool upward);
    void updateShowBox();
    void refillDirectorCombo(int32_t row);
    bool isDirectorRow(int32_t row) const { return row < static_cast<int32_t>(dirs_.size()); }

    std::vector<tagDIR*> dirs_;
    std::vector<tagSWITCH*> switches_;
    int32_t pitch_ = 1;
    int32_t fit_ = 1;
    int32_t first_ = 0;
    int32_t firstTop_ = 0;
};

// "Restore a Matrix Set" and "Delete One or More Matrix Sets": the sets by
// name in list 622, where a double click acts as OK.
class MatrixSetDialog : public WinDialog {
public:
    // several: the list takes more than one set.
    MatrixSetDialog(int32_t helpId, bool several);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    // The chosen sets; empty after the "no item" box.
    std::vector<tagMATRIXSET*> chosen();

private:
    bool several_;
};

class RestoreMatrixSetDialog : public MatrixSetDialog {
public:
    RestoreMatrixSetDialog();
    bool run(HWND owner);

protected:
    LRESULT onOK() override;
};

class DeleteMatrixSetDialog : public MatrixSetDialog {
public:
    DeleteMatrixSetDialog();
    bool run(HWND owner);

protected:
    LRESULT onOK() override;
};

class SaveMatrixSetDialog : public WinDialog {
public:
    SaveMatrixSetDialog();
    bool run(HWND owner, tagMATRIXSET** created);

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    void selectName();

    tagMATRIXSET** created_ = nullptr;
};
