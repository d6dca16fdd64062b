#pragma once

#include <functional>
#include <utility>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

// Answers the next error report from inside its modal loop, while it lives:
// waits until the dialog is the active modal widget, then hands it to
// `answer`, which reads it and clicks or types like a user. It lives in the
// test's own scope, so a row that expects no report leaves nothing armed to
// answer a later row's dialog.
class NextReportAnswer {
 public:
  explicit NextReportAnswer(std::function<void(QMessageBox&)> answer) : answer_(std::move(answer)) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll_.stop();
      answer_(*box);
    });
    poll_.start();
  }
  NextReportAnswer(const NextReportAnswer&) = delete;
  NextReportAnswer& operator=(const NextReportAnswer&) = delete;

 private:
  std::function<void(QMessageBox&)> answer_;
  QTimer poll_;
};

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
