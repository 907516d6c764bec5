# The popup menus a Wayland client has open, from its WAYLAND_DEBUG=client log: one
# "WIDTHxHEIGHT+X+Y" line per popup that has been placed by the compositor and drawn since, and not
# yet destroyed. Places are in output pixels: a popup's place is relative to its parent's, and a
# top-level menu's parent is the window, whose client area starts at `origin` ("x,y").
#
# The lines read look like
#   [3490975.281]  -> xdg_wm_base@19.get_xdg_surface(new id xdg_surface@37, wl_surface@35)
#   [3490975.297]  -> xdg_surface@37.get_popup(new id xdg_popup@39, xdg_surface@22, xdg_positioner@38)
#   [3490976.783] xdg_popup@39.configure(46, 18, 165, 110)
#   [3491498.559]  -> wl_surface@35.commit()
#   [3492344.168]  -> xdg_popup@39.destroy()
# Object ids are reused once destroyed, so each request starts its object afresh.

{
  line = $0
  sub(/^\[ *[0-9.]+\] +(-> )?/, "", line)
  gsub(/[@(),.]/, " ", line)
  n = split(line, f, / +/)
}

f[1] == "xdg_wm_base" && f[3] == "get_xdg_surface" {
  wlSurfaceOf[f[7]] = f[9]
  delete parentSurface[f[7]]
}

f[1] == "xdg_surface" && f[3] == "get_popup" {
  popup = f[7]
  ownSurface[popup] = f[2]
  parentSurface[f[2]] = f[9]
  popupOfSurface[f[2]] = popup
  open[popup] = 1
  placed[popup] = 0
  drawn[popup] = 0
}

f[1] == "xdg_popup" && f[3] == "configure" {
  popup = f[2]
  x[ownSurface[popup]] = f[4]
  y[ownSurface[popup]] = f[5]
  width[popup] = f[6]
  height[popup] = f[7]
  placed[popup] = 1
}

f[1] == "wl_surface" && f[3] == "commit" {
  for (popup in open) {
    if (open[popup] && placed[popup] && wlSurfaceOf[ownSurface[popup]] == f[2]) drawn[popup] = 1
  }
}

(f[1] == "xdg_popup" && f[3] == "destroy") || (f[1] == "xdg_popup" && f[3] == "popup_done") {
  open[f[2]] = 0
}

# The place of an xdg surface on the output: its own offset plus its parent's, down to the window.
function placeX(surface) { return surface in parentSurface ? x[surface] + placeX(parentSurface[surface]) : originX }
function placeY(surface) { return surface in parentSurface ? y[surface] + placeY(parentSurface[surface]) : originY }

END {
  split(origin, o, ",")
  originX = o[1]
  originY = o[2]
  for (popup in open) {
    if (!open[popup] || !drawn[popup]) continue
    surface = ownSurface[popup]
    printf "%dx%d+%d+%d\n", width[popup], height[popup], placeX(surface), placeY(surface)
  }
}
