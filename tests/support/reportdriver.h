#pragma once

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Answers the next error report from inside its modal loop: waits until the
// dialog is the active modal widget, then hands it to `answer`, which reads
// it and clicks or types like a user.
inline void AnswerNextReport(std::function<void(QMessageBox&)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    answer(*box);
  });
  poll->start();
}

// Answers every error report with OK while it lives and keeps their texts.
class ReportCatcher {
 public:
  ReportCatcher() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts_ << box->text();
      box->defaultButton()->click();
    });
    poll_.start();
  }
  const QStringList& texts() const { return texts_; }

 private:
  QTimer poll_;
  QStringList texts_;
};
