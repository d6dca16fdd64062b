#include "widgets/showinfront.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ombrix {

namespace {

// How long after its first exposure a window still takes a move by the
// window manager for a shift of its map: i3 moves a window right after it
// is exposed. A later move is the user's, or the manager's on purpose.
constexpr int kMapSettleMs = 1000;

// Watches a window from its show until the window manager has placed it,
// and puts it back on its place if the manager left it elsewhere: at its
// first exposure, or at the manager's first move of it soon after. It goes
// then, when its time is up, or when the window hides.
class PlaceAfterMap : public QObject {
 public:
  PlaceAfterMap(QWidget& window, QPoint place) : QObject(&window), window_(window), place_(place) {
    window.installEventFilter(this);
    window.windowHandle()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_) {
      if (event->type() == QEvent::Hide) {
        finish();
      } else if (event->type() == QEvent::Move) {
        // The program's own move names a new place; the window system's is
        // the manager's.
        if (!event->spontaneous()) {
          place_ = window_.pos();
        } else if (exposed_) {
          putBack();
        }
      }
    } else if (event->type() == QEvent::Expose && !exposed_ && window_.windowHandle()->isExposed()) {
      exposed_ = true;
      if (window_.pos() != place_) {
        putBack();
      } else {
        QTimer::singleShot(kMapSettleMs, this, &PlaceAfterMap::finish);
      }
    }
    return false;
  }

 private:
  void putBack() {
    if (window_.pos() != place_) window_.move(place_);
    finish();
  }

  void finish() {
    window_.removeEventFilter(this);
    if (QWindow* handle = window_.windowHandle()) handle->removeEventFilter(this);
    deleteLater();
  }

  QWidget& window_;
  QPoint place_;
  bool exposed_ = false;
};

}  // namespace

void showInFront(QWidget& window) {
  const bool wasHidden = !window.isVisible();
  window.show();
  window.raise();
  window.activateWindow();
  // The place is read after show(): a window's show handler may have set it.
  if (wasHidden && window.testAttribute(Qt::WA_Moved) && window.windowHandle()) new PlaceAfterMap(window, window.pos());
}

}  // namespace ombrix
