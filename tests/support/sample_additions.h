// What tests add to the bundled sample: the string NEWDASD as Create >
// String... makes it, and a second control unit in a segment as a refresh
// would bring it.
#pragma once

#include <plat/text.h>

#include "di/bind.h"
#include "di/find.h"
#include "di/join.h"
#include "hi/hobj.h"
#include "main/ctrl/devdialogs.h"
#include "main/uow.h"
#include "objs/records_host.h"
#include "support/scripted_user.h"

namespace kwbtest {

// The answer to CREATE_STRING: NEWDASD, eight 3390 from 0A00.
inline void answerNewDasd(ScriptedUser& user)
{
    user.answerDialog(DEVCRE_CREATE_STRING_DIALOG, [](Dialog& d) {
        d.setText(DEVCRE_IDC_LABEL, "NEWDASD");
        d.setText(DEVCRE_IDC_NUMBER, "0A00");
        d.setText(DEVCRE_IDC_COUNT, "8");
        d.setText(DEVCRE_IDC_TYPE, "3390");
        d.ok();
    });
}

// A control unit numbered after `first` in its segment, of its type, in a
// unit of its own that Undo does not take back.
inline tagHCU* addControlUnitBeside(const tagHCU* first)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    auto* second = reinterpret_cast<tagHCU*>(HObj_saveNew(TYPE_HCU));
    second->ulCuNumber = first->ulCuNumber + 1;
    lstrcpy(second->szCuUnit, first->szCuUnit);
    HCu_bindToCtrlUnit(second, ctrlunit_createInSegment(HCu_findSegment(first)));
    uow_end("");
    return second;
}

} // namespace kwbtest
