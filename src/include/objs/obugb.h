// A growing byte buffer, a text window built on it (the whole text shown in
// one edit control of a dialog) and a list of pointer and text pairs.
#pragma once

#include <cstdint>
#include <cstdio>

#include "plat/wm.h"

struct OBUGB;
// A buffer of `capacity` bytes (at least 1) that doubles whenever it is full.
OBUGB* obuGbNew(uint32_t capacity);
void obuGbSave(OBUGB* buffer, uint8_t byte);
// Returns n.
uint32_t obuGbMemcpy(OBUGB* buffer, const void* data, uint32_t n);
// Stores the text and its terminator, then steps back over the terminator,
// so that the next text continues the same string.
void obuGbStrcpy(OBUGB* buffer, LPCSTR text);
// The start of the block: what was stored so far.
char* obuGbFirst(OBUGB* buffer);
// Bytes stored.
uint32_t obuGbLength(const OBUGB* buffer);
// Stores every byte up to the end of the file: 0, or -1 on a read error.
int obuGbFRead(OBUGB* buffer, FILE* file);
// Writes the stored bytes: 0, or -1 when they cannot all be written.
int obuGbFWrite(OBUGB* buffer, FILE* file);
void obuGbDelete(OBUGB* buffer);

struct OBUTW;
OBUTW* obuTwNew(HWND window, int controlId);
// Appends the text and shows the whole buffer in the control.
void obuTwStrcpy(OBUTW* tw, LPCSTR text);
// Formats with the C runtime's rules (cut to 4095 characters) and appends.
void obuTwPrintf(OBUTW* tw, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
int obuTwFWrite(OBUTW* tw, FILE* file);
HWND obuTwGethWnd(OBUTW* tw);
void obuTwDelete(OBUTW* tw);
constexpr int32_t OBUTW_PRINTF_MAX = 4096;

// Pointer and text pairs, reached through the address of a list handle.
struct PTRSTRLIST;
typedef PTRSTRLIST* HPTRSTRLIST;
// *list must be null (a null address is an internal failure too).
void ptrStrList_new(HPTRSTRLIST* list);
// Keeps a copy of the text.
void ptrStrList_add(HPTRSTRLIST list, const void* pointer, LPCSTR text);
int32_t ptrStrList_size(HPTRSTRLIST list);
// The text of the first pair with this pointer, or null.
LPCSTR ptrStrList_findStrForPtr(HPTRSTRLIST list, const void* pointer);
// Frees the texts and the list and sets *list to null; a null handle is an
// internal failure.
void ptrStrList_delete(HPTRSTRLIST* list);
