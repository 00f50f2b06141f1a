// The report compares that fold child tables into their parent rows, and
// those of cabinets, general boxes, their panels and ports.
#include <cstring>
#include <string>
#include <vector>

#include "main/compare/expfile.h"
#include "main/compare/reclist.h"
#include "main/compare/report.h"
#include "main/compare/tableinfo.h"
#include "main/compare/writer.h"

namespace {

// The child columns a fold writes, in the order of its groups.
std::vector<uint32_t> foldColumns(const KComp_RecList& child, KComp_FoldForm form, uint32_t key)
{
    // The key comes first in every form. Name stops there, NameAndType adds the interface type if
    // the table has one, FullRow adds the other columns in table order, and Patchport does the
    // same without Unique Key, Cabinet and Position.
    std::vector<uint32_t> columns;
    uint32_t index = 0;
    switch (form) {
    case KComp_FoldForm::Name:
    case KComp_FoldForm::NameAndType:
        columns.push_back(key);
        if (form == KComp_FoldForm::NameAndType && child.getColumnIndex("Interface type", index) == 0)
            columns.push_back(index);
        break;
    case KComp_FoldForm::FullRow:
    case KComp_FoldForm::Patchport:
        columns.push_back(key);
        for (uint32_t c = 0; c < child.numColumns(); ++c) {
            const char* name = child.getColumnName(c);
            const bool left = form == KComp_FoldForm::Patchport &&
                              (std::strcmp(name, "Unique Key") == 0 || std::strcmp(name, "Cabinet") == 0 ||
                               std::strcmp(name, "Position") == 0);
            // The key is already in front and must not appear twice. Unique Key, Name, Cabinet,
            // Installed with the key Name become Name, Installed for Patchport.
            if (c != key && !left)
                columns.push_back(c);
        }
        break;
    }
    return columns;
}

// Two texts a and b become the open mark, a, the next mark, b and the close mark; an empty list
// leaves the two outer marks.
void appendGroup(std::string& value, const std::vector<std::string>& texts)
{
    value += KCOMP_SRL_OPEN;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            value += KCOMP_SRL_NEXT;
        value += texts[i];
    }
    value += KCOMP_SRL_CLOSE;
}

// A cabinet row that is a general box.
bool isGeneralBox(const KComp_Record& row, uint32_t containerType)
{
    // An exact match, so "yes" or an empty value counts as a plain cabinet. keepCabinets goes by
    // the same text, and the two must agree.
    return std::strcmp(row.getColumnValue(containerType), "Yes") == 0;
}

} // namespace

// Gathers the child rows of a parent row into one text in the given parent column: a heading group
// with the column names, then a group for each child. A parent with two interfaces gets three
// groups. The matching is finished before the first value is written, so a missing required parent
// returns -1 with that column still untouched.
int32_t KComp_Report::fold(int32_t report, KComp_RecList& parent, uint32_t column, KComp_RecList& child,
                           const FoldRule& rule, const char* folder)
{
    uint32_t parentKey = 0;
    uint32_t childKey = 0;
    if (needTableColIndex(report, rule.parentFile, parent.getTableName(), rule.parentKey, parentKey) != 0 ||
        needTableColIndex(report, rule.childFile, child.getTableName(), rule.childKey, childKey) != 0)
        return -1;
    uint32_t cabinet = 0;
    // Ports name their cabinet in a column of its own, so that column, not the key, joins them to
    // the parent.
    if (rule.form == KComp_FoldForm::Patchport) {
        uint32_t name = 0;
        if (needTableColIndex(report, rule.childFile, child.getTableName(), "Cabinet", cabinet) != 0 ||
            needTableColIndex(report, rule.childFile, child.getTableName(), "Name", name) != 0)
            return -1;
        // The order of a cabinet's ports is its ports' names, whatever the file's.
        child.sort(name);
        // Sorting by cabinet last makes it the leading order. The ports stay in name order within
        // a cabinet as long as the sort leaves equal values where they were.
        child.sort(cabinet);
    } else {
        child.sort(childKey);
    }
    // Has to precede the matching: children is indexed by the parent's row position, and a later
    // sort would give the groups to the wrong rows.
    parent.sort(parentKey);
    // Points at rows of child, which must not be sorted or deleted until the values are written.
    std::vector<std::vector<const KComp_Record*>> children(parent.numRecords());
    for (uint32_t i = 0; i < child.numRecords(); ++i) {
        const KComp_Record* row = child.getRecord(i);
        // In the other forms the child's key begins with the parent's key, so the part up to the
        // separator finds the parent.
        const std::string key = rule.form == KComp_FoldForm::Patchport
                                    ? row->getColumnValue(cabinet)
                                    : child.copyToSeparator(row->getColumnValue(childKey));
        uint32_t found = 0;
        if (parent.find(parentKey, key.c_str(), found) != 0) {
            // Children without a parent are expected where parents were removed beforehand, as in
            // cmpCabinetFull; with failOnMissing they end the report.
            if (!rule.failOnMissing)
                continue;
            setReportStatus(report, "failed: required record with %s=%s not found in file %s\\%s", rule.parentKey,
                            key.c_str(), folder, rule.parentFile);
            return -1;
        }
        children[found].push_back(row);
    }
    const std::vector<uint32_t> columns = foldColumns(child, rule.form, childKey);
    std::vector<std::string> heading;
    for (uint32_t c : columns)
        heading.push_back(KComp_TableInfo::getColumnAttribName(child.getTableName(), child.getColumnName(c)));
    for (uint32_t p = 0; p < parent.numRecords(); ++p) {
        // With failOnMissing a childless parent keeps its column as it was; without it, the column
        // gets the heading group alone.
        if (children[p].empty() && rule.failOnMissing)
            continue;
        std::string value;
        appendGroup(value, heading);
        for (const KComp_Record* row : children[p]) {
            std::vector<std::string> texts;
            for (uint32_t c : columns)
                texts.push_back(row->getColumnValue(c));
            appendGroup(value, texts);
        }
        parent.getRecord(p)->setColumnValue(column, value.c_str());
    }
    return 0;
}

