#pragma once

namespace quillmark {

class SessionManager;

// Which session commands a session offers in its present state: the one
// rule behind the display's buttons, keys and menu, the tray's menu and the
// remote interface, so none of them offers a command another refuses.
struct SessionCommandStates {
    bool pause = false;          // a running timer
    bool unpause = false;        // a paused timer
    bool previous = false;       // anything but the first activity
    bool restart = false;        // a timer, or a reminder already completed
    bool markCompleted = false;  // a reminder not yet completed
    bool next = false;           // on the last activity it finishes the session
    bool addMinute = false;      // a timer, paused or not, in overtime or not
    bool stop = false;
    bool showDisplay = false;
    // Whether next finishes the session rather than moving on.
    bool nextFinishes = false;

    // `running` is SessionManager::IsRunning; `index` the current activity's, from 0, of
    // `count`; `timer` whether it is a timer.
    static SessionCommandStates Of(bool running, int index, int count, bool paused,
                                   bool canMarkCompleted, bool timer);
    static SessionCommandStates From(const SessionManager& session);
};

}  // namespace quillmark
