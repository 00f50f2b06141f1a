// Record images: a record's 32-bit little-endian file form, written from and
// read into the in-memory struct through the record type's field table.
//
// Writing encodes a record straight into its image, turning each reference
// into its record reference through the numbering, so that the store stays
// in absolute form while the file is written. Reading is two steps: every
// image is decoded into its slot, which stores each reference's raw 32-bit
// value in the pointer field (the relative form of a record in memory); once
// all records are in place, resolving turns the raw values into addresses
// through the numbering and checks them. A record in memory can also be
// turned into its relative form in place (RecRelativizer), as the store's
// validation does.
//
// The images of TYPE_LINK, TYPE_PATH, TYPE_PORT and TYPE_SWITCH keep only the
// entries in use of their counted reference arrays (squeezed); a saved
// string's image ends with its text's NUL. Every other image has the full
// size of its type (fieldtab_imageSize).
#pragma once

#include <cstdint>
#include <vector>

#include "objs/fieldtab.h"
#include "objs/lebytes.h"
#include "objs/recblocks.h"

// The numbering side of the image code, given by its caller (the record
// numbering of the file writer and reader).
struct RecRefMap {
    // The record reference of a record; 0 refuses the record (a free slot, a
    // record without block, a record that the numbering does not know).
    uint32_t (*toRef)(void* ctx, const tagHEADER* target);
    // The record that a non-zero record reference names, and its type, so
    // that checking the reference need not load the record; null refuses the
    // reference (unknown pool, number beyond the records read, free slot).
    tagHEADER* (*fromRef)(void* ctx, uint32_t ref, OBJTYPEID* type);
    void* ctx;
    // Optional, for encoding: the record references and types of n targets
    // that an index of the store knows without reading them, all of a
    // record's references in one call; refs[i] is 0 for a null target and
    // where the index does not know it (the target itself is then asked).
    void (*toRefsIndexed)(void* ctx, const tagHEADER* const* targets, uint32_t n, uint32_t* refs,
                          OBJTYPEID* types) = nullptr;
};

enum RECIMG : uint32_t {
    RECIMG_OK = 0,
    RECIMG_NOTABLE,    // the record's type code has no record type
    RECIMG_SPACE,      // the image buffer is too small
    RECIMG_LENGTH,     // the image is shorter or longer than its fields
    RECIMG_TYPE,       // the image's type code is not the record's
    RECIMG_NULL,       // a reference that must be set is null
    RECIMG_TARGET,     // a reference names a record of a type the field does not allow
    RECIMG_SOCKET,     // a director link names an internal socket
    RECIMG_UNNUMBERED, // the numbering (or the move) refused a target
    RECIMG_BADREF,     // the numbering refused a record reference read from an image
    RECIMG_COUNT,      // an element count beyond its array's capacity
    RECIMG_ELEMKIND,   // a size-class block's element kind is neither of the two
    RECIMG_STATUS,     // a host object's status word is not HOBJS_INIT
    RECIMG_TEXT,       // a saved string's text has no NUL within its room
};

// Outcome of an image operation: the image length on success; on failure the
// field and its image offset (from the record's start, in the full image).
struct RecImageResult {
    RECIMG err;
    uint32_t length;
    uint32_t imgOff;
    const RecField* field;
};

// The type code and record number of an image; false when it is shorter than a header.
// Inline: the reader takes it for every record.
inline bool recimage_header(const uint8_t* image, uint32_t length, uint32_t* type, uint32_t* recno)
{
    if (length < OBJHDR_IMAGE_SIZE)
        return false;
    *type = le_get32(image);
    *recno = le_get32(image + 4);
    return true;
}

// Encodes rec into image (capacity bytes; fieldtab_imageSize of its type is
// always enough). Checks every reference as it goes; the record is not changed.
RecImageResult recimage_encode(const tagHEADER* rec, const RecRefMap& map, uint8_t* image, uint32_t capacity);

struct ImagePlan;

// recimage_encode for many records of one type, the type's field walk looked
// up once for them all. The map must outlive it.
class RecEncoder {
public:
    static constexpr uint32_t MAX_RUN = 64;

    RecEncoder(uint32_t type, const RecRefMap& map);
    // rec must be of the type.
    RecImageResult encode(const tagHEADER* rec, uint8_t* image, uint32_t capacity) const;

