#include "tray/trayicon.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "tray/balloon.h"
#include "tray/desktopnotifications.h"
#include "tray/menuplacement.h"
#include "tray/statusnotifieritem.h"
#include "tray/xembedicon.h"

namespace ombrix {

namespace {

std::optional<TrayIcon::Place> trayOverride;

// How long a menu waits for the news that a hidden window lost the focus:
// Qt's X11 plugin passes it on a tenth of a second after the server's.
constexpr int kFocusWaitMs = 500;

bool focusHeldByHiddenWindow() {
  const QWindow* focused = QGuiApplication::focusWindow();
  return focused && !focused->isVisible();
}

QIcon balloonPicture(TrayIcon::BalloonIcon flags) {
  QStyle* style = QApplication::style();
  switch (flags) {
    case TrayIcon::BalloonIcon::Information: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case TrayIcon::BalloonIcon::Warning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case TrayIcon::BalloonIcon::Critical: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case TrayIcon::BalloonIcon::None: break;
  }
  return {};
}

}  // namespace

TrayIcon::TrayIcon(QObject* parent, QDBusConnection bus)
    : QObject(parent),
      item_(new StatusNotifierItem(this, bus)),
      xembedTrays_(new XEmbedTrays(this)),
      notifications_(new DesktopNotifications(this, bus)),
      focusWait_(new QTimer(this)) {
  focusWait_->setObjectName("focusWait");
  focusWait_->setSingleShot(true);
  focusWait_->setInterval(kFocusWaitMs);
  connect(focusWait_, &QTimer::timeout, this, &TrayIcon::openMenu);
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
    if (focusWait_->isActive() && !focusHeldByHiddenWindow()) openMenu();
  });

  connect(item_, &StatusNotifierItem::hostAvailableChanged, this, [this] {
    hostPoint_.reset();  // a new host may show the icon elsewhere
    updatePlace();
  });
  // A left or middle click does nothing but tell where the icon is.
  connect(item_, &StatusNotifierItem::activated, this, [this](QPoint at) { hostPoint_ = at; });
  connect(item_, &StatusNotifierItem::secondaryActivated, this, [this](QPoint at) { hostPoint_ = at; });
  connect(item_, &StatusNotifierItem::contextMenuRequested, this, [this](QPoint at) {
    hostPoint_ = at;
    popUpMenu(at, iconAroundPoint(at, screenAround(at)));
  });
  connect(notifications_, &DesktopNotifications::notShown, this, [this] {
    if (place() != Place::None) showOwnBalloon();
  });
  connect(xembedTrays_, &XEmbedTrays::changed, this, [this] {
    // A new tray takes in a new window; the old one went with its tray.
    xembedIcon_.reset();
    updatePlace();
  });
  wasAvailable_ = trayAvailable();
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::setIcon(const QIcon& icon) {
  icon_ = icon;
  item_->setIcon(icon);
  if (xembedIcon_) xembedIcon_->setIcon(icon);
}

void TrayIcon::setToolTip(const QString& toolTip) {
  toolTip_ = toolTip;
  item_->setToolTip(toolTip);
  if (xembedIcon_) xembedIcon_->setToolTip(toolTip);
}

void TrayIcon::setMenu(QMenu* menu) {
  menu_ = menu;
  item_->setMenu(menu);
}

void TrayIcon::popUpMenu(QPoint at, QRect icon) {
  menuAt_ = at;
  menuIcon_ = icon;
  if (focusHeldByHiddenWindow()) {
    if (!focusWait_->isActive()) focusWait_->start();
    return;
  }
  openMenu();
}

void TrayIcon::openMenu() {
  focusWait_->stop();
  if (!menu_) return;
  menu_->ensurePolished();
  menu_->popup(menuPosition(menuAt_, menuIcon_, menu_->sizeHint(), screenAround(menuAt_)));
}

void TrayIcon::show() {
  visible_ = true;
  updatePlace();
}

void TrayIcon::hide() {
  visible_ = false;
  balloonWaits_ = false;
  if (balloon_) balloon_->hide();
  updatePlace();
}

QRect TrayIcon::geometry() const { return xembedIcon_ ? xembedIcon_->placement() : QRect(); }

TrayIcon::Place TrayIcon::availablePlace() const {
  if (trayOverride) return *trayOverride;
  // Until the bus has said whether a StatusNotifier host runs, the icon
  // waits rather than going to an XEmbed tray it may leave a moment later.
  if (!item_->hostKnown()) return Place::None;
  if (item_->hostAvailable()) return Place::StatusNotifier;
  if (xembedTrays_->present()) return Place::XEmbed;
  return Place::None;
}

void TrayIcon::updatePlace() {
  const Place available = availablePlace();
  if (!trayOverride) {
    if (available == Place::StatusNotifier) {
      item_->setVisible(visible_);
    } else {
      // No host must show the item beside another tray's icon.
      item_->withdraw();
    }
    if (available == Place::XEmbed && visible_) {
      if (!xembedIcon_) {
        xembedIcon_ = std::make_unique<XEmbedTrayIcon>(icon_, toolTip_);
        connect(xembedIcon_.get(), &XEmbedTrayIcon::menuRequested, this,
                [this](QPoint at) { popUpMenu(at, geometry()); });
        connect(xembedIcon_.get(), &XEmbedTrayIcon::placed, this, [this] {
          if (balloonWaits_) {
            showOwnBalloon();
          } else if (balloon_ && balloon_->isVisible()) {
            balloon_->follow(geometry(), screenForIcon(geometry()));
          }
        });
        xembedTrays_->dock(xembedIcon_->winId());
      }
    } else {
      xembedIcon_.reset();
    }
  }
  const bool nowAvailable = available != Place::None;
  if (nowAvailable != wasAvailable_) {
    wasAvailable_ = nowAvailable;
    emit trayAvailableChanged(nowAvailable);
  }
}

void TrayIcon::showBalloonHint() {
  if (!trayAvailable()) return;
  if (!trayOverride) {
    if (notifications_->available()) {
      notifications_->notify(balloonTitle_, balloonHint_, icon_, balloonTimeout_);
    } else {
      showOwnBalloon();
    }
  }
  emit balloonShown(balloonTitle_, balloonHint_);
}

void TrayIcon::showOwnBalloon() {
  // It points at the icon, so it waits until the tray shows the icon.
  balloonWaits_ = xembedIcon_ && geometry().isEmpty();
  if (balloonWaits_) return;
  if (!balloon_) balloon_ = std::make_unique<Balloon>();
  const QRect icon = knownPlace();
  balloon_->popUp(balloonPicture(balloonFlags_), balloonTitle_, balloonHint_, icon, screenForIcon(icon),
                  balloonTimeout_);
}

QRect TrayIcon::knownPlace() const {
  if (xembedIcon_) return geometry();
  if (hostPoint_ && place() == Place::StatusNotifier) return iconAroundPoint(*hostPoint_, screenAround(*hostPoint_));
  return {};
}

void TrayIcon::setTrayForTesting(std::optional<Place> place) { trayOverride = place; }

}  // namespace ombrix
