// The lookup and outcome pattern that every worker follows.
#include <plat/text.h>

#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieoptions.h"
#include "di/import.h"
#include "di/objname.h"
#include "di/panel.h"
#include "objs/msgcat.h"
#include "objs/undo.h"
#include "workers.h"

void* mcf_findOne(s_mismatch* m, int32_t tableId, const char* name)
{
    void* first = nullptr;
    const int32_t found = ieHash_findObject(tableId, name, &first);
    if (found > 1) {
        mcf_fail(m, "object id is not unique: \"%s\"", name);
        return nullptr;
    }
    if (found == 0 || !mcf_isLive(first)) {
        mcf_fail(m, "object not found: \"%s\"", name);
        return nullptr;
    }
    return first;
}

void* mcf_findByImport(s_mismatch* m, int32_t tableId, const char* name)
{
    int32_t failed = 0;
    void* object = import_findObjectWithMsg(tableId, name, nullptr, true, &failed);
    if (failed != 0 || !mcf_isLive(object)) {
        mcf_fail(m, "object not found: \"%s\"", name);
        return nullptr;
    }
    return object;
}

void mcf_forgetPatchport(const void* patchport)
{
    if (const IeKey key = iegen_objectKey(IETABLE_PATCHPORT, patchport))
        ieHashTbl_removeEntry(IETABLE_PATCHPORT, *key, patchport);
    const auto* connector = static_cast<const tagCONNECTOR*>(patchport);
    if ((connector->wFlags & PATCHPORT_LABEL_TYPED) != 0)
        ieHashTbl_removeEntry(IETABLE_PATCHPORT, connector->szName, patchport);
}

void mcf_filePatchport(void* patchport)
{
    if (const IeKey key = iegen_objectKey(IETABLE_PATCHPORT, patchport))
        ieHashTbl_addEntry(IETABLE_PATCHPORT, *key, patchport);
}

int32_t mcf_fail(s_mismatch* m, const char* format, const char* text)
{
    m->resolution = MISMATCH_RESOLUTION_FAILED;
    mcf_setMismatchMessage(m, format, text);
    return -1;
}

int32_t mcf_succeed(s_mismatch* m)
{
    m->resolution = MISMATCH_RESOLUTION_SUCCEEDED;
    return 0;
}

int32_t mcf_failUnknownValue(s_mismatch* m)
{
    return mcf_fail(m, "unknown object value: \"%s\"", mcf_localValue(m));
}

bool mcf_isAttributeModify(const char* routine, const s_mismatch* m)
{
    if (m->kind == MISMATCH_ATTRIBUTE && m->verb == MISMATCH_MODIFY)
        return true;
    mcf_traceSkipped(routine, m);
    return false;
}

int32_t mcf_applyByKind(s_mismatch* m, const McfWorkers& workers, const char* routine)
{
    if (m->kind == workers.kind && m->verb == MISMATCH_ADD)
        return workers.add(m);
    if (m->kind == workers.kind && m->verb == MISMATCH_DELETE)
        return workers.remove(m);
    if (m->kind == MISMATCH_ATTRIBUTE && m->verb != MISMATCH_DELETE)
        return workers.set(m);
    if (routine != nullptr)
        mcf_traceSkipped(routine, m);
    return 0;
}

const char* mcf_localValue(const s_mismatch* m)
{
    return m->newValue != nullptr ? m->newValue : "";
}

bool mcf_attributeIs(const s_mismatch* m, const char* name)
{
    const char* attribute = mcf_attributeName(m);
    return attribute != nullptr && std::strcmp(attribute, name) == 0;
}

bool mcf_isLive(const void* record)
{
    return record != nullptr && static_cast<const tagHEADER*>(record)->type > TYPE_NEWSLOT;
}

void mcf_save(void* record)
{
    undo_save(static_cast<tagHEADER*>(record));
}

void mcf_copyCut(s_mismatch* m, char* field, size_t size, const char* value)
{
    lstrcpyn(field, value, static_cast<int>(size));
    if (std::strlen(value) >= size)
        mcf_setMismatchMessage(m, "%s cut to %d characters: \"%s\"",
                               mcf_attributeName(m) != nullptr ? mcf_attributeName(m) : "name",
                               static_cast<int>(size - 1), field);
}

void mcf_setFlag(uint16_t* flags, uint16_t bits, bool set)
{
    *flags = static_cast<uint16_t>(set ? *flags | bits : *flags & ~bits);
}

std::vector<std::string> mcf_nameParts(const char* name)
{
    std::vector<std::string> parts(1);
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == ieGetConcatenator())
            parts.emplace_back();
        else
            parts.back() += *c;
    }
    return parts;
}

std::string mcf_interfacePart(const char* name)
{
    return mcf_nameParts(name).back();
}

std::string mcf_barText(const void* object)
{
    char text[RINGSTRING_SIZE] = "";
    nameObjectBarText(object, text, sizeof text);
    return text;
}
