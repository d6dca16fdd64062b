#include "launcher/xembedicon.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace ombrix {

namespace {

constexpr QSize kIconSize(22, 22);  // until the tray sizes it

bool OnX11() { return QGuiApplication::platformName() == u"xcb"; }

}  // namespace

XEmbedTrays::XEmbedTrays(QObject* parent) : QObject(parent) {
  if (!OnX11()) return;
  // The signal is declared by the X11 plugin's own interface, so it is
  // connected by name.
  connect(QGuiApplication::platformNativeInterface(), SIGNAL(systemTrayWindowChanged(QScreen*)), this,
          SIGNAL(changed()));
  // Asking once makes the plugin watch the tray from now on.
  present();
}

bool XEmbedTrays::present() const {
  return OnX11() && QGuiApplication::platformNativeInterface()->nativeResourceForScreen(
                        "traywindow", QGuiApplication::primaryScreen()) != nullptr;
}

XEmbedTrayIcon::XEmbedTrayIcon(const QIcon& icon, const QString& toolTip)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint), icon_(icon) {
  setObjectName("QSystemTrayIconSys");
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_TranslucentBackground);
  setToolTip(toolTip);
  resize(kIconSize);
  setMinimumSize(kIconSize);
  // Creating the window docks it.
  winId();
  windowHandle()->installEventFilter(this);
}

void XEmbedTrayIcon::setIcon(const QIcon& icon) {
  icon_ = icon;
  update();
}

QRect XEmbedTrayIcon::placement() const {
  if (!windowHandle() || !windowHandle()->isExposed()) return {};
  return {mapToGlobal(QPoint(0, 0)), size()};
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
  if (!rect().contains(event->position().toPoint())) return;
  if (event->button() == Qt::LeftButton) emit leftClicked();
  if (event->button() == Qt::RightButton) emit menuRequested(event->globalPosition().toPoint());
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
