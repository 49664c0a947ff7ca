#pragma once

class QEvent;

namespace refbooks {

// The event is the focus arriving at a control from another control of
// the window, not the window coming back to the front or a pop-up closing:
// the moment a form's "on enter" handler runs.
bool isControlEntry(const QEvent* event);

}  // namespace refbooks
