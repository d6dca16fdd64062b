#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QString>

class QMessageBox;

namespace ombrix {

// A read-only, selectable, scrolling view of a plain text that opens quickly
// whatever its length. A document of one long paragraph is laid out whole
// before it can show (seconds for 10 MB); here every line of at most
// kLineLength characters is a paragraph of its own, and only the lines on
// screen are laid out (10 MB in about half a second). A line breaks after its
// last blank when that is in its second half, else after kLineLength
// characters, never inside a surrogate pair; the text's own line breaks stay
// breaks.
//
// Copying (also the mouse selection) gives back the exact characters of the
// text, its own line breaks as they were ("\r", "\n", "\r\n") and none of the
// view's.
class LongTextView : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr int kLineLength = 80;
  // Lines shown before the view scrolls.
  static constexpr int kVisibleLines = 16;

  explicit LongTextView(const QString& text, QWidget* parent = nullptr);

  // Whether `text` needs the view rather than a label: some line of it is
  // longer than kLineLength characters, or it has more than kVisibleLines
  // lines.
  static bool isLong(const QString& text);

 protected:
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // Where a position of the view's document is in the text.
  qsizetype textIndex(int position) const;

  QString text_;
  QList<qsizetype> lineStarts_;  // where each paragraph of the document starts in text_
};

// Shows the text of `box` in a LongTextView in place of the box's label,
// sized to fit the box's screen. Call it once the box has its text and icon.
void showInLongTextView(QMessageBox& box);

}  // namespace ombrix
