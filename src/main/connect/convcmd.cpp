/*
 * Menu commands that open the edit or replace dialog for the selected converter, which must exist
 * and be a converter.
 */
#include "main/connect/convcmd.h"

#include "di/cmint.h"
#include "di/connector.h"
#include "main/command.h"
#include "main/connect/convertr.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/records.h"

namespace {

tagCONNECTOR* selectedConverter()
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr && physObj_isConverter(selected));
    return reinterpret_cast<tagCONNECTOR*>(selected);
}

} // namespace

int32_t convcmd_editConverter(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    convertr_runEditConverterDialog(main_getHWndDisplay(), selectedConverter());
    return 1;
}

int32_t convcmd_replaceConverter(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagCONNECTOR* converter = selectedConverter();
    // The replace dialog asserts that its converter is in use, so an unused one is passed over
    // here; the command still returns 1.
    if (ConnectorUsedIs(converter))
        convertr_runReplaceConverterDialog(main_getHWndDisplay(), &converter);
    return 1;
}
