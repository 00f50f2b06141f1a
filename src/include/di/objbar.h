// Object-bar texts: an object's name followed by its most telling
// attributes, its description, its serial number and what it connects to,
// with the parts chosen by text switches; and the connection texts alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

// Flag bits of objectBarText, one per text switch.
constexpr uint16_t OBJBAR_QUALIFIED = 0x01;
constexpr uint16_t OBJBAR_ATTRIBUTES = 0x02;
constexpr uint16_t OBJBAR_DESCRIPTION = 0x04;
constexpr uint16_t OBJBAR_SERIAL = 0x08;
constexpr uint16_t OBJBAR_CONNECTION = 0x10;
constexpr uint16_t OBJBAR_PCHID = 0x40;
constexpr uint16_t OBJBAR_CSS_PREFIX = 0x100;
constexpr uint16_t OBJBAR_SPAN_CONNECTION = 0x200;
// The switches as they stand between calls: qualified names, attributes,
// description and connection.
constexpr uint16_t OBJBAR_DEFAULTS = OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES | OBJBAR_DESCRIPTION | OBJBAR_CONNECTION;

// Each writes a terminated text into the buffer, cut to its size (a scratch
// string, RINGSTRING_SIZE, holds every text), and returns its length.
// The full text with the switches as they stand.
int32_t fullObjectBarText(const void* object, LPSTR buffer, size_t size);
// The full text with the switches set from the flags for this call; all of
// them are back at their defaults when it returns.
int32_t objectBarText(const void* object, LPSTR buffer, size_t size, uint16_t flags);
// The full text with the serial number, or the span connection, on.
int32_t serialObjectBarText(const void* object, LPSTR buffer, size_t size);
int32_t spanConnectionObjectBarText(const void* object, LPSTR buffer, size_t size);
// The objects this object connects to, by their qualified names; empty when
// none (an object kind without connections is an internal failure; a host
// port is connected through its director socket).
int32_t connectionText(const void* object, LPSTR buffer, size_t size);
// " <word> <connection text>" at the position, or " Not connected" when the
// connection text is empty; returns the length written there.
int32_t appendConnText(const void* object, const char* word, LPSTR position, size_t size);
// "SN:<serial>" of a connector, controller, unit, crossbar switch, cabinet,
// director (its host switch's), string (its first unit's), host processor or
// machine (its first current processor's); empty for any other object or
// an empty serial number.
int32_t serialNumberOnly(const void* object, LPSTR buffer, size_t size);
