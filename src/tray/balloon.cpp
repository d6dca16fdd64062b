#include "tray/balloon.h"

#include <QGridLayout>
#include <QPixmapCache>
#include <QStyleOptionFrame>
#include <QStylePainter>

#include "tray/menuplacement.h"

namespace ombrix {

namespace {
constexpr int kIconSize = 32;
}

Balloon::Balloon() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName("Balloon");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  setAutoFillBackground(true);

  picture_ = new QLabel(this);
  title_ = new QLabel(this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  text_ = new QLabel(this);
  for (QLabel* label : {title_, text_}) {
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::ToolTipText);
  }
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(picture_, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(title_, 0, 1);
  grid->addWidget(text_, 1, 1);

  timeout_.setSingleShot(true);
  connect(&timeout_, &QTimer::timeout, this, &QWidget::hide);
}

void Balloon::popUp(const QIcon& picture, const QString& title, const QString& text, const QRect& trayIcon,
                    const QRect& screen, int timeoutMs) {
  picture_->setPixmap(picture.pixmap(kIconSize, kIconSize));
  // The style draws its pictures into QPixmapCache, whose flush timer would
  // wake the program half a minute later, idle in the tray; the label keeps
  // its own copy, and nothing else drawn by then is needed again soon.
  QPixmapCache::clear();
  picture_->setVisible(!picture.isNull());
  title_->setText(title);
  text_->setText(text);
  // Named by its title, as window lists and screen readers name a window.
  setWindowTitle(title);
  adjustSize();
  follow(trayIcon, screen);
  show();
  raise();
  timeout_.start(timeoutMs);
}

void Balloon::follow(const QRect& trayIcon, const QRect& screen) {
  const QPoint anchor = trayIcon.isEmpty() ? screen.bottomRight() : trayIcon.center();
  move(menuPosition(anchor, trayIcon, size(), screen));
}

// The desktop style's tooltip panel, as the balloon is a tooltip of the tray.
void Balloon::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionFrame panel;
  panel.initFrom(this);
  painter.drawPrimitive(QStyle::PE_PanelTipLabel, panel);
}

void Balloon::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  timeout_.stop();
  hide();
}

}  // namespace ombrix
