// The import's key index: model objects by table id and key text.
#pragma once

// Creates the index, empty.
void ieHashTbl_init();
// Frees the index.
void ieHashTbl_terminate();
