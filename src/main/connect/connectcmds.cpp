// The connect commands of one or several interfaces and the Connect...
// items of the interfaces' context menus.
#include <string>

#include "di/cmint.h"
#include "di/connshow.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/pcuquery.h"
#include "main/command.h"
#include "main/connect/conncontext.h"
#include "main/connect/connectcmds.h"
#include "main/connect/conntexts.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"

namespace {

// Gate for the TYPE_CUINT and socket-plug casts below. TYPE_HPORT is absent because a host port is
// not a cable end itself; connectcmds_cableEndOf first steps to its plug.
bool connectcmds_isCableEndType(OBJTYPEID type)
{
    switch (type) {
    case TYPE_HOSINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CUINT:
    case TYPE_CONNECTOR:
        return true;
    default:
        return false;
    }
}

bool connectcmds_isInternalDirectorCuInt(const tagHEADER* cableEnd)
{
    // The type test must come first, since the cast to tagCUINT holds for this type alone; the
    // other cable ends simply answer false.
    if (cableEnd->type != TYPE_CUINT)
        return false;
    const tagCONTROLLER* controller = cuInt_getController(reinterpret_cast<const tagCUINT*>(cableEnd));
    LOCALASSERT(controller != nullptr && controller->hdr.type == TYPE_CONTROLLER);
    return controller_isInternalDirectorCU(controller);
}

// A CU interface of a switch's internal controller: its own cable source's
// owner is the fixed target, so only the host definitions change.
bool connectcmds_connectInternal(HWND owner, tagHEADER* object, int32_t* cancelled)
{
    tagHEADER* fixed = connect_cuIntOwner(reinterpret_cast<const tagCUINT*>(object));
    ConnectionContext context(reinterpret_cast<tagPHYSOBJ*>(object), 0, true);
    context.begin();
    // A connector is addressed together with an interface index, here 0, while other owners are
    // given as the object alone.
    const ConnectionInterface target = fixed->type == TYPE_CONNECTOR
                                           ? ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(fixed), 0)
                                           : ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(fixed));
    context.setTarget(target.getObject(), target.getIndex());
    // A refusal only raises the flag. It is not cleared here, so both callers set it to 0 before
    // they call.
    if (!main_confirmAffectedCUs(owner, context) && cancelled != nullptr)
        *cancelled = 1;
    // The context may already have been ended during the confirmation, so it is ended here only
    // while still active. The return value is read after that, when the outcome is settled.
    if (context.isActive())
        context.end();
    return context.isCommitted();
}

// The cable end of a multiple connect's element: the CU interface, or the
// plug of a host port's director socket.
tagHEADER* connectcmds_cableEndOf(tagHEADER* element, int32_t kind)
{
    if (kind == CONNECT_MULTIPLE_CU_INTERFACES) {
        LOCALASSERT(element->type == TYPE_CUINT);
        return element;
    }
    // The socket is reached through the host port, so the element type has to be checked before
    // lpDirSoc is read.
    LOCALASSERT(kind == CONNECT_MULTIPLE_SWITCH_PORTS && element->type == TYPE_HPORT);
    const tagDIRSOC* socket = reinterpret_cast<const tagHPORT*>(element)->lpDirSoc;
    LOCALASSERT(socket != nullptr && socket->hdr.type == TYPE_DIRSOC);
    tagHEADER* plug = reinterpret_cast<tagHEADER*>(socket->lpDirPL);
    LOCALASSERT(plug != nullptr && connectcmds_isCableEndType(plug->type));
    return plug;
}

// The kind decides how the element is read: a switch port is judged by its director socket,
// anything else is taken as a CU interface and judged by what lies logically above it.
bool connectcmds_isConnected(tagHEADER* element, int32_t kind)
{
    if (kind == CONNECT_MULTIPLE_SWITCH_PORTS)
        return dirSoc_isLogicallyConnected(reinterpret_cast<const tagHPORT*>(element)->lpDirSoc);
    return cmInt_logSuperOrPatchport(element) != nullptr;
}

} // namespace

// Connects one cable end. Returns true if something was connected; *cancelled, which may be null,
// is cleared first and tells a cancel apart from other reasons for false.
bool main_connectCmInt(HWND owner, tagHEADER* object, int32_t* cancelled)
{
    LOCALASSERT(object != nullptr && connectcmds_isCableEndType(object->type));
    char text[RINGSTRING_SIZE] = {};
    fullObjectBarText(object, text, sizeof text);
    imt_printf("main_connectCmInt: %s", text);
    if (cancelled != nullptr)
        *cancelled = 0;
    // Interfaces of internal controllers have a fixed target, so they must branch off before the
    // target selection dialog is built.
    if (connectcmds_isInternalDirectorCuInt(object))
        return connectcmds_connectInternal(owner, object, cancelled);
    SelectRegularTargetDialog dialog;
    bool dialogCancelled = false;
    const int result = dialog.run(owner, reinterpret_cast<tagPHYSOBJ*>(object), &dialogCancelled);
    if (cancelled != nullptr)
        *cancelled = dialogCancelled ? 1 : 0;
    // The display is refreshed only after a successful dialog; the internal branch above has
    // already returned and does not come here.
    if (result != 0)
        connection_show(object, 0);
    return result != 0;
}

// Connects the first count elements of objects, which may hold more. The kind says whether they
// are CU interfaces or host ports and must suit all of them.
int32_t main_connectMultiple(HWND owner, OCL objects, int32_t count, int32_t* cancelled, int32_t kind)
{
    LOCALASSERT(count > 0 && ocl_size(objects) >= count);
    // The results are dropped on purpose: the calls run the type and plug assertions on each
    // element before any connection is begun.
    for (int32_t i = 0; i < count; ++i)
        connectcmds_cableEndOf(reinterpret_cast<tagHEADER*>(ocl_at(objects, i)), kind);
    if (cancelled != nullptr)
        *cancelled = 0;
    // The first element alone selects the branch for the whole list.
    if (connectcmds_isInternalDirectorCuInt(
            connectcmds_cableEndOf(reinterpret_cast<tagHEADER*>(ocl_at(objects, 0)), kind))) {
        bool committed = false;
        for (int32_t i = 0; i < count; ++i)
            committed = connectcmds_connectInternal(
                owner, connectcmds_cableEndOf(reinterpret_cast<tagHEADER*>(ocl_at(objects, i)), kind), cancelled);
        return committed ? 1 : 0;
    }
    // One warning is enough, so the loop stops at the first connected element. With ports 1 to 4
    // selected and 2 and 3 connected, it appears once, at port 2. The dialog still opens
    // afterwards.
    for (int32_t i = 0; i < count; ++i) {
        if (connectcmds_isConnected(reinterpret_cast<tagHEADER*>(ocl_at(objects, i)), kind)) {
            const char* what = kind == CONNECT_MULTIPLE_SWITCH_PORTS ? "switch ports" : "controller interfaces";
            gen_messageWarning(
                conntexts_withTexts(RingString(MSGID_AT_LEAST_ONE_OF_SELECTED_5655), {what, what}).c_str());
            break;
        }
    }
    SelectMultRegularTargetDialog dialog;
    uint8_t dialogCancelled = 0;
    const int32_t result = dialog.run(owner, objects, count, &dialogCancelled, kind);
    if (cancelled != nullptr)
        *cancelled = dialogCancelled;
    return result;
}

// Menu handler that needs a selected object. It passes null for the cancel flag and returns 1
// whether or not a connection was made.
int32_t connectcmd_connect(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr);
    main_connectCmInt(main_getHWndDisplay(), selected, nullptr);
    return 1;
}
