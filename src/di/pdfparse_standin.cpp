// Stand-in of the description-file loaders until the files are read: no
// folder holds a file, so each asks the loader's question whether to go on
// without any, and No stops the load.
#include "di/pdfparse.h"

#include <plat/msgbox.h>

#include "objs/utilwin.h"

bool pdfparse_loadControllerPDFs(HWND /*owner*/)
{
    return util_appMessageBox("No physical description files for controllers were found.\nThis may cause problems when "
                              "creating controllers.\nDo you wish to continue?",
                              MB_YESNO) == IDYES;
}

bool pdfparse_loadStringPDFs(HWND /*owner*/)
{
    return util_appMessageBox("No physical description files for strings were found.\nThis may cause problems when "
                              "creating strings.\nDo you wish to continue?",
                              MB_YESNO) == IDYES;
}
