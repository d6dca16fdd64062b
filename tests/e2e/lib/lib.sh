# The helpers of the end-to-end scripts run by sessions/xsession.sh and
# sessions/swaysession.sh: the one file a script sources. Each topic has a
# file of its own beside this one:
#   wait.sh           failing; `within`, the polling that every wait goes through
#   process.sh        the program's process: start, idle (settle), end
#   windows.sh        the table of the program's windows and the launcher's
#                     menu; opening a window as a user does (open_tool)
#   x.sh              X windows: geometry, titles, the program's windows,
#                     clicks and typing, the error report
#   pixels.sh         pictures: digests, a picture that holds still, what changed
#   tray.sh           the tray icon, the launcher's menu, balloons; the
#                     StatusNotifier panels' icons and menus
#   dbus.sh           the session bus: StatusNotifier items, the calls hosts
#                     make on them, exported menus
#   notifications.sh  the bus recording, and what is wrong with the balloons
#   sound.sh          WAV files, a process's mapped files, the server's bells
#   sway.sh           what only the sway session offers: its pointer, its
#                     bar, its tree of windows
for topic in wait process windows x pixels tray dbus notifications sound sway; do
  source "$(dirname "${BASH_SOURCE[0]}")/$topic.sh"
done
unset topic
