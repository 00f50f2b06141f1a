// The channel-path and channel-subsystem lists of a processor, with their
// choose-columns dialogs: the partition columns follow the processor.
#include <plat/controls.h>
#include <plat/wm.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "di/columns.h"
#include "di/hitext.h"
#include "di/machine.h"
#include "hi/hpart.h"
#include "main/chpidcols.h"
#include "main/headerlistview.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/profile.h"
#include "objs/records_host.h"

namespace {

std::string chpidHex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

// The processor's partitions in partition order.
std::vector<tagHPART*> chpidParts(tagHCP* processor)
{
    OCL set = ocl_new(16);
    HCP_HPartSet(processor, &set);
    std::vector<tagHPART*> parts;
    for (int32_t i = 0; i < ocl_size(set); ++i)
        parts.push_back(reinterpret_cast<tagHPART*>(ocl_at(set, i)));
    ocl_del(set);
    return parts;
}

bool isPartitionColumn(const RecordType* type, int32_t field)
{
    return field >= 0 && field < type->getFieldCount() &&
           columns_isPartitionNumberField(type->getField(field)->getName());
}

LRESULT chpidSend(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

std::vector<int32_t> chpidItems(HWND dialog, int id)
{
    std::vector<int32_t> out;
    const int count = static_cast<int>(chpidSend(dialog, id, LB_GETCOUNT));
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<int32_t>(chpidSend(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(i))));
    return out;
}

void chpidInsert(HWND dialog, int id, int at, const char* text, int32_t data)
{
    const int to = static_cast<int>(chpidSend(dialog, id, at < 0 ? LB_ADDSTRING : LB_INSERTSTRING,
                                              static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text)));
    chpidSend(dialog, id, LB_SETITEMDATA, static_cast<WPARAM>(to), data);
}

} // namespace

std::vector<std::string> chpidlist_partitionNames(tagHCP* processor)
{
    const std::vector<tagHPART*> parts = chpidParts(processor);
    std::set<std::string> names;
    if (HCP_usesImageNums(processor)) {
        for (tagHPART* part : parts)
            if (part->ulImageNum != 0)
                names.insert(HPart_szImageNum(part));
    } else {
        for (size_t i = 1; i <= parts.size(); ++i)
            names.insert(chpidHex(static_cast<uint32_t>(i)));
    }
    return {names.begin(), names.end()};
}

std::vector<int32_t> chpidlist_rewriteColumns(const RecordType* type, const std::vector<int32_t>& stored,
                                              const std::vector<std::string>& names)
{
    std::vector<int32_t> columns;
    bool inserted = false;
    for (int32_t field : stored) {
        if (!isPartitionColumn(type, field)) {
            columns.push_back(field);
            continue;
        }
        if (inserted)
            continue;
        inserted = true;
        for (const std::string& name : names) {
            const int32_t named = type->indexOfField(name.c_str());
            if (named >= 0)
                columns.push_back(named);
        }
    }
    if (columns.size() > static_cast<size_t>(FILTER_MAX_FIELDS))
        columns.resize(FILTER_MAX_FIELDS);
    return columns;
}

void HeaderListView::initChpidList(tagHCP* processor, const char* listName, const Objects& objects,
                                   bool multipleSelection)
{
    const RecordType* type = recordTypeOfWindow(hwnd);
    ISHCP(processor);
    FilterContext stored;
    stored.init(type, getINISectionName(), getProfileName(), listName);
    std::vector<int32_t> columns;
    for (int32_t c = 0; c < stored.getColumnCount(); ++c)
        columns.push_back(stored.getColumn(c));
    columns = chpidlist_rewriteColumns(type, columns, chpidlist_partitionNames(processor));
    if (!columns.empty())
        stored.setColumns(static_cast<int32_t>(columns.size()), columns.data());
    stored.save(getINISectionName(), getProfileName());
    init(listName, objects, multipleSelection);
}

void HeaderListView::initCssList(tagHCP* processor, const char* listName, const Objects& objects,
                                 bool multipleSelection)
{
    if (processor != nullptr)
        ISHCP(processor);
    FilterContext stored;
    stored.init(recordTypeOfWindow(hwnd), getINISectionName(), getProfileName(), listName);
    stored.save(getINISectionName(), getProfileName());
    init(listName, objects, multipleSelection);
}

void HeaderListView::chooseChpidColumns(tagHCP* processor)
{
    ChooseCHPIDColumnsDialog dialog(processor);
    chooseColumns(dialog);
}

void HeaderListView::chooseCssColumns(tagHCP* processor)
{
    ChooseCSSColumnsDialog dialog(processor);
    chooseColumns(dialog);
}

ChooseCHPIDColumnsDialog::ChooseCHPIDColumnsDialog(tagHCP* processor)
    : ChooseColumnsDialog(CHOOSECOLS_HELP), processor_(processor)
{
}

bool ChooseCHPIDColumnsDialog::run(HWND parent, FilterContext* context)
{
    ISHCP(processor_);
    return ChooseColumnsDialog::run(parent, context);
}

bool ChooseCHPIDColumnsDialog::isPartitionField(int32_t field) const
{
    return isPartitionColumn(recordType_, field);
}