// Folds the old side first and leaves the new one alone if that fails. A failed read is handed
// back with its own code, a missing column as -1.
int32_t KComp_Report::foldBoth(int32_t report, KComp_RecList& oldParent, KComp_RecList& newParent, const char* column,
                               const FoldRule& rule)
{
    KComp_ExpFileReader oldChild(writer_);
    KComp_ExpFileReader newChild(writer_);
    int32_t result = readBothExpFiles(report, oldChild, newChild, rule.childFile);
    if (result != 0)
        return result;
    uint32_t index = 0;
    // Looked up in the old parent and used for both, so the two parents must have the same column
    // layout.
    if (needColIndex(report, oldParent, column, index) != 0)
        return -1;
    if ((result = fold(report, oldParent, index, oldChild, rule, oldDir_)) != 0)
        return result;
    return fold(report, newParent, index, newChild, rule, newDir_);
}

int32_t KComp_Report::cmpContrllr()
{
    // The column list uses the second name of the rename pair, Control Unit Type. The 5 must match
    // the one given to foldBoth, since fold sets the failure status under that number.
    static const TableReport table{
        5,
        "contrllr.txt",
        {"CCI", "CDI"},
        {{"UPKO control unit type", "Control Unit Type"}},
        KComp_TableInfo::withUserFields({"Label", "Control Unit Type", "Device Type", "Display class", "Serial number",
                                         "Installed", "Integrated", "Grouped with", "PDF AbbrevId", "PDF Name"},
                                        {"CCI", "CDI"}),
        "Controller Label"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        // A CCI group carries the interface type beside the name, a CDI group the name alone. An
        // interface without its controller makes the fold fail.
        const FoldRule cci{"cci.txt", "contrllr.txt", KComp_FoldForm::NameAndType, "Label", "Interface name", true};
        const FoldRule cdi{"cdi.txt", "contrllr.txt", KComp_FoldForm::Name, "Label", "Interface name", true};
        const int32_t result = foldBoth(5, oldList, newList, "CCI", cci);
        // The second fold runs only after a 0 from the first, so the first error is the one
        // returned.
        return result != 0 ? result : foldBoth(5, oldList, newList, "CDI", cdi);
    });
}

int32_t KComp_Report::cmpString()
{
    static const TableReport table{
        7,
        "string.txt",
        {"SI"},
        {{"UPKO device type", "Device Type"}},
        KComp_TableInfo::withUserFields({"Tag", "Device Type", "Label", "Installed", "PDF AbbrevId", "PDF Name"},
                                        {"SI"}),
        "String"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        // Strings are keyed by Tag, not by Label, so the interface name has to begin with the tag.
        const FoldRule si{"si.txt", "string.txt", KComp_FoldForm::Name, "Tag", "Interface name", true};
        return foldBoth(7, oldList, newList, "SI", si);
    });
}

// The short form of report 10: configurations appear just through the Default XBARCFG column,
// where cmpXbarFull folds them in.
int32_t KComp_Report::cmpXbar()
{
    static const TableReport table{
        10,
        "xbar.txt",
        {"XCI", "XCUI"},
        {{"# of Channel Interfaces", "# Channel Interfaces"}, {"# of Control Unit Interfaces", "# CU Interfaces"}},
        KComp_TableInfo::withUserFields(
            {"Label", "Short name", "Serial number", "Default XBARCFG", "# Channel Interfaces", "# CU Interfaces"},
            {"XCI", "XCUI"}),
        "Label"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        const FoldRule xci{"xci.txt", "xbar.txt", KComp_FoldForm::Name, "Label", "Interface name", true};
        const FoldRule xcui{"xcui.txt", "xbar.txt", KComp_FoldForm::Name, "Label", "Interface name", true};
        const int32_t result = foldBoth(10, oldList, newList, "XCI", xci);
        return result != 0 ? result : foldBoth(10, oldList, newList, "XCUI", xcui);
    });
}

