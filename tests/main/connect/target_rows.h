// The rows of the target selection dialogs' expandable list (622), found by
// their texts as the user reads them, and a free socket of a director.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/conintf.h"
#include "di/conntype.h"
#include "di/ifcontainer.h"
#include "hostdlg_fixture.h"
#include "main/connect/selectintf.h"
#include "objs/op.h"

namespace maintest {

// Every container of the list expanded: a double click on each row that
// shows "+".
inline void expandAll(kwbtest::Dialog& d)
{
    for (int row = 0; row < static_cast<int>(d.items(SELECTINTF_IDC_LIST).size()); ++row) {
        if (d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(row)).text.rfind("+\t", 0) == 0)
            d.doubleClick(SELECTINTF_IDC_LIST, row);
    }
}

// The row whose text ends in the text; -1 when none.
inline int rowOf(kwbtest::Dialog& d, const std::string& text)
{
    const std::vector<kwbtest::DrawnRow> rows = d.drawnRows(SELECTINTF_IDC_LIST);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& t = rows[i].text;
        if (t.size() >= text.size() && t.compare(t.size() - text.size(), text.size(), text) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The row of the interface, its container expanded first.
inline int interfaceRow(kwbtest::Dialog& d, const ConnectionInterface& ci)
{
    InterfaceContainer* container = ConnectableObjTypeTable::getContainerFactory(ci.getObjectType()).findContainer(ci);
    EXPECT_NE(container, nullptr) << ci.getShortName();
    const int containerRow = container != nullptr ? rowOf(d, "\t" + container->getName()) : -1;
    if (containerRow >= 0 && d.drawnRows(SELECTINTF_IDC_LIST).at(static_cast<size_t>(containerRow)).text[0] == '+')
        d.doubleClick(SELECTINTF_IDC_LIST, containerRow);
    const int row = rowOf(d, "\t\t" + ci.getSpanName());
    EXPECT_GE(row, 0) << ci.getSpanName() << [&] {
        std::string all;
        for (const kwbtest::DrawnRow& r : d.drawnRows(SELECTINTF_IDC_LIST))
            all += "\n" + r.text;
        return all;
    }();
    return row;
}

// The first socket of the director (by its short name's start) that
// nothing is plugged into; after skip others.
inline ConnectionInterface freeSocketOf(const char* director, int skip = 0)
{
    for (tagHEADER* r : op_recordsOf(TYPE_DIRSOC)) {
        const ConnectionInterface ci(reinterpret_cast<tagDIRSOC*>(r));
        if (!ci.isConnected() && ci.getShortName().rfind(director, 0) == 0 && skip-- == 0)
            return ci;
    }
    ADD_FAILURE() << "no free socket of " << director;
    return {};
}

} // namespace maintest
