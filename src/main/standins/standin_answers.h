// For tests only: what the recording stand-ins of this folder answer. No
// product file includes this header.
//
// One naming rule: the setter of a stand-in is standins_set<Module>Answer,
// after the module whose functions it stands in for (the stand-in's file
// name); a module with several answers names each after it,
// standins_set<Module><What>Answer. standins_resetAnswers puts every answer
// back as the program starts with it; the main test fixture calls it before
// and after each test.
//
// A function that other work still to come owns is stood in for here under
// its owner's name, its setter declared here and reset in
// standins_resetAnswers; building the real function deletes all three.
#pragma once

#include <cstdint>
#include <functional>

#include <plat/core.h>

struct tagHEADER;

void standins_resetAnswers();
