#include "standin_answers.h"

void standins_resetAnswers() {}
