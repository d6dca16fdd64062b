#include "widgets/clickthrough.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

namespace ombrix {

namespace {

QList<QWidget*> childWidgets(const QWidget& parent) {
  QList<QWidget*> widgets;
  for (QObject* child : parent.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && !widget->isWindow()) widgets << widget;
  }
  return widgets;
}

// The window's widgets sorted out: the input controls (whose insides are
// theirs) and the widgets that hold none. Returns whether `parent` holds one.
bool collect(const QWidget& parent, QList<QWidget*>& inputs, QList<QWidget*>& passive) {
  bool holdsInput = false;
  for (QWidget* child : childWidgets(parent)) {
    if (isInputControl(*child)) {
      inputs << child;
      holdsInput = true;
    } else if (collect(*child, inputs, passive)) {
      holdsInput = true;
    } else {
      passive << child;
    }
  }
  return holdsInput;
}

// The part of the widget its window shows, in the window's coordinates.
QRect shownRect(const QWidget& widget, const QWidget& window) {
  QRect shown(widget.mapTo(&window, QPoint(0, 0)), widget.size());
  for (const QWidget* parent = widget.parentWidget(); parent && parent != &window; parent = parent->parentWidget())
    shown &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
  return shown & window.rect();
}

// The widget's ancestors from the window down to the widget itself.
QList<const QWidget*> lineage(const QWidget& widget, const QWidget& window) {
  QList<const QWidget*> lineage;
  for (const QWidget* w = &widget; w && w != &window; w = w->parentWidget()) lineage.prepend(w);
  return lineage;
}

// Whether `upper` is painted over `lower`: among siblings, the later child
// is on top, and a widget's children are on top of it.
bool isAbove(const QWidget& upper, const QWidget& lower, const QWidget& window) {
  const QList<const QWidget*> a = lineage(upper, window);
  const QList<const QWidget*> b = lineage(lower, window);
  qsizetype i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size()) return false;  // upper holds lower
  if (i == b.size()) return true;   // lower holds upper
  const QObjectList& siblings = a[i]->parent()->children();
  return siblings.indexOf(a[i]) > siblings.indexOf(b[i]);
}

class ClickThrough : public QObject {
 public:
  explicit ClickThrough(QWidget& window) : QObject(&window), window_(window) {
    watch(window);
    refresh();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildPolished:
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
            child && !child->isWindow())
          watch(*child);
        refresh();
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ZOrderChange:
      case QEvent::ChildRemoved: refresh(); break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void watch(QWidget& widget) {
    widget.removeEventFilter(this);  // once, however often it is polished
    widget.installEventFilter(this);
    for (QWidget* child : childWidgets(widget)) watch(*child);
  }

  // A hidden window takes no clicks: it is brought up to date as it shows
  // (its own Show event comes to the filter too), not at each of the many
  // changes while it is built and laid out, every window before the splash.
  void refresh() {
    if (window_.isVisible()) update();
  }

  void update() {
    QList<QWidget*> inputs;
    QList<QWidget*> passive;
    collect(window_, inputs, passive);
    for (QWidget* widget : passive) {
      bool overlaps = false;
      if (widget->isVisibleTo(&window_)) {
        const QRect shown = shownRect(*widget, window_);
        for (const QWidget* input : inputs) {
          if (input->isVisibleTo(&window_) && shown.intersects(shownRect(*input, window_)) &&
              isAbove(*widget, *input, window_)) {
            overlaps = true;
            break;
          }
        }
      }
      widget->setAttribute(Qt::WA_TransparentForMouseEvents, overlaps);
    }
  }

  QWidget& window_;
};

}  // namespace

bool isInputControl(const QWidget& widget) {
  return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
         qobject_cast<const QAbstractSlider*>(&widget) || qobject_cast<const QMenuBar*>(&widget) ||
         qobject_cast<const QAbstractScrollArea*>(&widget);
}

void passClicksToInputControls(QWidget& window) { new ClickThrough(window); }

}  // namespace ombrix
