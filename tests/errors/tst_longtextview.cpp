/*
 * Checks how LongTextView breaks a text into lines of at most 80 characters, and that copying
 * leaves those added breaks out. The rows of addTexts() serve two tests: lines() compares the
 * document's blocks with the expected lines, and copyingAllGivesTheExactText() compares the
 * clipboard with the text itself. Qt Test fills a table from each _data slot, then runs the slot
 * of the same name once per row. The tests for partial copies and for isLong() have tables of
 * their own.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>

#include "errors/longtextview.h"

using ombrix::LongTextView;

namespace {

// One entry per text block, so a break of the text and one added by the view look the same here.
QStringList paragraphs(const LongTextView& view) {
  QStringList paragraphs;
  for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next()) paragraphs << b.text();
  return paragraphs;
}

QString repeated(const QString& piece, int times) { return piece.repeated(times); }

// Texts and the lines the view makes of them.
void addTexts() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("lines");
  const QString x50 = repeated("x", 50);
  const QString y100 = repeated("y", 100);
  const QString digits = repeated("0123456789", 20);
  QTest::newRow("a short text is one line") << "abc" << QStringList{"abc"};
  QTest::newRow("a run without blanks is cut every 80 characters")
      << digits << QStringList{digits.left(80), digits.mid(80, 80), digits.mid(160)};
  // The blank is at index 50, past the middle of the 80, so the first line is 51 characters with
  // the blank kept at its end.
  QTest::newRow("a line breaks after its last blank in its second half")
      << x50 + " " + y100 << QStringList{x50 + " ", y100.left(80), y100.mid(80)};
  // The blank at index 10 is too early to use: the line fills up to 80 with 11 + 69 characters.
  QTest::newRow("a blank in the first half is no place to break")
      << "xxxxxxxxxx " + y100 << QStringList{"xxxxxxxxxx " + y100.left(69), y100.mid(69)};
  QTest::newRow("the text's own breaks stay breaks")
      << QString("a\rb\nc\r\nd") + QChar::ParagraphSeparator + "e" << QStringList{"a", "b", "c", "d", "e"};
  QTest::newRow("a break at the end leaves an empty last line") << "a\r" << QStringList{"a", ""};
  // The full line and the text's break coincide; no empty line may appear between them.
  QTest::newRow("80 characters, then the text's own break")
      << digits.left(80) + "\rb" << QStringList{digits.left(80), "b"};
  // The pair takes units 79 and 80, so a cut at 80 would split it; the line ends at 79 instead.
  QTest::newRow("a surrogate pair is never cut in two")
      << repeated("a", 79) + QString::fromUtf8("\xF0\x9F\x98\x80") + "b"
      << QStringList{repeated("a", 79), QString::fromUtf8("\xF0\x9F\x98\x80") + "b"};
  QTest::newRow("the report's own lines")
      << "\"" + digits +
             "\" is an invalid float.\r\rPress OK to ignore and risk data corruption.\r"
             "Press Cancel to kill the program."
      << QStringList{"\"" + digits.left(79),
                     digits.mid(79, 80),
                     digits.mid(159) + "\" is an invalid float.",
                     "",
                     "Press OK to ignore and risk data corruption.",
                     "Press Cancel to kill the program."};
}

}  // namespace

class TestLongTextView : public QObject {
  Q_OBJECT

 private slots:
  void lines_data() {
    addTexts();
    // Not in addTexts(), since the copying test would have nothing to select.
    QTest::newRow("the empty text is one empty line") << "" << QStringList{""};
  }
  void lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const LongTextView view(text);
    QCOMPARE(paragraphs(view), lines);
  }

  // Copying all of it gives the text back exactly: its own breaks as they
  // were, none of the view's.
  void copyingAllGivesTheExactText_data() { addTexts(); }
  void copyingAllGivesTheExactText() {
    QFETCH(QString, text);
    LongTextView view(text);
    view.selectAll();
    view.copy();
    QCOMPARE(QApplication::clipboard()->text(), text);
  }

  void copyingPartGivesThoseCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("copied");
    const QString digits = repeated("0123456789", 20);
    // Positions 70 to 91 span 21 places, but the view's break after character 80 takes one, so 20
    // characters are copied.
    QTest::newRow("across a break of the view") << digits << 70 << 91 << digits.mid(70, 20);
    QTest::newRow("selected backwards") << digits << 91 << 70 << digits.mid(70, 20);
    // CR LF takes one position in the document, yet both characters must come back.
    QTest::newRow("across the text's own CR LF") << "ab\r\ncd" << 1 << 4 << "b\r\nc";
    QTest::newRow("up to the end of a line") << "ab\rcd" << 0 << 2 << "ab";
    QTest::newRow("from the end of a line into the next") << "ab\rcd" << 2 << 4 << "\rc";
  }
  void copyingPartGivesThoseCharacters() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, copied);
    LongTextView view(text);
    QTextCursor cursor(view.document());
    cursor.setPosition(from);
    // The anchor stays at `from`, so a smaller `to` selects backwards.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    view.copy();
    QCOMPARE(QApplication::clipboard()->text(), copied);
  }

  void isLong_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isLong");
    QTest::newRow("a usual report") << "\"abc\" is an invalid float.\r\rPress OK to ignore and risk data corruption.\r"
                                       "Press Cancel to kill the program."
                                    << false;
    QTest::newRow("a line of 80 characters") << repeated("a", 80) + "\rb" << false;
    QTest::newRow("a line of 81 characters") << repeated("a", 81) + "\rb" << true;
    QTest::newRow("81 characters as the last line") << "b\r" + repeated("a", 81) << true;
    QTest::newRow("16 lines") << repeated("a\r", 15) + "a" << false;
    QTest::newRow("17 lines") << repeated("a\r", 16) + "a" << true;
    // Counting CR and LF apart would make 31 lines instead of 16.
    QTest::newRow("CR LF is one break") << repeated("a\r\n", 15) + "a" << false;
  }
  void isLong() {
    QFETCH(QString, text);
    QFETCH(bool, isLong);
    QCOMPARE(LongTextView::isLong(text), isLong);
  }
};

QTEST_MAIN(TestLongTextView)
#include "tst_longtextview.moc"
