// Builds controller types for tests.
#pragma once

#include <cstdio>

#include "objs/records_phys.h"

namespace kwbtest {

// Fills a type's tables in definition order, as the description loader
// does: every entry is allowed with default 1, and its children start at
// the next free index of their table.
class SubsysTypeBuilder {
public:
    // The builder keeps a plain pointer and adds on to lCtrlCount as it finds it, while its own
    // indexes start at 0, so it needs a type with empty tables.
    explicit SubsysTypeBuilder(tagSUBSYSTYPE* type) : type_(type) {}

    SubsysTypeBuilder& controller(const char* label)
    {
        ctrl_ = &group(type_->aCtrls[type_->lCtrlCount++], label, segs_);
        return *this;
    }
    SubsysTypeBuilder& segment(const char* label)
    {
        // Needs a controller() call first, because ctrl_ is null until then; ca() and da() need a
        // segment in the same way.
        seg_ = &type_->aSegs[segs_++];
        setLabel(seg_->szLabel, label);
        seg_->lAllowed = 1;
        seg_->lFirstCA = cas_;
        seg_->lDefaultCAs = 1;
        seg_->lFirstDA = das_;
        seg_->lDefaultDAs = 1;
        ++ctrl_->lCount;
        return *this;
    }
    SubsysTypeBuilder& ca(const char* label)
    {
        ca_ = &group(type_->aCAs[cas_++], label, cuInts_);
        ++seg_->lCACount;
        return *this;
    }
    SubsysTypeBuilder& cuInt(const char* label, int32_t said = -1)
    {
        // The SAID goes in under the same index as its interface, so it must be stored before the
        // next line advances cuInts_.
        type_->alSAIDs[cuInts_] = said;
        entry(type_->aCuInts[cuInts_++], label);
        ++ca_->lCount;
        return *this;
    }
    SubsysTypeBuilder& da(const char* label)
    {
        da_ = &group(type_->aDAs[das_++], label, devInts_);
        ++seg_->lDACount;
        return *this;
    }
    SubsysTypeBuilder& devInt(const char* label)
    {
        entry(type_->aDevInts[devInts_++], label);
        ++da_->lCount;
        return *this;
    }

private:
    // Keeps at most seven characters, since the eighth byte holds the terminator.
    static void setLabel(char (&to)[8], const char* label) { std::snprintf(to, sizeof to, "%s", label); }
    static TYPEGROUP& group(TYPEGROUP& e, const char* label, int32_t first)
    {
        setLabel(e.szLabel, label);
        e.lAllowed = 1;
        e.lFirst = first;
        e.lDefault = 1;
        return e;
    }
    static void entry(TYPELABEL& e, const char* label)
    {
        setLabel(e.szLabel, label);
        e.lAllowed = 1;
    }

    tagSUBSYSTYPE* type_;
    TYPEGROUP* ctrl_ = nullptr;
    TYPESEG* seg_ = nullptr;
    TYPEGROUP* ca_ = nullptr;
    TYPEGROUP* da_ = nullptr;
    // Totals over the whole type, never reset per parent: after a segment with two CAs, the next
    // one gets lFirstCA 2. Children must therefore follow their own parent directly.
    int32_t segs_ = 0, cas_ = 0, cuInts_ = 0, das_ = 0, devInts_ = 0;
};

} // namespace kwbtest
