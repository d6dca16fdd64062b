#pragma once

#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QObject>
#include <QRect>
#include <QWidget>

namespace ombrix {

// The classic system tray of X11 (the XEmbed tray: trayer, tint2,
// stalonetray, and the XEmbed side of many panels): whether one runs, and
// word when one comes, goes or restarts. A tray owns the selection
// _NET_SYSTEM_TRAY_S<screen>; a new one announces itself with a MANAGER
// message to the root window, and one that goes destroys the window that
// owned the selection.
class XEmbedTrays : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  explicit XEmbedTrays(QObject* parent = nullptr);

  // Whether a tray runs now; always false off X11, and until the event loop
  // has run (changed() tells of a tray found then).
  bool present() const { return tray_ != 0; }

  // Asks the tray that runs now to take in the window `icon`.
  void dock(WId icon) const;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  // A tray came, went, or another took the place of the one before.
  void changed();

 private:
  // Watches for trays and looks for one.
  void start();
  // Finds the selection's owner and watches it go.
  void findTray();

  quint32 root_ = 0;
  quint32 selection_ = 0;
  quint32 manager_ = 0;
  quint32 opcode_ = 0;
  quint32 tray_ = 0;
};

// The program's icon in an XEmbed tray: a small window of the program's
// that the tray takes in (XEmbedTrays::dock). It shows only once the tray
// has taken it in, so it never flashes as a window of its own.
//
// A right click opens the menu as the button comes up (menuRequested), not
// as it goes down: the menu then opens where TrayIcon puts it, clear of the
// icon, and the release does not choose an entry under the pointer. A left
// click does nothing.
class XEmbedTrayIcon : public QWidget, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  XEmbedTrayIcon(const QIcon& icon, const QString& toolTip);

  void setIcon(const QIcon& icon);

  // The icon's rectangle on the screen once the tray shows it; empty until
  // then.
  QRect placement() const;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  // The tray showed the icon, or moved it.
  void placed();
  void menuRequested(QPoint at);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QIcon icon_;
};

}  // namespace ombrix
