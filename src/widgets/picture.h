#pragma once

#include <QPixmap>
#include <QRectF>
#include <QWidget>

namespace ombrix {

// A vector picture of the resources shown in a widget, with the three
// settings of a stored picture control: `stretch` scales it to the widget
// (keeping its proportions when `proportional` is set too), `proportional`
// alone only shrinks one that is too large, and `center` centres it instead
// of placing it at the top-left corner. The ground stays transparent.
//
// It is rendered once, at the first paint, so building a window costs
// nothing for its pictures and a window appears without waiting for them;
// and dropped when it is hidden, so a window out of sight (the splash, for
// good, in the tray) holds no drawing of it.
class Picture : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString source READ source WRITE setSource)
  Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
  Q_PROPERTY(bool proportional READ proportional WRITE setProportional)
  Q_PROPERTY(bool center READ center WRITE setCenter)

 public:
  explicit Picture(QWidget* parent = nullptr);

  QString source() const { return source_; }
  void setSource(const QString& path);
  bool stretch() const { return stretch_; }
  void setStretch(bool on);
  bool proportional() const { return proportional_; }
  void setProportional(bool on);
  bool center() const { return center_; }
  void setCenter(bool on);

  // Where a picture of `natural` size is drawn in a widget of size `box`.
  static QRectF placement(QSizeF natural, QSizeF box, bool stretch, bool proportional, bool center);

  // The widget as painted: the picture on a transparent ground. Null when
  // the source is no picture.
  QPixmap rendered() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void changed();

  QString source_;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  mutable QPixmap cache_;
};

}  // namespace ombrix
