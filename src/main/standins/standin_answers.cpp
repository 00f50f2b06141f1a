#include "standin_answers.h"

void standins_resetAnswers()
{
    standins_setKinddlgsAnswer(false);
    standins_setPathmoveAnswer(true);
    standins_setPcuphysAnswer(false, false, false);
}
