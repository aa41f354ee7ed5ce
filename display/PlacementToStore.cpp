/*
 * Chooses between the stored placement and the one read back, as a whole or, without positions,
 * for the size alone.
 */
#include "display/PlacementToStore.h"

namespace quillmark {

PlacementToStore::Rect PlacementToStore::Of(const Rect& stored, const Rect& given, const Rect& now,
                                            bool tellsPositions) {
    if (tellsPositions) {
        return now == given ? stored : now;
    }
    // One changed side stores both as read: given 500x560, now 400x560, keeps 400x560.
    const bool resized = now.width != given.width || now.height != given.height;
    return {stored.x, stored.y, resized ? now.width : stored.width,
            resized ? now.height : stored.height};
}

}  // namespace quillmark
