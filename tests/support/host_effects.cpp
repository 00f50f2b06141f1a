/*
 * Plays the host's part in updates: takes a chain of changed records and carries them into the
 * object model. apply walks the chain, finds or makes the object of a block, copies the record's
 * fields after undo_save, refreshes the locally cached record and adds the object to the results.
 * Switch and port records are also written back to the FakeHost store, from which makeSwitch later
 * draws a new switch's ports. moveConnections works on model links alone. A wrapper class forwards
 * to another effect and swaps the first result.
 */
#include "support/host_effects.h"

#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <plat/text.h>

#include "hi/hhobj.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hswitch.h"
#include "hi/lhobj.h"
#include "hi/llcache.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace kwbtest {

namespace {

// The fields of the local port record that the host's switch model uses.
constexpr int kPortInstalled = 3;
constexpr int kPortOccupied = 4;
// Of the local switch record: CU present, CU number, device present,
// device key, switch address present, switch address.
constexpr int kSwitchAddrPresent = 4;
constexpr int kSwitchAddr = 5;

// Records hold signed fields where the objects hold unsigned ones. The casts keep the bits, so
// 0xFFFFFFFF is stored as -1 and toUnsigned gives 0xFFFFFFFF back.
int32_t toInt(uint32_t value)
{
    return static_cast<int32_t>(value);
}

uint32_t toUnsigned(int32_t value)
{
    return static_cast<uint32_t>(value);
}

template <size_t N, size_t M> void copyText(char (&to)[N], const char (&from)[M])
{
    // The smaller array sets the limit, which counts the terminator: from 9 characters into 33, at
    // most 8 and the null are copied, so neither array is overrun.
    lstrcpyn(to, from, static_cast<int>(N < M ? N : M));
}

// Returns a copy of the pointers, so a caller can unlink objects while going through it; a null
// array gives an empty list.
template <class T> std::vector<T*> members(const tagVLA* array)
{
    std::vector<T*> out;
    for (int32_t k = 0; array != nullptr && k < vla_size(array); ++k)
        out.push_back(reinterpret_cast<T*>(vla_get(array, k)));
    return out;
}

class HostEffects final : public FakeHost::ModelEffects {
public:
    explicit HostEffects(FakeHost& host) : host_(host) {}

    HHObj* newSwitch(uint32_t switchNum) override
    {
        HHObj* copy = HHObj_create(TYPE_HSWITCH, sizeof(LHSWI));
        // Only the number is filled in here; apply makes the model object when the block carries
        // none.
        static_cast<LHSWI*>(copy->lpLHObj)->ulSwitchNum = toInt(switchNum);
        return copy;
    }

    void apply(HHObj* copy, OCL* results) override
    {
        // wType decides how lpLHObj is read. Only switches and configurations may come without an
        // object; a new configuration needs its switch in the model already, so a new switch's
        // block has to precede it in the chain.
        for (HHObj* block = copy; block != nullptr; block = block->lpChain) {
            tagHOBJ* object = block->lpHObj;
            if (block->wType == TYPE_HSWITCH) {
                const auto* record = static_cast<const LHSWI*>(block->lpLHObj);
                if (object == nullptr)
                    object = makeSwitch(*record);
                // Runs for new and existing switches alike, since makeSwitch sets no more than the
                // number and the ports.
                applySwitch(reinterpret_cast<tagHSWITCH*>(object), *record);
            } else if (block->wType == TYPE_HSWITCHCONFIG) {
                object = applyConfig(reinterpret_cast<tagHSWITCHCONFIG*>(object),
                                     *static_cast<const LHSCI*>(block->lpLHObj));
                if (object == nullptr)
                    continue;
            } else if (block->wType == TYPE_HCHPID) {
                // ASSERT_NE returns from apply on failure, before the null object could be used.
                ASSERT_NE(object, nullptr);
                applyChpid(reinterpret_cast<tagHCHPID*>(object), *static_cast<const LHCPI*>(block->lpLHObj));
            } else {
                ASSERT_NE(object, nullptr);
                applyPort(reinterpret_cast<tagHPORT*>(object), *static_cast<const LHPOI*>(block->lpLHObj));
            }
            // The update is complete, so this one bit goes; the other status bits stay.
            object->wStatus &= static_cast<uint16_t>(~HOBJS_ACCESSED_FOR_UPDATE);
            // Only a record that is already cached is refreshed; no cache entry is made here.
            if (ROItem* cached = lh_findCachedLHObj(object, lh_cacheOfHObjType(block->wType)))
                std::memcpy(cached->lpLHObj, block->lpLHObj, block->ulLHSize);
            *results = ocl_add(*results, reinterpret_cast<intptr_t>(object));
        }
        // The chain is used up here, so the caller must not touch it again; the results point to
        // model objects, not into the chain.
        HHObj_destroy(copy);
    }

