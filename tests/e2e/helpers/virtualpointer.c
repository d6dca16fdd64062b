/* Gives a headless wlroots compositor (sway) a pointer: creates one virtual
 * pointer device on the default seat, says "ready" on standard output once
 * the compositor has it, and keeps it until killed or until the compositor
 * goes away. A seat without a pointer device offers its clients no
 * wl_pointer at all, so before this runs nothing (swaybar, XWayland) can see
 * a cursor move or a click; with it, sway's own `seat seat0 cursor set|press|
 * release` commands reach them. The device itself sends nothing.
 *
 *   virtualpointer          (WAYLAND_DISPLAY and XDG_RUNTIME_DIR set)
 *
 * Exit code: 0 when the compositor closed the connection, 1 when there is no
 * compositor or it lacks the virtual pointer protocol. */
#include <stdio.h>
#include <string.h>

#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

static struct zwlr_virtual_pointer_manager_v1* manager;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
    manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "virtualpointer: no Wayland compositor to connect to\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (!manager) {
    fprintf(stderr, "virtualpointer: the compositor has no %s\n", zwlr_virtual_pointer_manager_v1_interface.name);
    return 1;
  }
  /* No seat given: the compositor puts the device on its default seat. */
  zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, NULL);
  /* Once the compositor has answered a request sent after the creation, it
   * has made the device. */
  if (wl_display_roundtrip(display) < 0) {
    fprintf(stderr, "virtualpointer: the compositor closed the connection\n");
    return 1;
  }
  printf("ready\n");
  fflush(stdout);
  /* The compositor sends nothing more; this returns when it goes away. */
  while (wl_display_dispatch(display) >= 0) {
  }
  wl_display_disconnect(display);
  return 0;
}
