/*
 * Builds a fixed column of buttons and lines from the given actions once, in the constructor, and
 * reports the window's closing through closed(), leaving the response to whoever connects.
 */
#include "launcher/fallbackwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace ombrix {

namespace {
constexpr int kIconSize = 26;
}

FallbackWindow::FallbackWindow(const QList<QAction*>& entries, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(QCoreApplication::applicationName());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(2);
  for (QAction* entry : entries) {
    if (entry->isSeparator()) {
      auto* line = new QFrame(this);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      column->addWidget(line);
      continue;
    }
    auto* button = new QToolButton(this);
    // The button takes its text, icon and enabled state from the action and follows later changes
    // to them.
    button->setDefaultAction(entry);
    button->setObjectName(entry->objectName());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize({kIconSize, kIconSize});
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(button);
  }
  // Must come after the loop: the hint covers only what the column holds by now.
  setFixedSize(sizeHint());
}

void FallbackWindow::closeEvent(QCloseEvent* event) {
  // The window is hidden only after this handler returns, so closed() reaches directly connected
  // slots while it still shows.
  event->accept();
  emit closed();
}

}  // namespace ombrix
