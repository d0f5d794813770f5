/*
 * Searches this table and then each base table in turn and returns the first entry that matches. A
 * derived class's entry therefore shadows a base's entry for the same kind and command. Returns
 * null when no table has one.
 */
#include "platform/core/msgmap.h"

const MessageMapEntry* CMessageMap::Find(MessageKind kind, UINT id) const
{
    for (const CMessageMap* map = this; map; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.Matches(kind, id))
                return &entry;
        }
    }
    return nullptr;
}
