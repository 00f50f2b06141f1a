#include "standin_answers.h"

void standins_resetAnswers()
{
    standins_setPathmoveAnswer(true);
}
