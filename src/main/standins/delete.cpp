/*
 * Each query returns a flag of the one DeleteStandIn that delete_standIn() hands out by reference,
 * so a change made through it shows in the next call.
 */
#include "main/delete.h"

DeleteStandIn& delete_standIn()
{
    static DeleteStandIn answers;
    return answers;
}

bool delete_allSelectedDeletable()
{
    return delete_standIn().deletable;
}

bool delete_allSelectedDisconnectable()
{
    return delete_standIn().disconnectable;
}

bool delete_hasEditableCable()
{
    return delete_standIn().editableCable;
}

bool delete_canDisconnect()
{
    // Same flag as delete_allSelectedDisconnectable, so the two answers cannot differ.
    return delete_standIn().disconnectable;
}

bool delete_hasFiberLink()
{
    return delete_standIn().fiberLink;
}
