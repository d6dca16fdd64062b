#pragma once

#include <QColor>
#include <QProgressBar>

namespace ombrix {

// A flat, glossy progress bar. Unlike QProgressBar, which ignores a value
// outside its range, setValue() clamps to minimum()..maximum(), so a bar
// stepped past its end stays full.
class ProgressBar : public QProgressBar {
  Q_OBJECT
  // Redeclared so .ui files write through the clamping setValue. No NOTIFY:
  // moc cannot name the inherited valueChanged(int), which still fires.
  Q_PROPERTY(int value READ value WRITE setValue)
  Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor)

 public:
  explicit ProgressBar(QWidget* parent = nullptr);

  QColor barColor() const { return barColor_; }
  void setBarColor(const QColor& color);

 public slots:
  // Hides QProgressBar::setValue (not virtual): call it through ProgressBar.
  void setValue(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor barColor_ = Qt::yellow;
};

}  // namespace ombrix