    void moveConnections(OCL ports, bool names) override
    {
        struct Moved {
            tagHPORT* target;
            std::vector<void*> objects;
            char name[sizeof tagHPORT::szName];
        };
        std::vector<Moved> moves;
        // The list alternates source and target; an odd last entry is ignored. Everything is
        // unlinked before anything is linked, which lets ports swap: for A to B and B to A,
        // linking at once would put A's CHPID on B, where the second pair would pick it up and
        // take it back to A.
        for (int32_t k = 0; k + 1 < ocl_size(ports); k += 2) {
            auto* source = reinterpret_cast<tagHPORT*>(ocl_at(ports, k));
            Moved move{reinterpret_cast<tagHPORT*>(ocl_at(ports, k + 1)), {}, {}};
            for (tagHCHPID* chpid : members<tagHCHPID>(source->vlaHChpids))
                move.objects.push_back(chpid);
            for (tagHCU* cu : members<tagHCU>(source->vlaHCus))
                move.objects.push_back(cu);
            if (source->lpHPortPartner != nullptr)
                move.objects.push_back(source->lpHPortPartner);
            // Taken now because the source may be the target of another pair and get a new name in
            // the second pass.
            copyText(move.name, source->szName);
            for (void* object : move.objects)
                EXPECT_EQ(HObjs_unlink(source, object), 0);
            moves.push_back(move);
        }
        for (const Moved& move : moves) {
            for (void* object : move.objects)
                EXPECT_EQ(HObjs_link(move.target, object), 0);
            if (names) {
                undo_save(&move.target->hdr);
                copyText(move.target->szName, move.name);
            }
        }
    }

private:
    // A new configuration (a record is always the UPKO's) joins its switch,
    // which must be in the model: null when it is not.
    // What a CHPID's update carries besides its type and mode.
    static void applyChpid(tagHCHPID* chpid, const LHCPI& r)
    {
        undo_save(&chpid->hdr);
        // The number comes from ulNewChpid, so an update can renumber the CHPID.
        chpid->ulChpid = toUnsigned(r.ulNewChpid);
        copyText(chpid->szLocation, r.szDescription);
        chpid->eDynamicSwIdPresent = toUnsigned(r.eDynamicSwIdPresent);
        chpid->ulDynamicSwId = toUnsigned(r.ulDynamicSwId);
        chpid->ulMFS = toUnsigned(r.ulMFS);
        chpid->ePCHIDPresent = toUnsigned(r.ePCHIDPresent);
        chpid->ulPCHID = toUnsigned(r.ulPCHID);
    }
    static tagHOBJ* applyConfig(tagHSWITCHCONFIG* config, const LHSCI& r)
    {
        const auto defaultState = toUnsigned(r.ulDefaultState);
        if (config == nullptr) {
            tagHSWITCH* sw = hiHSwitch_find(toUnsigned(r.ulSwitchNum));
            // EXPECT_NE, as ASSERT_NE can't be used in a function that returns a value; the null
            // return makes apply skip the block.
            EXPECT_NE(sw, nullptr) << "a new configuration of a switch the model lacks";
            if (sw == nullptr)
                return nullptr;
            return reinterpret_cast<tagHOBJ*>(
                FakeHost::joinNewConfig(sw, r.szId, r.szDescription, HSWITCHCONFIG_IN_UPKO, defaultState));
        }
        undo_save(&config->hdr);
        copyText(config->szDescription, r.szDescription);
        // An existing configuration keeps its id and its switch; only the description and the
        // default state change.
        config->portConfigSet.ulDefaultState = defaultState;
        return reinterpret_cast<tagHOBJ*>(config);
    }