int32_t KComp_Report::cmpXbarFull()
{
    static const TableReport table{
        10,
        "xbar.txt",
        {"XCI", "XCUI", "XBARCFG"},
        {{"# of Channel Interfaces", "# Channel Interfaces"}, {"# of Control Unit Interfaces", "# CU Interfaces"}},
        KComp_TableInfo::withUserFields(
            {"Label", "Short name", "Serial number", "# Channel Interfaces", "# CU Interfaces"},
            {"XCI", "XCUI", "XBARCFG", "Default XBARCFG"}),
        "Label"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        const FoldRule xci{"xci.txt", "xbar.txt", KComp_FoldForm::Name, "Label", "Interface name", true};
        const FoldRule xcui{"xcui.txt", "xbar.txt", KComp_FoldForm::Name, "Label", "Interface name", true};
        // FullRow puts every configuration column into the text, so a change beyond the
        // configuration's name alters the crossbar's XBARCFG value too.
        const FoldRule configs{"xbarcfg.txt", "xbar.txt", KComp_FoldForm::FullRow, "Label", "Name", true};
        int32_t result = foldBoth(10, oldList, newList, "XCI", xci);
        if (result == 0)
            result = foldBoth(10, oldList, newList, "XCUI", xcui);
        return result != 0 ? result : foldBoth(10, oldList, newList, "XBARCFG", configs);
    });
}

// Serves two reports: 15 keeps the general boxes, any other number the plain cabinets. Panels and
// ports are then folded into the rows that remain.
int32_t KComp_Report::cmpCabinetFull(int32_t report)
{
    static const TableReport cabinets{
        12,
        "cabinet.txt",
        {"PANEL", "PATCHPRT"},
        {},
        KComp_TableInfo::withUserFields(
            {"ID", "Model", "Serial number", "Graphical Position", "Description", "Long Description"},
            {"PANEL", "PATCHPRT"}),
        "ID"};
    // Copied from cabinets, so the two differ in the number alone and a change to the columns
    // reaches both. It has to stay below cabinets, which must be built first.
    static const TableReport boxes = [] {
        TableReport t = cabinets;
        t.report = 15;
        return t;
    }();
    return cmpTable(
        report == 15 ? boxes : cabinets, [this, report](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
            if (keepCabinets(oldList, newList, report == 15) != 0)
                return -1;
            // The last value is false because the child tables can hold rows of cabinets that
            // keepCabinets has just removed; those find no parent and are skipped.
            const FoldRule panels{"panel.txt", "cabinet.txt", KComp_FoldForm::FullRow, "ID", "ID", false};
            const FoldRule ports{"patchprt.txt", "cabinet.txt", KComp_FoldForm::Patchport, "ID", "Name", false};
            const int32_t result = foldBoth(report, oldList, newList, "PANEL", panels);
            return result != 0 ? result : foldBoth(report, oldList, newList, "PATCHPRT", ports);
        });
}

// Cuts both lists down to one kind by Container Type. Of rows with Yes, No and an empty value,
// generalBoxes true leaves the first, false the other two.
int32_t KComp_Report::keepCabinets(KComp_RecList& oldList, KComp_RecList& newList, bool generalBoxes)
{
    int32_t containerType = 0;
    if (KComp_TableInfo::getColumnIndex(oldList.getTableName(), "Container Type", containerType) != 0)
        return -1;
    const int32_t kind = generalBoxes ? KCOMP_DELETE_DIFFERENT : KCOMP_DELETE_EQUAL;
    oldList.deleteRecords(static_cast<uint32_t>(containerType), kind, "Yes");
    newList.deleteRecords(static_cast<uint32_t>(containerType), kind, "Yes");
    return 0;
}

int32_t KComp_Report::cmpCabinet()
{
    static const TableReport table{
        12,
        "cabinet.txt",
        {},
        {},
        KComp_TableInfo::withUserFields(
            {"ID", "Model", "Serial number", "Graphical Position", "Container Type", "Description"}),
        "Cabinet ID"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        // Keeps the plain cabinets. cmpGbox reads the same file with true, so a row of cabinet.txt
        // lands in one of the two reports and not in both.
        return keepCabinets(oldList, newList, false);
    });
}

