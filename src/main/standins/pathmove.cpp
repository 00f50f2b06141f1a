/*
 * Logs a path move and returns the preset answer; moving a path onto itself succeeds unlogged,
 * whatever the preset.
 */
#include "main/connstandins.h"
#include "objs/calllog.h"
#include "standin_answers.h"

namespace {

bool g_moves = true;

} // namespace

void standins_setPathmoveAnswer(bool moves)
{
    g_moves = moves;
}

bool connect_movePathConnection(HWND /*owner*/, tagPATH* from, tagPATH* to)
{
    if (from == to)
        return true;
    calllog_record("connect_movePathConnection");
    return g_moves;
}
