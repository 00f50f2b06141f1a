// The compare's pointer list: the list writer collects its mismatch records
// in one, and the engine hands them out through it. The list owns its nodes,
// not its elements; its validity word tells a detached iterator whether the
// list still stands.
#pragma once

#include <cstdint>

constexpr uint32_t KCOMP_LIST_VALID = 0xACACACAC;

class KComp_List {
public:
    struct Node {
        Node* next;
        void* element;
    };

    KComp_List() = default;
    ~KComp_List() { destroy(); }
    KComp_List(const KComp_List&) = delete;
    KComp_List& operator=(const KComp_List&) = delete;

    void append(void* element);
    // In front of the first node holding `before`; appended when `before`
    // is none or not in the list.
    void insertBefore(void* element, void* before);
    void rewind() { cursor_ = first_; }
    // The element under the cursor, which moves on; none at the end.
    void* next();
    // Rewinds, then moves the cursor on n times; gives n.
    uint32_t skip(uint32_t n);
    uint32_t count() const { return count_; }
    // Frees every node and clears the validity word.
    void destroy();
    bool isValid() const { return valid_ == KCOMP_LIST_VALID; }
    Node* first() const { return first_; }

private:
    Node* first_ = nullptr;
    Node* last_ = nullptr;
    Node* cursor_ = nullptr;
    uint32_t count_ = 0;
    uint32_t valid_ = KCOMP_LIST_VALID;
};

// A detached iterator: the list and the node it stands on.
struct KComp_ListIter {
    KComp_List* list;
    KComp_List::Node* node;
};

void KComp_ListRewind(KComp_List* list);
void* KComp_ListNext(KComp_List* list);
int32_t KComp_ListIsEmpty(KComp_List* list);
// Standing on `start`, or on the first element when none is given; none
// when `start` is not in the list.
KComp_ListIter* KComp_ListIterNew(KComp_List* list, void* start);
// None once the list is gone or at its end.
void* KComp_ListIterNext(KComp_ListIter* iter);
void KComp_ListIterDelete(KComp_ListIter* iter);
