// What the selected objects allow: deletion, disconnection, editing of the
// cable. Stand-ins until deletion is built: each answers as set for it
// (false at start).
#pragma once

bool delete_allSelectedDeletable();
bool delete_allSelectedDisconnectable();
bool delete_hasEditableCable();
// Of the object a context menu is built for.
bool delete_canDisconnect();
bool delete_hasFiberLink();

// For tests: the stand-ins' answers.
struct DeleteStandIn {
    bool deletable = false;
    bool disconnectable = false;
    bool editableCable = false;
    bool fiberLink = false;
};
DeleteStandIn& delete_standIn();
