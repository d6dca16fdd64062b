#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QWidget>

namespace ombrix {

// The classic system tray of X11 (the XEmbed tray: trayer, tint2,
// stalonetray, and the XEmbed side of many panels): whether one runs, and
// word when one comes, goes or restarts. Qt's X11 plugin keeps track of the
// tray (the owner of the _NET_SYSTEM_TRAY_S0 selection) for the icons it
// docks; this asks it.
class XEmbedTrays : public QObject {
  Q_OBJECT

 public:
  explicit XEmbedTrays(QObject* parent = nullptr);

  // Whether a tray runs now; always false off X11.
  bool present() const;

 signals:
  // A tray came, went, or another took the place of the one before.
  void changed();
};

// The program's icon in an XEmbed tray: a small window of the program's
// that the tray takes in. Qt's X11 plugin docks a window named
// "QSystemTrayIconSysWindow" in the tray when it is created, with the
// tray's own visual (so the icon's transparent parts show the tray), the
// way Qt's own tray icon is docked; this widget is named so for that.
//
// A right click opens the menu as the button comes up (menuRequested), not
// as it goes down: the menu then opens where the launcher wants it, clear
// of the icon, and the release does not choose an entry under the pointer.
class XEmbedTrayIcon : public QWidget {
  Q_OBJECT

 public:
  XEmbedTrayIcon(const QIcon& icon, const QString& toolTip);

  void setIcon(const QIcon& icon);

  // The icon's rectangle on the screen once the tray shows it; empty until
  // then.
  QRect placement() const;

 signals:
  // The tray showed the icon, or moved it.
  void placed();
  void leftClicked();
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
