// Validation of the whole model, reporting what it finds. Stand-in until it
// is built: records its call in the call log.
#pragma once

void AutoValidate();
