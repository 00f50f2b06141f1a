// Object list dialogs under test: the deletion fixture's model and fake
// host, the main window filling the screen, the list views' window class,
// the stand-ins answering "no change", and the dialog run under the
// scripted user with its rows read back through its own cell texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/driver.h>

#include "delete_fixture.h"
#include "main/copywiz.h"
#include "main/copywiz/copyprocwiz.h"
#include "main/listview.h"
#include "main/objlistdlg.h"
#include "support/host_session.h"

namespace maintest {

class ObjectListTest : public DeleteTest {
protected:
    using Names = std::vector<std::string>;
    using Act = std::function<void(kwbtest::Dialog&, ObjectListDialog&)>;

    void SetUp() override
    {
        DeleteTest::SetUp();
        ListView::registerClass();
        MoveWindow(window(), 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), FALSE);
        calllog_clear();
    }
    void TearDown() override
    {
        dlg_setRefuseOpen(false);
        kwbtest::HostSession::end();
        setKWBMode(KWBMODE_NORMAL);
        setDiagramIsCropped(0);
        setGbPaintSelectedCablesOnly(0);
        DeleteTest::TearDown();
    }

    // Runs the list of the kind with the actions, `act` on it while it is
    // open; whether it ended with a non-zero result.
    bool run(const char* kind, const char* title, ObjectListEdit edit, ObjectListLocate locate, Act act)
    {
        ObjectListDialog dialog(OBJLIST_HELP, new ListCache);
        const bool action = edit != nullptr || locate != nullptr;
        user.answerDialog(action ? kwbtest::DialogMatch(OBJLIST_DIALOG) : kwbtest::DialogMatch(OBJLIST_PLAIN_DIALOG),
                          [&](kwbtest::Dialog& d) { act(d, dialog); });
        return dialog.setUp(window(), RecordType::find(kind), title, edit, locate);
    }
    // A cabinet of no panels, listed by its ID.
    static tagCABINET* cabinetNamed(const char* id) { return cabinet_create(id, "", "", "", 1); }

    // The texts of a column as the dialog answers its list's requests.
    static Names column(ObjectListDialog& dialog, int c)
    {
        ListView* view = dialog.getListView();
        Names out;
        for (int row = 0; row < view->getItemCount(); ++row) {
            view->fetchCellText(row, c);
            out.push_back(view->getNotifyText());
        }
        return out;
    }
    // Ctrl+clicks in the list's rows: in its extended selection each turns a
    // row's selection over.
    static void click(kwbtest::Dialog& d, std::initializer_list<int> rows)
    {
        for (int row : rows)
            d.ctrlSelect(OBJLIST_IDC_LIST, row);
    }
    static bool exists(kwbtest::Dialog& d, int id) { return GetDlgItem(d.hwnd(), id) != nullptr; }
    static OCL listOf(std::initializer_list<void*> objects)
    {
        OCL list = ocl_new(4);
        for (void* object : objects)
            list = ocl_add(list, reinterpret_cast<intptr_t>(object));
        return list;
    }
    // A host of feature level 22 or not, the session not standalone.
    void hostWithCopy(bool copy)
    {
        session_.start(2, 7, copy ? 0x80 : 0);
        setKWBMode(KWBMODE_NORMAL);
    }

private:
    kwbtest::HostSession session_;
};

} // namespace maintest
