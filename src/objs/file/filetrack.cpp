/*
 * Remembers open handles in a fixed table, where 0 marks a free slot, so that filetrack_closeAll
 * can close what is still open. Files opened through OpenFileWithTracking are closed through
 * CloseFileWithTracking, which frees the slot again.
 */
#include "objs/filetrack.h"

#include "objs/fatal.h"
#include "objs/file.h"
#include "objs/oglobals.h"

namespace {

HFILE g_tracked[FILETRACK_SLOTS] = {};

} // namespace

HFILE OpenFileWithTracking(LPCSTR name, LPOFSTRUCT info, UINT mode)
{
    HFILE file = file_OpenFile(name, info, mode);
    if (file == HFILE_ERROR)
        return HFILE_ERROR;
    for (HFILE& slot : g_tracked) {
        if (slot == 0) {
            slot = file;
            break;
        }
    }
    return file;
}

HFILE* CloseFileWithTracking(HFILE* file)
{
    // A second close of the same variable ends here, because the first one set it to HFILE_ERROR.
    if (*file == HFILE_ERROR)
        return file;
    for (HFILE& slot : g_tracked) {
        if (slot == *file) {
            // A handle left in the table would be closed again by filetrack_closeAll.
            slot = 0;
            break;
        }
    }
    // A compressed close answers any value but 0 when it failed.
    HFILE closed = file_lclose(*file);
    if (getInHouse() && !getCannotContinue())
        LOCALASSERT(closed == 0);
    *file = HFILE_ERROR;
    return file;
}

void filetrack_closeAll()
{
    for (HFILE& slot : g_tracked) {
        if (slot != 0)
            file_lclose(slot);
        slot = 0;
    }
}