    // With a map that looks references up in an index: the most records of
    // the type that encodeRun takes at once, at most MAX_RUN; 0 for a type
    // whose images differ in length, whose records hold many references, or
    // without such a map.
    uint32_t runLength() const;
    // Encodes n records of the type (n at most runLength()), record i's
    // image (of the type's full size) at out + i * stride, their references
    // looked up in one call. False where a record is at fault: encode then
    // names the first field at fault; the images are to be made again.
    bool encodeRun(const tagHEADER* const* recs, uint32_t n, uint8_t* out, size_t stride) const;

private:
    const RecTable* table_;
    const ImagePlan* plan_;
    const RecRefMap& map_;
};

// Decodes the images of one type's records as recimage_decode does, with
// the type's tables looked up once: a read decodes a pool's records in a row.
// With zeroed, every slot decoded into is zero already (a fresh slot): its
// struct's padding and the unused elements of a size-class block are not
// cleared again, and a full image is taken field kind by field kind.
class RecDecoder {
public:
    RecDecoder(uint32_t type, const RecRefMap& map, bool squeezed = true, bool zeroed = false);
    // rec's type code must be the decoder's.
    RecImageResult decode(tagHEADER* rec, const uint8_t* image, uint32_t length) const;

private:
    const RecTable* table_;
    const ImagePlan* plan_;
    RecRefMap map_;
    bool squeezed_;
    bool zeroed_;
};

// Decodes an image into rec, whose type code must already be the image's.
// The header is left to the caller; references keep their raw values until
// recimage_resolve; address fields become null. A saved string's slot keeps
// its bytes behind the text. With squeezed false the image's counted arrays
// have their full width, as in records converted from older files.
RecImageResult recimage_decode(tagHEADER* rec, const uint8_t* image, uint32_t length, const RecRefMap& map,
                               bool squeezed = true);

// Resolves and checks the raw references of a decoded record and recomputes
// its derived pointers. To be called once per record, after recimage_decode.
RecImageResult recimage_resolve(tagHEADER* rec, const RecRefMap& map);

// Where a type's records hold their references, for a resolve that binds
// them without the field walk: every field that holds references holds one
// in one cell whose check needs only the target's type, but for the elements
// of a size-class block, each null or any record.
struct RecRefLayout {
    struct Cell {
        uint32_t memOff;
        const RecField* field;
    };
    std::vector<Cell> cells; // in field order
    // A size-class block: at most capacity elements from elementsAt, as
    // many as the count word at countAt says, references where the kind
    // cell at kindAt names the pointer kind.
    bool elements = false;
    uint32_t elementsAt = 0;
    uint32_t countAt = 0;
    uint32_t kindAt = 0;
    uint32_t capacity = 0;
};
// False for any other type (arrays of references, user fields, derived
// pointers, a director link's socket), and for a code without record type.
bool recimage_refLayout(uint32_t type, RecRefLayout* layout);

// Resolves one type's records as recimage_resolve does, the type's table
// looked up once: a read resolves a pool's records in a row.
class RecResolver {
public:
    RecResolver(uint32_t type, const RecRefMap& map);
    // rec's type code must be the resolver's.
    RecImageResult resolve(tagHEADER* rec) const;

private:
    const ImagePlan* plan_;
    RecRefMap map_;
};

// Where compacting moves records: records of the types alone, and a target
// outside [first, end) stays where it is, without its record being read; one
// inside is at moved(ctx, target) afterwards.
struct RecMoves {
    TypeSet types{};
    uintptr_t first = 0;
    uintptr_t end = 0;
    tagHEADER* (*moved)(const void* ctx, const tagHEADER* target) = nullptr;
    const void* ctx = nullptr;
};

// Points every reference of one type's records in memory at the slot its
// target moves to and recomputes the derived pointers: the references are
// checked already (a resolve took them), so nothing is checked. Compacting
// the pools after a read moves the records so.
class RecRelocator {
public:
    RecRelocator(uint32_t type, const RecMoves& moves);
    // Whether a field of the type may name a record of a moving type: if
    // not, relocate has nothing to do and its records need not be read.
    bool reachesMoves() const { return reaches_; }
    // rec's type code must be the relocator's.
    void relocate(tagHEADER* rec) const;

private:
    const ImagePlan* plan_;
    RecMoves moves_;
    bool reaches_;
    // Its cells, moved without the field walk when the layout applies.
    RecRefLayout layout_;
    bool cellsOnly_;
};

// Turns every reference of one type's records in memory into its record
// reference in place, the cell keeping the 32-bit value, checked as encoding
// checks it; derived pointers are left as they are. A RecResolver turns the
// references back into addresses and recomputes the derived pointers.
class RecRelativizer {
public:
    RecRelativizer(uint32_t type, const RecRefMap& map);
    // rec's type code must be the relativizer's.
    RecImageResult makeRelative(tagHEADER* rec) const;

private:
    const ImagePlan* plan_;
    RecRefMap map_;
};
