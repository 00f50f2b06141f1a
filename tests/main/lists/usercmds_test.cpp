// The user-field commands through the dispatcher on the bundled sample's
// plant: Field Names owned by the main window, and each context menu's User
// Data item on the record that holds its object's user fields.
#include "main/usercmds.h"

#include <plat/dlg.h>
#include <plat/wm.h>

#include <string>

#include "di/machine.h"
#include "di/objname.h"
#include "di/view.h"
#include "frame/diagram_fixture.h"
#include "main/userflds.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/records_dir.h"
#include "objs/vla.h"
#include "support/assert_hook.h"

namespace maintest {
namespace {

class UserFieldCommandTest : public DiagramTest {
protected:
    template <class T> static T* first(OBJTYPEID type)
    {
        const std::vector<tagHEADER*> records = op_recordsOf(type);
        return records.empty() ? nullptr : reinterpret_cast<T*>(records.front());
    }
    template <class T> static T* element(tagVLA* vla, int32_t index = 0)
    {
        return vla != nullptr && vla_size(vla) > index ? reinterpret_cast<T*>(vla_get(vla, index)) : nullptr;
    }
    static std::string firstText(tagHEADER* const* userFields)
    {
        return userFields[0] ? string_text(reinterpret_cast<tagPSTR*>(userFields[0])) : "";
    }
};

TEST_F(UserFieldCommandTest, FieldNamesOpensTheTitlesOwnedByTheMainWindow)
{
    const std::string kept = getSZUserFieldTitle(0);
    user.answerDialog(USERFLDS_NAMES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(GetWindow(d.hwnd(), GW_OWNER), window());
        d.setText(USERFLDS_IDC_NAME_EDIT, "Owner");
        d.ok();
    });
    main_command(IDM_OPTIONS_FIELD_NAMES);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_STREQ(getSZUserFieldTitle(0), "Owner");
    EXPECT_EQ(undoText(), "Undo user data titles\tAlt+Backspace");
    main_command(IDM_EDIT_UNDO);
    EXPECT_EQ(getSZUserFieldTitle(0), kept);
}

TEST_F(UserFieldCommandTest, EachUserDataItemEditsTheRecordThatHoldsItsObjectsFields)
{
    tagLPAR* lpar = element<tagLPAR>(HProc_view(machine_firstCurrentHProc(procA()))->vlaLpars);
    tagCONTROLLER* controller = plant_.controllers.at(0);
    auto* segment = element<tagSEGMENT>(controller->vlaSegments);
    ASSERT_NE(segment, nullptr);
    auto* da = element<tagDA>(segment->vlaDAs);
    ASSERT_NE(da, nullptr);
    auto* devInt = element<tagDEVINT>(da->vlaDevInts);
    auto* panel = element<tagPANEL>(plant_.cabinet->vlaPanels);
    ASSERT_NE(panel, nullptr);
    tagVIEW* view = HProc_view(machine_firstCurrentHProc(procA()));
    struct Case {
        UINT id;
        tagHEADER* selection;
        tagHEADER* holder; // the record whose fields change
        tagHEADER* const* fields;
    } cases[] = {
        {IDM_POPUP_PROC_INFO, &procA()->hdr, &view->hdr, view->lpUserFields},
        {IDM_POPUP_PART_INFO, &lpar->hdr, &lpar->hdr, lpar->lpUserFields},
        {IDM_POPUP_DIR_INFO, &plant_.directors.at(0)->hdr, &plant_.directors.at(0)->hdr,
         plant_.directors.at(0)->lpUserFields},
        {IDM_POPUP_PCU_INFO, &controller->hdr, &controller->hdr, controller->lpUserFields},
        {IDM_POPUP_SEG_INFO, &segment->hdr, &controller->hdr, controller->lpUserFields},
        {IDM_POPUP_DEVINT_INFO, &devInt->hdr, &controller->hdr, controller->lpUserFields},
        {IDM_POPUP_HOS_INFO, &first<tagHOS>(TYPE_HOS)->hdr, &first<tagHOS>(TYPE_HOS)->hdr,
         first<tagHOS>(TYPE_HOS)->lpUserFields},
        {IDM_POPUP_UNIT_INFO, &first<tagUNIT>(TYPE_UNIT)->hdr, &first<tagUNIT>(TYPE_UNIT)->hdr,
         first<tagUNIT>(TYPE_UNIT)->lpUserFields},
        {IDM_POPUP_SWITCH_INFO, &plant_.crossbar->hdr, &plant_.crossbar->hdr, plant_.crossbar->lpUserFields},
        {IDM_POPUP_CVTR_INFO, &element<tagCONNECTOR>(panel->vlaConnectors)->cm.hdr,
         &element<tagCONNECTOR>(panel->vlaConnectors)->cm.hdr,
         element<tagCONNECTOR>(panel->vlaConnectors)->lpUserFields},
        {IDM_POPUP_CAB_INFO, &plant_.cabinet->hdr, &plant_.cabinet->hdr, plant_.cabinet->lpUserFields},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(command_itemName(c.id));
        const std::string text = std::string("Crew ") + std::to_string(c.id);
        user.answerDialog(USERFLDS_DATA_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(USERFLDS_IDC_OBJECT), nameObjectBarTextPtr(c.holder));
            d.setText(USERFLDS_IDC_DATA_EDIT, text);
            d.ok();
        });
        sel_clearSelections();
        sel_selectObj(c.selection);
        main_command(c.id);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(firstText(c.fields), text);
        EXPECT_EQ(undoText(), "Undo changes to user data\tAlt+Backspace");
    }
}

TEST_F(UserFieldCommandTest, ASelectionOfAnotherTypeIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd throwing;
    for (UINT id : {IDM_POPUP_PROC_INFO, IDM_POPUP_SEG_INFO, IDM_POPUP_CAB_INFO}) {
        SCOPED_TRACE(id);
        sel_clearSelections();
        sel_selectObj(&plant_.controllers.at(0)->hdr);
        int32_t validate = 0;
        int32_t mayValidate = 1;
        EXPECT_INTERNAL_FAILURE(command_doMenuItem(id, &validate, &mayValidate));
    }
}

} // namespace
} // namespace maintest