    // A new switch with the ports the host lists for it.
    tagHOBJ* makeSwitch(const LHSWI& record)
    {
        auto* sw = reinterpret_cast<tagHSWITCH*>(HObj_saveNew(TYPE_HSWITCH));
        sw->ulSwitchNum = toUnsigned(record.ulSwitchNum);
        for (const LHPOI& stored : host_.ports) {
            if (stored.ulSwitchNum != record.ulSwitchNum)
                continue;
            auto* port = reinterpret_cast<tagHPORT*>(HObj_saveNew(TYPE_HPORT));
            EXPECT_EQ(HObjs_link(sw, port), 0);
            // applyPort goes through the same vector but assigns in place and never resizes it, so
            // this loop and its reference stay valid.
            applyPort(port, stored);
        }
        // Stored before applySwitch runs, which looks for the record by number and adds none
        // itself.
        host_.switches.push_back(record);
        return reinterpret_cast<tagHOBJ*>(sw);
    }

    void applySwitch(tagHSWITCH* sw, const LHSWI& r)
    {
        undo_save(&sw->hdr);
        sw->ulSwitchNum = toUnsigned(r.ulSwitchNum);
        copyText(sw->ulSwitchUnit, r.szUnit);
        copyText(sw->ulSwitchModel, r.szModel);
        copyText(sw->ulSwitchLocation, r.szDescription);
        copyText(sw->ulSwitchSerial, r.szSerial);
        sw->eSwitchAddrPresent = toUnsigned(r.alField64[kSwitchAddrPresent]);
        sw->ulSwitchAddr = toUnsigned(r.alField64[kSwitchAddr]);
        for (LHSWI& stored : host_.switches)
            if (stored.ulSwitchNum == r.ulSwitchNum)
                stored = r;
    }

    void applyPort(tagHPORT* port, const LHPOI& r)
    {
        undo_save(&port->hdr);
        port->ulPortNum = toUnsigned(r.ulPortNum);
        port->eInstalled = toUnsigned(r.alField8[kPortInstalled]);
        port->eOccupied = toUnsigned(r.alField8[kPortOccupied]);
        copyText(port->szName, r.szName);
        // Port numbers repeat from switch to switch, so both numbers must match.
        for (LHPOI& stored : host_.ports)
            if (stored.ulSwitchNum == r.ulSwitchNum && stored.ulPortNum == r.ulPortNum)
                stored = r;
    }

    // A plain reference: the host owns this object through its effects pointer, so owning the host
    // in return would make a cycle.
    FakeHost& host_;
};

class AnotherObject final : public FakeHost::ModelEffects {
public:
    AnotherObject(std::shared_ptr<ModelEffects> real, void* other) : real_(std::move(real)), other_(other) {}
    HHObj* newSwitch(uint32_t switchNum) override { return real_->newSwitch(switchNum); }
    void apply(HHObj* copy, OCL* results) override
    {
        real_->apply(copy, results);
        // The model has been updated as usual by now; only the first entry of the reply list is
        // replaced, so the list must not be empty.
        ocl_put(*results, 0, reinterpret_cast<intptr_t>(other_));
    }
    void moveConnections(OCL ports, bool names) override { real_->moveConnections(ports, names); }

private:
    std::shared_ptr<ModelEffects> real_;
    void* other_;
};

} // namespace

void applyUpdatesInModel(FakeHost& fake)
{
    fake.effects = std::make_shared<HostEffects>(fake);
}

std::shared_ptr<FakeHost::ModelEffects> handingBack(std::shared_ptr<FakeHost::ModelEffects> real, void* other)
{
    return std::make_shared<AnotherObject>(std::move(real), other);
}

} // namespace kwbtest
