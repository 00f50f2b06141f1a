/*
 * Sets a director's box from a running x and shifts it sideways later, keeping placed plugs and
 * their sockets in step with it.
 */
#include "graf/dir.h"

#include "graf/boxes.h"
#include "graf/dgmfield.h"
#include "graf/dirlayout.h"
#include "graf/pagebreak.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

constexpr const char* DIR_SOURCE = "graf_dir";

void checkDirector(const tagDIR* director)
{
    if (!director || director->hdr.type != TYPE_DIR)
        LocalAssertFail(DIR_SOURCE, __LINE__);
}

} // namespace

int32_t graf_dir_place(tagDIR* director, int32_t x)
{
    checkDirector(director);
    const int32_t w = 2 * director->lHalfWidth;
    // The whole width is tested against page breaks: with a half width of 30, x 100 and a shift of
    // 15 the box spans 115 to 175.
    const int32_t shift = snk_pageBreakShiftX(x, x + w);
    if (shift > 0)
        x += shift;
    director->place.rc = RECT{x, -director->lHalfHeight, x + w, director->lHalfHeight};
    snk_layoutDirectorPorts(director);
    return director->place.rc.right;
}

void graf_dir_offset(tagDIR* director, int32_t dx)
{
    checkDirector(director);
    director->place.rc.left += dx;
    director->place.rc.right += dx;
    graf_forEachOf<tagDIRSOC>(director->vlaDirSocs, TYPE_DIRSOC, DIR_SOURCE, [dx](tagDIRSOC* socket) {
        // A socket without a placed plug keeps its lHotX.
        DIAGPLACE* plug = dgm_place(socket->lpDirPL);
        if (!plug || !dgm_isPlaced(*plug))
            return;
        plug->rc.left += dx;
        plug->rc.right += dx;
        socket->lHotX += dx;
    });
}
