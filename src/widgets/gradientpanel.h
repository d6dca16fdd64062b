#pragma once

#include <QColor>
#include <QWidget>

namespace ombrix {

// A panel that paints a two-colour gradient behind its children: vertical
// (startColor at the top, endColor at the bottom) or radial (startColor in the
// middle, endColor at the rim). The sinus option shapes the radial ramp with a
// sine so its colours wave outwards instead of running straight.
class GradientPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
  Q_PROPERTY(Style gradientStyle READ gradientStyle WRITE setGradientStyle)
  Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor)
  Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor)
  Q_PROPERTY(bool sinus READ sinus WRITE setSinus)

 public:
  enum Style { Vertical, Radial };
  Q_ENUM(Style)

  explicit GradientPanel(QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  Style gradientStyle() const { return style_; }
  void setGradientStyle(Style style);
  QColor startColor() const { return start_; }
  void setStartColor(const QColor& color);
  QColor endColor() const { return end_; }
  void setEndColor(const QColor& color);
  bool sinus() const { return sinus_; }
  void setSinus(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  Style style_ = Vertical;
  QColor start_ = Qt::white;
  QColor end_ = Qt::lightGray;
  bool sinus_ = false;
};

}  // namespace ombrix
