/*
 * Keeps untyped element pointers in a singly linked list, in the order of appending and inserting.
 * The list owns its nodes but not the elements, so destroy frees the nodes alone and elements are
 * matched by address. One cursor is built into the list and shared by all who use next; a separate
 * iterator allows walks that do not disturb each other.
 */
#include "main/compare/list.h"

void KComp_List::append(void* element)
{
    Node* node = new Node{nullptr, element};
    if (last_ != nullptr)
        last_->next = node;
    else
        first_ = node;
    last_ = node;
    ++count_;
}

void KComp_List::insertBefore(void* element, void* before)
{
    // Points at the link to be changed rather than at a node, so inserting ahead of the first node
    // needs no special case.
    Node** link = &first_;
    while (before != nullptr && *link != nullptr && (*link)->element != before)
        link = &(*link)->next;
    // Append also moves last_; an insertion ahead of an existing node never has to.
    if (before == nullptr || *link == nullptr) {
        append(element);
        return;
    }
    *link = new Node{*link, element};
    ++count_;
}

void* KComp_List::next()
{
    if (cursor_ == nullptr)
        return nullptr;
    void* element = cursor_->element;
    cursor_ = cursor_->next;
    return element;
}

uint32_t KComp_List::skip(uint32_t n)
{
    rewind();
    for (uint32_t i = 0; i < n; ++i)
        next();
    return n;
}

void KComp_List::destroy()
{
    for (Node* node = first_; node != nullptr;) {
        Node* next = node->next;
        delete node;
        node = next;
    }
    first_ = last_ = cursor_ = nullptr;
    count_ = 0;
    valid_ = 0;
}

void KComp_ListRewind(KComp_List* list)
{
    list->rewind();
}

void* KComp_ListNext(KComp_List* list)
{
    return list->next();
}

int32_t KComp_ListIsEmpty(KComp_List* list)
{
    return list->count() == 0 ? 1 : 0;
}

KComp_ListIter* KComp_ListIterNew(KComp_List* list, void* start)
{
    KComp_List::Node* node = list->first();
    while (start != nullptr && node != nullptr && node->element != start)
        node = node->next;
    // An unknown start gives null, whereas an empty list with no start gives an iterator that
    // yields null at once.
    if (start != nullptr && node == nullptr)
        return nullptr;
    return new KComp_ListIter{list, node};
}

void* KComp_ListIterNext(KComp_ListIter* iter)
{
    // The validity test comes first, because destroy frees the node an open iterator points at.
    if (!iter->list->isValid() || iter->node == nullptr)
        return nullptr;
    void* element = iter->node->element;
    iter->node = iter->node->next;
    return element;
}

void KComp_ListIterDelete(KComp_ListIter* iter)
{
    delete iter;
}
