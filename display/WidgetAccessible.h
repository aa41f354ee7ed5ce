#pragma once

#include <string>
#include <vector>

#include "display/AccessibleItem.h"

class wxWindow;
typedef struct _AtkObject AtkObject;

namespace quillmark {

class AccessibleChildren;

// The accessible object of a window's toolkit widget: the role, name and
// description an assistive technology reads for it and, for a window that
// draws its parts itself, the children that `children` describes (rows,
// tools, picture buttons). Those children are made when asked for and read
// their names and states afresh each time, so nothing is done for them while
// no assistive technology asks.
//
// From the first of these made on, each window shown also gives the controls
// that follow a label, and have no accessible name, the label's text as their
// name, as a label that owns a mnemonic would.
//
// The window and `children` must outlive this object. Ending it leaves the
// widget's accessible as the toolkit's own again (without children).
class WidgetAccessible {
public:
    WidgetAccessible(wxWindow& window, AccessibleRole role, AccessibleChildren* children = nullptr);
    ~WidgetAccessible();
    WidgetAccessible(const WidgetAccessible&) = delete;
    WidgetAccessible& operator=(const WidgetAccessible&) = delete;

    // False when the widget's accessible was made before this object could
    // take it over; it then still gets its role, name and description.
    bool HasChildren() const { return attached_ && children_ != nullptr; }
    // Names a control that has no label before it (a read-only field).
    static void Name(wxWindow& control, const std::string& name);
    // Sets the name and description when they differ from the last ones set;
    // an assistive technology is told of each change.
    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    // Says `text` through the live child at `index` (AccessibleItem::live),
    // made now if no one asked for it yet: where the accessibility toolkit
    // has an announcement call, as an announcement of the child; else as the
    // child's new text, which a screen reader says as a polite live region's.
    // The same text again is said again.
    void Speak(int index, const std::string& text);
    // The toolkit's call that announces a text, where the accessibility
    // toolkit loaded has one (ATK 2.50 and later), else null.
    using AnnounceFunction = void (*)(AtkObject* object, const char* text);
    static AnnounceFunction Announcement();
    // Replaces the call found, for a test; null goes back to the one found.
    static void SetAnnouncementForTesting(AnnounceFunction announce);
    // Children came or went: those past the new count are let go.
    void ChildrenChanged();
    // Re-reads the selected and focused states of the children made so far,
    // announces each change, and announces the focused child as the active
    // one when it changed. Costs nothing per child not yet asked for.
    void ChildStatesChanged();

private:
    friend struct WidgetAccessibleGlue;

    // The child at `index` with a new reference, made on first request;
    // null past the last child.
    AtkObject* RefChild(int index);
    void Detach();

    AtkObject* accessible_ = nullptr;  // the widget's; a reference held
    bool attached_ = false;            // taken over, and the widget still there
    AccessibleChildren* children_;
    std::vector<AtkObject*> made_;  // children made so far, by index; a reference each
    AtkObject* activeChild_ = nullptr;  // not a reference: one of made_
    std::string name_;
    std::string description_;
};

}  // namespace quillmark
