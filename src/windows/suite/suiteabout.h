#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class SuiteAbout;
}

namespace ombrix {

// The About window of the suite. Its site label behaves like a link: blue and
// underlined once the pointer comes onto it, grey and plain again only when
// the pointer comes onto the window's own surface; the other labels and the
// picture leave it as it is.
class SuiteAbout : public QWidget {
  Q_OBJECT

 public:
  explicit SuiteAbout(QWidget* parent = nullptr);
  ~SuiteAbout() override;

  void onSitePointerEntered();
  void onSurfacePointerEntered();

 signals:
  void sitePointerEntered();
  // The pointer came onto the window where no control lies, from outside the
  // window or from one of its controls.
  void surfacePointerEntered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void pointerAt(QPoint pos);
  void setSiteLook(const QColor& color, bool underline);

  std::unique_ptr<Ui::SuiteAbout> ui_;
  bool pointerOnSurface_ = false;
};

}  // namespace ombrix
