#include "errors/longtextview.h"

#include <algorithm>

#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QtMath>

namespace ombrix {

namespace {

// The characters a text document takes as the end of a paragraph ("\r\n"
// counts as one break).
bool isBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

qsizetype breakLength(const QString& text, qsizetype at) {
  return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
}

// Where a line that runs on from `start` is cut: after its last blank when
// that lies in its second half, else after kLineLength characters, but never
// between the two halves of a surrogate pair.
qsizetype cutPoint(const QString& text, qsizetype start) {
  const qsizetype full = start + LongTextView::kLineLength;
  for (qsizetype at = full; at > start + LongTextView::kLineLength / 2; --at) {
    if (text[at - 1].isSpace()) return at;
  }
  return text[full - 1].isHighSurrogate() && text[full].isLowSurrogate() ? full - 1 : full;
}

}  // namespace

LongTextView::LongTextView(const QString& text, QWidget* parent) : QPlainTextEdit(parent), text_(text) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A line wider than the view (wide characters) still wraps.
  setWordWrapMode(QTextOption::WrapAnywhere);

  QString document;
  document.reserve(text.size() + text.size() / kLineLength + 1);
  for (qsizetype start = 0;;) {
    lineStarts_.append(start);
    qsizetype end = start;
    while (end < text.size() && end - start < kLineLength && !isBreak(text[end])) ++end;
    const bool ownBreak = end < text.size() && isBreak(text[end]);
    if (end < text.size() && !ownBreak) end = cutPoint(text, start);
    document += QStringView(text).sliced(start, end - start);
    if (end == text.size()) break;
    document += u'\n';
    start = ownBreak ? end + breakLength(text, end) : end;
  }
  setPlainText(document);
}

bool LongTextView::isLong(const QString& text) {
  int lines = 1;
  qsizetype lineStart = 0;
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (!isBreak(text[at])) continue;
    if (at - lineStart > kLineLength || ++lines > kVisibleLines) return true;
    at += breakLength(text, at) - 1;
    lineStart = at + 1;
  }
  return text.size() - lineStart > kLineLength;
}

qsizetype LongTextView::textIndex(int position) const {
  const QTextBlock block = document()->findBlock(position);
  return lineStarts_[block.blockNumber()] + (position - block.position());
}

QMimeData* LongTextView::createMimeDataFromSelection() const {
  const QTextCursor selection = textCursor();
  const qsizetype begin = textIndex(selection.selectionStart());
  auto* data = new QMimeData;
  data->setText(text_.sliced(begin, textIndex(selection.selectionEnd()) - begin));
  return data;
}

void showInLongTextView(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  if (!label || !box.layout()) return;
  auto* view = new LongTextView(box.text(), &box);
  // As wide as the widest of the lines that show first and as high as they
  // are, so that a text of a few lines does not scroll, within the screen.
  const QFontMetrics metrics = view->fontMetrics();
  int widest = 0;
  int lines = 0;
  for (QTextBlock b = view->document()->begin(); b.isValid() && lines < LongTextView::kVisibleLines;
       b = b.next(), ++lines) {
    widest = std::max(widest, metrics.horizontalAdvance(b.text()));
  }
  // The frame and the document's margins round the text: the last line's
  // bottom margin comes on top of the two.
  const int margin = qCeil(view->document()->documentMargin());
  const int frame = 2 * (view->frameWidth() + margin);
  const int width = widest + frame + view->cursorWidth() + view->verticalScrollBar()->sizeHint().width();
  const int height = metrics.lineSpacing() * lines + frame + margin;
  const QRect screen = box.screen()->availableGeometry();
  view->setFixedSize(std::min(width, screen.width() * 3 / 4), std::min(height, screen.height() / 2));
  delete box.layout()->replaceWidget(label, view);
  label->hide();
}

}  // namespace ombrix
