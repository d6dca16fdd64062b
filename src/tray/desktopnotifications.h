#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QTimer>

class NotificationsProxy;

namespace ombrix {

// Balloons as the desktop's notifications (org.freedesktop.Notifications),
// where a notification service runs or the bus can start one. Each shows as
// a banner and is kept in no list: it is transient, of normal urgency (a
// low one shows no banner on some desktops), names the program's desktop
// entry and carries its icon; and the program closes it when its time is
// up, leaving the service's own timeout as a net only: a service may keep a
// notification whose timeout ran out (LXQt lists it as unattended), or
// show it longer than asked. A new balloon replaces one still up, so they
// never pile up.
//
// A service that does not take a notification within kAnswerWaitMs, or
// refuses it, leaves it to the program (notShown): the bus may start a
// service that never answers, or one may go with a call unanswered. Until a
// service answers again or a new one comes, the service counts as not
// available, so later balloons do not wait for it in vain. One that
// answers after its wait is closed at once: the program showed it already.
class DesktopNotifications : public QObject {
  Q_OBJECT

 public:
  static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
  // A running service answers in a few milliseconds; the balloons last
  // 300 ms, so a wait much longer would show them late or not at all.
  static constexpr int kAnswerWaitMs = 250;

  explicit DesktopNotifications(QObject* parent = nullptr, QDBusConnection bus = QDBusConnection::sessionBus());

  // Whether a service runs or can be started, and has not left a
  // notification unanswered since; known a moment after construction, false
  // until then.
  bool available() const { return answers_ && (running_ || activatable_); }

  // Shows `title` and `text` with `icon`, closed after `timeoutMs`.
  void notify(const QString& title, const QString& text, const QIcon& icon, int timeoutMs);

 signals:
  // The service took a notification (its id), and closed it at the
  // program's request.
  void shown(uint id);
  void closed(uint id);
  // The service left a notification unanswered for kAnswerWaitMs, or
  // refused it.
  void notShown();

 private:
  // Watches the service come and go, and asks whether one runs or can be
  // started.
  void watchService();
  // Closes the notification up now, if any.
  void closeCurrent();
  void closeNow(uint id);
  void notAnswered();
  // The service's proxy, made with the first balloon: a proxy asks the bus
  // for its service's owner, and waits for the answer, as it is made.
  NotificationsProxy& service();

  QDBusConnection bus_;
  NotificationsProxy* service_ = nullptr;
  bool running_ = false;
  bool activatable_ = false;
  bool answers_ = true;
  uint shownId_ = 0;  // the notification up now, 0 for none
  QTimer timeout_;
};

}  // namespace ombrix
