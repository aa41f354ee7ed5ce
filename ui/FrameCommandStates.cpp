/*
 * Narrows the commands step by step: no running session, then a selected list, then a selected
 * row.
 */
#include "ui/FrameCommandStates.h"

namespace quillmark {

FrameCommandStates FrameCommandStates::Compute(bool running, int list, int row, int count) {
    FrameCommandStates states;
    const bool listReady = !running && list != -1;
    const bool activityReady = listReady && row != -1;
    states.addList = !running;
    states.listCommands = listReady;
    states.activityCommands = activityReady;
    // Row 2 of 3 cannot move down, since 2 < 2 fails; a count of 0 closes both moves.
    states.moveUp = activityReady && count > 0 && row > 0;
    states.moveDown = activityReady && count > 0 && row < count - 1;
    states.sessionTools = !running;
    states.displayWindow = running;
    return states;
}

}  // namespace quillmark