int32_t KComp_Report::cmpGbox()
{
    static const TableReport table{
        15,
        "cabinet.txt",
        {},
        {},
        KComp_TableInfo::withUserFields(
            {"ID", "Graphical Position", "General Box Type", "Container Type", "Description", "Long Description"}),
        "General Box ID"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        return keepCabinets(oldList, newList, true);
    });
}

// The cabinet's own row decides the kind of its panels and ports, so every cabinet of the unwanted
// kind takes its members out of the list. ofGeneralBoxes names what is dropped, the reverse of
// generalBoxes in keepCabinets. A row that matches no listed cabinet stays, whichever kind is
// asked for.
int32_t KComp_Report::dropByCabinets(int32_t report, KComp_RecList& oldList, KComp_RecList& newList,
                                     bool ofGeneralBoxes, bool panels)
{
    KComp_ExpFileReader oldCabinets(writer_);
    KComp_ExpFileReader newCabinets(writer_);
    int32_t result = readBothExpFiles(report, oldCabinets, newCabinets, "cabinet.txt");
    if (result != 0)
        return result;
    // Panels take the positions from the old lists, ports from the catalogue.
    uint32_t containerType = 0;
    uint32_t id = 0;
    uint32_t member = 0;
    auto position = [panels](const KComp_RecList& list, const char* column, uint32_t& index) {
        if (panels)
            return list.getColumnIndex(column, index) == 0;
        int32_t found = 0;
        const bool known = KComp_TableInfo::getColumnIndex(list.getTableName(), column, found) == 0;
        index = static_cast<uint32_t>(found);
        return known;
    };
    // Positions found on the old side serve the new side too. A panel is matched through its own
    // ID, a port through its Cabinet column.
    if (!position(oldCabinets, "Container Type", containerType) || !position(oldCabinets, "ID", id) ||
        !position(oldList, panels ? "ID" : "Cabinet", member))
        return -1;
    // Old cabinets go with the old list and new with new, so a cabinet that changed its kind
    // between the files is judged on each side by its own row.
    const std::pair<KComp_RecList*, KComp_RecList*> sides[] = {{&oldCabinets, &oldList}, {&newCabinets, &newList}};
    for (const auto& [cabinets, list] : sides)
        for (uint32_t i = 0; i < cabinets->numRecords(); ++i) {
            const KComp_Record* row = cabinets->getRecord(i);
            // With ofGeneralBoxes true, a cabinet row with Yes deletes its members and one with No
            // is passed over.
            if (isGeneralBox(*row, containerType) == ofGeneralBoxes)
                list->deleteRecords(member, panels ? KCOMP_DELETE_INSIDE : KCOMP_DELETE_EQUAL, row->getColumnValue(id));
        }
    return 0;
}

namespace {

// Shared by cmpPanel and cmpGboxPanel, so a change here alters both reports.
const std::vector<const char*> kPanelColumns = {"ID",        "Naming format", "Description", "Sequenced Row First",
                                                "# of rows", "# of columns"};
// Shared by both port reports. cmpGboxPort looks up Cabinet by this name in order to rename it.
const std::vector<const char*> kPortColumns = {"Name", "Cabinet", "Explicit Label", "Installed", "Position"};

} // namespace

int32_t KComp_Report::cmpPanel()
{
    static const TableReport table{13, "panel.txt", {}, {}, kPanelColumns, "Panel ID"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        // The first flag drops the panels of general boxes; the second picks the panel way of
        // matching.
        return dropByCabinets(13, oldList, newList, true, true);
    });
}

int32_t KComp_Report::cmpGboxPanel()
{
    static const TableReport table{16, "panel.txt", {}, {}, kPanelColumns, "ID"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        // With false first, the panels of plain cabinets go and those of general boxes remain.
        return dropByCabinets(16, oldList, newList, false, true);
    });
}

int32_t KComp_Report::cmpPatchprt()
{
    static const TableReport table{14, "patchprt.txt", {}, {}, kPortColumns, "Patchport Name"};
    return cmpTable(table, [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
        // Drops the ports of general boxes; the second flag is false because ports match on an
        // equal cabinet name.
        return dropByCabinets(14, oldList, newList, true, false);
    });
}

int32_t KComp_Report::cmpGboxPort()
{
    static const TableReport table{17, "patchprt.txt", {}, {}, kPortColumns, "Port ID"};
    return cmpTable(
        table,
        [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
            return dropByCabinets(17, oldList, newList, false, false);
        },
        [this](KComp_ExpFileReader& oldList, KComp_ExpFileReader& newList) {
            // Changes the column's name and no values. The position comes from the old list and is
            // used for the new one as well, so that both sides carry the same heading.
            uint32_t cabinet = 0;
            if (needColIndex(17, oldList, "Cabinet", cabinet) != 0)
                return -1;
            oldList.setColumnName(cabinet, "General Box");
            newList.setColumnName(cabinet, "General Box");
            return 0;
        });
}
