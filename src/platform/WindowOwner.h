#pragma once
// The owner (transient parent) of a shown top-level window as the window manager knows it. The
// toolkit tells the window manager a window's owner only as the window shows; a window manager
// forgets the owner of a window whose owner was hidden, and keeps it so even once the owner shows
// again. Saying it again on the shown window makes the window manager read it anew.
class QWindow;

namespace WindowOwner {

// Writes the window's transient parent (WM_TRANSIENT_FOR) on the shown window again. False
// without X11, for a window without a transient parent, or when the window or its owner has no
// native window yet.
bool announce(const QWindow& w);

}  // namespace WindowOwner
