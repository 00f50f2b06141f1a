// What the families' workers share: the lookups through the import's key
// index with their outcomes, the local value and attribute name, the logged
// writes into model records, and the tables of words the attributes take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "main/mismatch/apply.h"
#include "objs/objhdr.h"
#include "objs/vla.h"

// The one object the name finds in the table's index; null when none or
// several carry it, with the mismatch failed (5) and its message said.
void* mcf_findOne(s_mismatch* m, int32_t tableId, const char* name);
// The same through the import's finder, which finds nothing both when no
// object and when several carry the name: failed with "object not found".
void* mcf_findByImport(s_mismatch* m, int32_t tableId, const char* name);
// A patchport taken out of the index under its key (and under its typed
// label, which the connection engine files too), or filed under its key.
void mcf_forgetPatchport(const void* patchport);
void mcf_filePatchport(void* patchport);
// Fails the mismatch (5) with the message formatted with the text; -1.
int32_t mcf_fail(s_mismatch* m, const char* format, const char* text);
// Settles the mismatch as resolved (3); 0.
int32_t mcf_succeed(s_mismatch* m);

// False, with the skip trace of the routine, for anything but an
// attribute's modify.
bool mcf_isAttributeModify(const char* routine, const s_mismatch* m);

// The workers of a family by the mismatch's kind and verb: the add and the
// delete of its own kind (object or sub-object), and the add or modify of
// an attribute. Any other mismatch gets the skip trace of the routine, or
// none when it is null.
struct McfWorkers {
    uint8_t kind;
    int32_t (*add)(s_mismatch*);
    int32_t (*remove)(s_mismatch*);
    int32_t (*set)(s_mismatch*);
};
int32_t mcf_applyByKind(s_mismatch* m, const McfWorkers& workers, const char* routine);

// The value an apply writes: the local one, the empty text when it has none.
const char* mcf_localValue(const s_mismatch* m);
bool mcf_attributeIs(const s_mismatch* m, const char* name);
// A slot freed since the index filed its object holds no object.
bool mcf_isLive(const void* record);

// Logs the record for the unit of work before a worker writes into it.
void mcf_save(void* record);
// Copies the local value into a text field of the logged record, cut to
// the field; a cut is said in the mismatch's message.
void mcf_copyCut(s_mismatch* m, char* field, size_t size, const char* value);
template <size_t N> void mcf_copyText(s_mismatch* m, char (&field)[N], const char* value)
{
    mcf_copyCut(m, field, N, value);
}
// Sets or clears the flag bits in the logged record's flag word.
void mcf_setFlag(uint16_t* flags, uint16_t bits, bool set);

// A word and the code it stands for; the words compare exactly.
struct McfWord {
    const char* text;
    int32_t code;
};
// True with *code the word's code when the table holds the text.
template <size_t N> bool mcf_codeOf(const McfWord (&words)[N], const char* text, int32_t* code)
{
    for (const McfWord& word : words)
        if (std::strcmp(word.text, text) == 0) {
            *code = word.code;
            return true;
        }
    return false;
}
// The attribute's value is none its words hold: failed with "unknown
// object value" and the value; -1.
int32_t mcf_failUnknownValue(s_mismatch* m);

// The components of a compound name, split at the concatenator.
std::vector<std::string> mcf_nameParts(const char* name);
// The interface part of an interface's name: its last component.
std::string mcf_interfacePart(const char* name);
// The model's arrays of records, which may be none.
inline int32_t mcf_count(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}
template <class T> T* mcf_at(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

// The text is the word, exactly; a missing text is none.
inline bool mcf_is(const char* text, const char* word)
{
    return text != nullptr && std::strcmp(text, word) == 0;
}
// The object's name as the object bar shows it.
std::string mcf_barText(const void* object);
// The trace class of the connection family's lines.
constexpr int32_t MCF_CONNECT_TRACE = 80000;