BOOL ChooseCHPIDColumnsDialog::onInitDialog(HWND focusControl)
{
    const BOOL result = ChooseColumnsDialog::onInitDialog(focusControl);
    ISHCP(processor_);
    const std::vector<int32_t> included = chpidItems(hwnd, CHOOSECOLS_IDC_INCLUDE);
    int first = -1;
    for (size_t i = 0; i < included.size() && first < 0; ++i)
        if (isPartitionField(included[i]))
            first = static_cast<int>(i);
    if (first >= 0) {
        chpidSend(hwnd, CHOOSECOLS_IDC_INCLUDE, LB_DELETESTRING, static_cast<WPARAM>(first));
        chpidInsert(hwnd, CHOOSECOLS_IDC_INCLUDE, first, "Partitions", CHPIDCOLS_PARTITIONS);
    } else {
        chpidInsert(hwnd, CHOOSECOLS_IDC_EXCLUDE, -1, "Partitions", CHPIDCOLS_PARTITIONS);
    }
    for (int list : {CHOOSECOLS_IDC_INCLUDE, CHOOSECOLS_IDC_EXCLUDE}) {
        const std::vector<int32_t> data = chpidItems(hwnd, list);
        for (int i = static_cast<int>(data.size()) - 1; i >= 0; --i)
            if (data[static_cast<size_t>(i)] != CHPIDCOLS_PARTITIONS && isPartitionField(data[static_cast<size_t>(i)]))
                chpidSend(hwnd, list, LB_DELETESTRING, static_cast<WPARAM>(i));
    }
    buildSortOrder();
    updateControls();
    return result;
}

LRESULT ChooseCHPIDColumnsDialog::onOK()
{
    const std::vector<int32_t> included = chpidItems(hwnd, CHOOSECOLS_IDC_INCLUDE);
    if (included.empty())
        return ChooseColumnsDialog::onOK();
    const bool imageNumbers = HCP_usesImageNums(processor_);
    const std::vector<tagHPART*> parts = chpidParts(processor_);
    std::vector<int32_t> fields;
    for (int32_t entry : included) {
        if (entry != CHPIDCOLS_PARTITIONS) {
            fields.push_back(entry);
            continue;
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            const std::string name = imageNumbers ? HPart_szImageNum(parts[i]) : chpidHex(static_cast<uint32_t>(i + 1));
            const int32_t field = recordType_->indexOfField(name.c_str());
            if (!name.empty() && field >= 0)
                fields.push_back(field);
        }
        if (fields.empty()) {
            const int32_t one = recordType_->indexOfField("1");
            LOCALASSERT(one >= 0);
            fields.push_back(one);
        }
    }
    if (fields.size() > static_cast<size_t>(FILTER_MAX_FIELDS))
        fields.resize(FILTER_MAX_FIELDS);
    context_->setColumns(static_cast<int32_t>(fields.size()), fields.data());
    EndDialog(hwnd, IDOK);
    return 0;
}

bool ChooseCHPIDColumnsDialog::isColumnChosen(int32_t field)
{
    if (committed_) {
        if (field == CHPIDCOLS_PARTITIONS) {
            for (int32_t c = 0; c < context_->getColumnCount(); ++c)
                if (isPartitionField(context_->getColumn(c)))
                    return true;
            return false;
        }
        return context_->indexOfColumn(field) >= 0;
    }
    const std::vector<int32_t> included = chpidItems(hwnd, CHOOSECOLS_IDC_INCLUDE);
    for (int32_t entry : included)
        if (entry == CHPIDCOLS_PARTITIONS && (field == CHPIDCOLS_PARTITIONS || isPartitionField(field)))
            return true;
    return ChooseColumnsDialog::isColumnChosen(field);
}

bool ChooseCHPIDColumnsDialog::restoreSortOrder()
{
    const bool applied = ChooseColumnsDialog::restoreSortOrder();
    const SortEntry* primary = primarySort();
    if (!applied || primary == nullptr || primary->field != CHPIDCOLS_PARTITIONS)
        return applied;
    for (int32_t p = 0; p < context_->getColumnCount(); ++p) {
        const int32_t field = context_->getSortField(p);
        if (!isPartitionField(field))
            continue;
        context_->sortByField(field);
        if (context_->isSortAscending(0) != primary->ascending)
            context_->sortByField(field);
        break;
    }
    return applied;
}

// The subsystem columns are the same for every processor.
ChooseCSSColumnsDialog::ChooseCSSColumnsDialog(tagHCP* /*processor*/) : ChooseColumnsDialog(CHOOSECOLS_HELP) {}

LRESULT ChooseCSSColumnsDialog::onOK()
{
    std::vector<int32_t> fields = chpidItems(hwnd, CHOOSECOLS_IDC_INCLUDE);
    if (fields.size() > static_cast<size_t>(FILTER_MAX_FIELDS))
        fields.resize(FILTER_MAX_FIELDS);
    context_->setColumns(static_cast<int32_t>(fields.size()), fields.data());
    EndDialog(hwnd, IDOK);
    return 0;
}
