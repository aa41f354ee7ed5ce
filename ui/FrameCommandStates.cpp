/*
 * Reduces the session's state and the selection to six flags, then answers each command from those
 * flags alone, so the states must be computed anew after either changes.
 */
#include "ui/FrameCommandStates.h"

namespace quillmark {

FrameCommandStates FrameCommandStates::Compute(bool running, bool launching, int list, int row,
                                               int count) {
    FrameCommandStates states;
    states.running = running;
    states.launching = launching;
    states.listChosen = list != -1;
    // A row counts only within a chosen list: row 3 of 3 leaves this false, and both flags below
    // with it.
    states.rowChosen = states.listChosen && row >= 0 && row < count;
    states.firstRow = states.rowChosen && row == 0;
    // With a count of 1, row 0 is both first and last, so neither move is open.
    states.lastRow = states.rowChosen && row == count - 1;
    return states;
}

bool FrameCommandStates::IsOpen(Command command) const {
    // While a session runs or is being launched the lists are not edited:
    // the session runs activities of them.
    const bool idle = !running && !launching;
    const bool listReady = idle && listChosen;
    const bool rowReady = listReady && rowChosen;
    switch (command) {
        case Command::AddList:
        case Command::ImportList:
        case Command::QuickTimer:
        case Command::Backup:
        case Command::SessionResults:
            return idle;
        case Command::EditList:
        case Command::RemoveList:
        case Command::DuplicateList:
        case Command::ExportList:
        case Command::AddTimer:
        case Command::AddReminder:
            return listReady;
        case Command::EditActivity:
        case Command::DuplicateActivity:
        case Command::RemoveActivity:
        case Command::ConvertActivity:
            return rowReady;
        case Command::MoveUp:
            return rowReady && !firstRow;
        case Command::MoveDown:
            return rowReady && !lastRow;
        case Command::DisplayWindow:
            return running;
    }
    // The switch names every enumerator; a new one without a case would land here and stay open
    // even during a session.
    return true;
}

}  // namespace quillmark
