#include "tray/xembedicon.h"

#include <cstdlib>
#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <xcb/xcb.h>
// Only for the display's default screen; its macros would shadow Qt's
// names.
#include <X11/Xlib.h>
#undef Expose

namespace ombrix {

namespace {

constexpr QSize kIconSize(22, 22);   // until the tray sizes it
constexpr quint32 kRequestDock = 0;  // SYSTEM_TRAY_REQUEST_DOCK

// The X server's connection that Qt's X11 plugin holds; null off X11.
xcb_connection_t* qtXConnection() {
  if (QGuiApplication::platformName() != u"xcb") return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, name.size(), name.constData()), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Adds `events` to those this program hears of `window`; false if the window
// is gone. The program's own choices for the window stay: Qt's X11 plugin
// selects on the root window as well.
bool watch(xcb_connection_t* connection, xcb_window_t window, quint32 events) {
  const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
  if (!attributes) return false;
  const quint32 mask = attributes->your_event_mask | events;
  return !std::unique_ptr<xcb_generic_error_t, decltype(&std::free)>(
      xcb_request_check(connection, xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &mask)),
      &std::free);
}

const xcb_generic_event_t* xcbEvent(const QByteArray& eventType, void* message) {
  return eventType == "xcb_generic_event_t" ? static_cast<const xcb_generic_event_t*>(message) : nullptr;
}

quint8 eventKind(const xcb_generic_event_t& event) { return event.response_type & ~0x80; }

}  // namespace

XEmbedTrays::XEmbedTrays(QObject* parent) : QObject(parent) {
  // Looked for once the event loop runs: the round trips to the X server,
  // and the icon's window that a tray found brings, then come after the
  // windows shown before the loop (the splash) rather than hold them up.
  QMetaObject::invokeMethod(this, &XEmbedTrays::start, Qt::QueuedConnection);
}

void XEmbedTrays::start() {
  xcb_connection_t* connection = qtXConnection();
  if (!connection) return;
  // The tray of the screen Qt opened windows on: the display's default one.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const int screen = x11->display() ? XDefaultScreen(x11->display()) : 0;
  xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen && roots.rem; ++i) xcb_screen_next(&roots);
  if (!roots.rem) return;
  root_ = roots.data->root;
  selection_ = atom(connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
  manager_ = atom(connection, "MANAGER");
  opcode_ = atom(connection, "_NET_SYSTEM_TRAY_OPCODE");
  // A tray that comes sends its MANAGER message to the root window's
  // structure listeners.
  watch(connection, root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
  QCoreApplication::instance()->installNativeEventFilter(this);
  findTray();
  if (tray_) emit changed();
}

void XEmbedTrays::findTray() {
  tray_ = 0;
  xcb_connection_t* connection = qtXConnection();
  const ReplyPtr<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection_), nullptr), &std::free);
  // A tray that went between the two questions has no window left to
  // watch; the next one announces itself.
  if (owner && owner->owner != XCB_WINDOW_NONE && watch(connection, owner->owner, XCB_EVENT_MASK_STRUCTURE_NOTIFY))
    tray_ = owner->owner;
}

void XEmbedTrays::dock(WId icon) const {
  xcb_connection_t* connection = qtXConnection();
  if (!connection || !tray_) return;
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = tray_;
  request.type = opcode_;
  request.data.data32[0] = XCB_CURRENT_TIME;
  request.data.data32[1] = kRequestDock;
  request.data.data32[2] = quint32(icon);
  xcb_send_event(connection, false, tray_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&request));
  xcb_flush(connection);
}

bool XEmbedTrays::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  const xcb_generic_event_t* event = xcbEvent(eventType, message);
  if (!event) return false;
  switch (eventKind(*event)) {
    case XCB_CLIENT_MESSAGE: {
      const auto* announced = reinterpret_cast<const xcb_client_message_event_t*>(event);
      if (announced->window != root_ || announced->type != manager_ || announced->data.data32[1] != selection_)
        return false;
      findTray();
      emit changed();
      break;
    }
    case XCB_DESTROY_NOTIFY:
      if (!tray_ || reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window != tray_) return false;
      findTray();
      emit changed();
      break;
    default: break;
  }
  return false;  // Qt's plugin sees every event as well
}

XEmbedTrayIcon::XEmbedTrayIcon(const QIcon& icon, const QString& toolTip)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint), icon_(icon) {
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_TranslucentBackground);
  setToolTip(toolTip);
  resize(kIconSize);
  setMinimumSize(kIconSize);
  // The window the tray takes in; Qt marks every window of its own as ready
  // to be embedded and mapped by the embedder.
  winId();
  windowHandle()->installEventFilter(this);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

void XEmbedTrayIcon::setIcon(const QIcon& icon) {
  icon_ = icon;
  update();
}

QRect XEmbedTrayIcon::placement() const {
  if (!windowHandle() || !windowHandle()->isExposed()) return {};
  // The tray moves the icon inside its own windows, which Qt does not hear
  // of: the server says where it is now.
  xcb_connection_t* connection = qtXConnection();
  const ReplyPtr<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, winId()), nullptr), &std::free);
  if (!tree) return {};
  const ReplyPtr<xcb_translate_coordinates_reply_t> at(
      xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, winId(), tree->root, 0, 0),
                                      nullptr),
      &std::free);
  if (!at) return {};
  return {QPoint(at->dst_x, at->dst_y) / devicePixelRatio(), size()};
}

bool XEmbedTrayIcon::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  const xcb_generic_event_t* event = xcbEvent(eventType, message);
  if (!event || eventKind(*event) != XCB_REPARENT_NOTIFY) return false;
  const auto* moved = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
  if (moved->window != winId()) return false;
  // Taken into the tray, the icon shows there; back on the root window its
  // tray has gone, and it shows nowhere. Qt's X11 plugin shows a window
  // only while it has not heard of the window's mapping, which the tray
  // does next: so it is shown now, before Qt reads on.
  const ReplyPtr<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(qtXConnection(), xcb_query_tree(qtXConnection(), moved->window), nullptr), &std::free);
  setVisible(tree && moved->parent != tree->root);
  return false;
}

bool XEmbedTrayIcon::eventFilter(QObject* watched, QEvent* event) {
  // The tray shows the icon by mapping it inside its own window.
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
    QMetaObject::invokeMethod(this, &XEmbedTrayIcon::placed, Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

void XEmbedTrayIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  icon_.paint(&painter, rect());
}

void XEmbedTrayIcon::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint()))
    emit menuRequested(event->globalPosition().toPoint());
}

void XEmbedTrayIcon::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!placement().isEmpty()) emit placed();
}

void XEmbedTrayIcon::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
  if (!placement().isEmpty()) emit placed();
}

}  // namespace ombrix
