/*
 * Turns tables of menu rows into menu items, judged on one MenuFacts record. The setters fill
 * device and show/hide facts into that record; ctxrows_append then walks a table in order, passes
 * over rows whose condition fails and takes each item's wording from ctxrows_text. The facts must
 * therefore be complete before the first append, and CableEditable must be set before
 * ctxrows_setShowHide reads it.
 */
#include "ctxrows.h"

#include <plat/text.h>

#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/records.h"

std::string ctxrows_text(const MenuRow& row, const MenuFacts& facts)
{
    if (row.text == 0)
        return row.literal;
    LPCSTR format = RingString(row.text);
    char text[1100];
    switch (row.fill) {
    case Fill::None:
        // Returned without formatting, so a percent sign in such a text stays as it is.
        return format;
    case Fill::Name:
        wsprintf(text, format, facts.name.c_str());
        break;
    case Fill::Config:
        wsprintf(text, format, facts.config.c_str());
        break;
    case Fill::Device:
        wsprintf(text, format, facts.device);
        break;
    }
    return text;
}

void ctxrows_appendSeparator(HMENU menu)
{
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
}

void ctxrows_append(HMENU menu, const MenuRow* rows, size_t count, const MenuFacts& facts)
{
    for (size_t i = 0; i < count; ++i) {
        const MenuRow& row = rows[i];
        if (!facts[row.shown])
            continue;
        // Tested after the shown condition, which lets a separator vanish together with its group.
        if (row.command == 0) {
            ctxrows_appendSeparator(menu);
            continue;
        }
        const UINT state = facts[row.enabled] ? MF_ENABLED : MF_GRAYED;
        AppendMenu(menu, MF_STRING | state, row.command, ctxrows_text(row, facts).c_str());
    }
}

void ctxrows_setDevice(MenuFacts& facts, const tagHDEV* device)
{
    facts.set(Cond::Device, device != nullptr);
    facts.set(Cond::DeviceStandalone, device != nullptr && getRunningStandalone());
    facts.set(Cond::DeviceOnline, device != nullptr && !getRunningStandalone());
    facts.device = device ? device->ulDevId >> 16 : 0;
}

void ctxrows_setShowHide(MenuFacts& facts, bool hidden)
{
    const bool editable = facts[Cond::CableEditable];
    facts.set(Cond::ShowEnabled, hidden && editable);
    facts.set(Cond::HideEnabled, !hidden && editable);
}
