// The tabs of the status sheets: a detail tab per answering system, bound
// to its record and filled on its first activation, and the summary tab of
// each kind, whose list asks for its cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "di/chpops.h"
#include "di/devops.h"
#include "di/dirops.h"
#include "di/hcustatus.h"
#include "di/nodedesc.h"
#include "di/portops.h"
#include <plat/res.h>

#include "main/listview.h"
#include "main/wizard.h"

// How the six texts of a node descriptor read: a channel's or port's node
// (its class by what the node is, the tag behind the sequence number), the
// same without the tag (the system status), or the node element of a
// device, switch or control unit (always the device class).
enum class NodeTexts { nodeWithTag, node, element };
std::array<std::string, 6> status_nodeTexts(const BaseDescriptor& descriptor, NodeTexts kind);
// "type-model", the type alone without a model.
std::string status_typeModelText(const std::string& type, const std::string& model);
// The texts joined by ", ".
std::string status_joined(const std::vector<std::string>& texts);
// The CHPIDs sorted, each "%02.2X", joined by ", ".
std::string status_sortedChpids(std::vector<uint32_t> chpids);
// printf of one number into a text.
std::string status_number(const char* format, unsigned long value);

// The template of a tab: every tab of a sheet has the same size.
constexpr short STATUS_TAB_CX = 460;
constexpr short STATUS_TAB_CY = 212;
PlatDialog status_tabTemplate(int id, const char* caption, std::vector<PlatDialogItem> items);

// A label and its read-only value field, one row of a status view.
struct StatusRow {
    const char* label;
    int id;
};
// The rows from x, y down, 14 units apart; labels `labelWidth` wide.
void status_addRows(std::vector<PlatDialogItem>& items, const std::vector<StatusRow>& rows, int x, int y,
                    int labelWidth, int valueWidth);
// The six rows of a node descriptor under their group box.
using NodeIds = std::array<int, 6>;
// Six consecutive control ids.
NodeIds status_idRun(int first);
void status_addNodeRows(std::vector<PlatDialogItem>& items, const char* group, const NodeIds& ids, bool withTag, int x,
                        int y, int width);

class DetailTab : public WizDialog {
public:
    explicit DetailTab(int32_t helpId) : WizDialog(helpId) {}
    // Fills the tab on its first activation; every activation is accepted.
    LRESULT onSetActive(PSHNOTIFY* notification) override;

protected:
    virtual void fill() = 0;
    void setText(int id, const std::string& text) const;
    // Six controls, in the order of status_nodeTexts.
    void setNode(const NodeIds& ids, const BaseDescriptor& descriptor, NodeTexts kind) const;
    // A drop-down list of the texts, the first selected.
    void setChoices(int id, const std::vector<std::string>& texts) const;
    // A drop-down list of CHPIDs in the given order, each with itself as
    // item data, the first selected; the count into `totalId`.
    void setLpeChpids(int totalId, int listId, const std::vector<uint32_t>& chpids) const;
    // Rebuilds the path list, the selected positions kept.
    void fillPathList(const std::vector<HDevPathStatusInfo>& paths) const;
    // Tests the paths selected in the list on the host `applName` and shows
    // what the records hold afterwards; the test's result, 0 without a
    // usable selection (after message 2011).
    int32_t onTestPaths(uint32_t deviceWord, const std::string& applName, std::vector<HDevPathStatusInfo>& paths);

private:
    bool filled_ = false;
};

class ChpidDetailTab : public DetailTab {
public:
    explicit ChpidDetailTab(const HChpidStatusInfo& info);

protected:
    void fill() override;

private:
    const HChpidStatusInfo& info_;
};

class PortDetailTab : public DetailTab {
public:
    explicit PortDetailTab(const HPortStatusInfo& info);

protected:
    void fill() override;

private:
    const HPortStatusInfo& info_;
};

class DeviceDetailTab : public DetailTab {
public:
    explicit DeviceDetailTab(HDevStatusInfo& info);
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

protected:
    void fill() override;

private:
    HDevStatusInfo& info_;
};

class DirDetailTab : public DetailTab {
public:
    explicit DirDetailTab(HSwitchStatusInfo& info);
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

protected:
    void fill() override;

private:
    HSwitchStatusInfo& info_;
};

class CuDetailTab : public DetailTab {
public:
    explicit CuDetailTab(const HCuStatusInfo& info);

protected:
    void fill() override;

private:
    const HCuStatusInfo& info_;
};

struct SummaryColumn {
    const char* title;
    int width;
};

class SummaryTab : public WizDialog {
public:
    SummaryTab(const char* listName, std::vector<SummaryColumn> columns);
    // Lays out the list and adds a row per record on the first activation.
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    // Answers the list's cell requests.
    virtual LRESULT onListNotify(int notificationCode);

protected:
    virtual size_t rowCount() const = 0;
    virtual ListView::Item rowItem(size_t row) const = 0;
    virtual std::string cellText(ListView::Item item, int column) const = 0;

private:
    const char* listName_;
    std::vector<SummaryColumn> columns_;
    ListView* list_ = nullptr;
    bool filled_ = false;
    // The cell handed to the list, which reads it after the answer.
    std::string cell_;
};

// The summary tab of each kind over the sheet's records, which outlive it.
SummaryTab* status_newSummaryTab(const std::vector<HChpidStatusInfo>& records);
SummaryTab* status_newSummaryTab(const std::vector<HDevStatusInfo>& records);
SummaryTab* status_newSummaryTab(const std::vector<HSwitchStatusInfo>& records);
SummaryTab* status_newSummaryTab(const std::vector<HCuStatusInfo>& records);
SummaryTab* status_newSummaryTab(const std::vector<HPortStatusInfo>& records);

void statustabs_registerSummaryTemplate(HINSTANCE module);
void statustabs_registerChpidPortTemplates(HINSTANCE module);
void statustabs_registerDeviceTemplates(HINSTANCE module);
