// Definition of the plain process-wide values of the base library.
#pragma once

// Defines a value with its getter and plain setter.
#define OGLOBALS_DEFINE(type, variable, initial, getter, setter)                                                       \
    namespace {                                                                                                        \
    type variable = initial;                                                                                           \
    }                                                                                                                  \
    type getter()                                                                                                      \
    {                                                                                                                  \
        return variable;                                                                                               \
    }                                                                                                                  \
    type setter(type value)                                                                                            \
    {                                                                                                                  \
        variable = value;                                                                                              \
        return value;                                                                                                  \
    }
// The int32_t form of OGLOBALS_DEFINE, for counts and versions as well as flags: the setter does
// not reduce the value, so storing 5 makes the getter return 5, not 1. The variable lands in an
// unnamed namespace and can be named only within the source file using the macro, while the getter
// and setter are ordinary functions callable from elsewhere. Use it at file scope and in just one
// source file for each pair of accessors, or the linker finds them defined twice.
#define OGLOBALS_DEFINE_FLAG(variable, initial, getter, setter)                                                        \
    OGLOBALS_DEFINE(int32_t, variable, initial, getter, setter)
