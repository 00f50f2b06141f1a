// What an object list lists: a record type names a listable object kind,
// collects its objects from the model and owns one field descriptor per
// possible column. Lists address fields by their index within the type.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/objhdr.h"
#include "objs/ocl.h"

class RecordType;

enum class FieldKind : int32_t { Text = 0, YesNo = 1, Integer = 2, Real = 3, Enumeration = 4 };

// Where a field's value lies in the object's record.
enum FieldSource : uint16_t {
    FS_UNSIGNED16 = 0x01, // a stored integer or enumeration is unsigned 16-bit
    FS_COMPUTED = 0x02,   // yes/no and numeric values are computed by name
    FS_COMPTEXT = 0x04,   // the text is computed by name
    FS_USERFIELD = 0x08,
    FS_WORD = 0x10,      // yes/no: a 32-bit word holding 'Y'; numbers: unsigned 32-bit
    FS_CONNTEXT = 0x20,  // the text is the object's connection text
    FS_INVERTED = 0x40,  // a stored yes/no is inverted after it is read
    FS_FIXEDTEXT = 0x80, // blank-padded text of exactly the binding's width
};

// A record member: the struct's type code (0 for records outside the
// pools), its offset and its size in bytes.
struct FieldBinding {
    OBJTYPEID recordType;
    uint16_t offset;
    uint16_t width;
};

// The binding of T::member, checked to lie inside T.
template <class T> constexpr FieldBinding fieldBinding(OBJTYPEID type, size_t offset, size_t width)
{
    return offset + width <= sizeof(T) && width > 0
               ? FieldBinding{type, static_cast<uint16_t>(offset), static_cast<uint16_t>(width)}
               : throw "member outside its record";
}
#define FIELD_BIND(T, code, member) fieldBinding<T>((code), offsetof(T, member), sizeof(T::member))

// The data-interface enumeration that gives an enumeration's texts: the
// object type and the member's offset in the record's file image.
struct EnumKey {
    uint32_t type;
    uint32_t field;
};

struct EnumValue {
    int32_t value;
    const char* text;
};

constexpr int32_t RECORDFIELD_MAX_OWN_VALUES = 8;

class RecordField {
public:
    const char* storedName;
    int16_t defaultWidth;
    FieldKind kind;
    uint16_t sources;
    FieldBinding binding;
    uint16_t mask;
    EnumKey enumKey;
    const EnumValue* ownValues; // null or ownValueCount entries
    int32_t ownValueCount;
    mutable const RecordType* owner;

    // The display name: a user field's title, else the stored name.
    const char* getName() const;
    int32_t getDefaultWidth() const { return defaultWidth; }
    FieldKind getKind() const { return kind; }
    bool isNumeric() const { return kind == FieldKind::Integer || kind == FieldKind::Real; }
    bool isUserField() const { return (sources & FS_USERFIELD) != 0; }
    // 0 to 19, from the number that ends the stored name.
    int32_t getUserFieldIndex() const;

    // A text of the scratch-string ring, a constant or a text the column
    // values lend: use or copy it at once.
    const char* getTextValue(const void* object) const;
    int32_t getBoolValue(const void* object) const;
    double getNumericValue(const void* object) const;
    int32_t getEnumCount() const;
    const char* getEnumText(int32_t index) const;

    const RecordType* getRecordType() const;

private:
    const uint8_t* member(const void* object) const;
    const char* storedText(const void* object) const;
};

class RecordType {
public:
    const char* name;
    OBJTYPEID poolType; // 0: collected by name
    RecordField* fields;
    int32_t fieldCount;
    int32_t defaultColumns; // 0: the field count, at most 4
    int32_t defaultSortField;
    bool defaultSortDescending;
    // The listed objects are pooled records with the common header (the
    // freed-record tests read it); false for row numbers and list rows.
    bool listsPoolRecords;

    static int32_t getCount();
    static const RecordType* at(int32_t index);
    // The type of that name, ignoring case; null when none.
    static const RecordType* find(const char* name);

    const char* getName() const { return name; }
    int32_t getFieldCount() const { return fieldCount; }
    const RecordField* getField(int32_t index) const;
    // The first field whose display name equals the text, ignoring case; -1.
    int32_t indexOfField(const char* text) const;
    int32_t getDefaultColumnCount() const;
    int32_t getDefaultSortField() const { return defaultSortField; }
    bool isDefaultSortAscending() const { return !defaultSortDescending; }

    // Appends every listable object of the kind; the collection's size.
    int32_t collectObjects(OCL* collection) const;
    bool isListable(const tagHEADER* record) const;
    int32_t collectByName(OCL* collection) const;
    static int32_t collectUserFieldObjects(OCL* collection);
};
