// The import driver, which applies the record stores to the model in the
// fixed table order.
#pragma once

// Starts the import's state.
void import_init();
// Ends it.
void import_terminate();
