# The X11 client libraries of the desktop interface.
pkg_check_modules(TL_X11 REQUIRED IMPORTED_TARGET xcb xcb-ewmh xcb-icccm x11 xtst)
target_link_libraries(tl_platform PUBLIC PkgConfig::TL_X11)
