#include <QApplication>
#include <QTest>

#include "app/appwindows.h"
#include "shell/windowset.h"

using ombrix::WindowId;
Q_DECLARE_METATYPE(WindowId)

class TestAppWindows : public QObject {
  Q_OBJECT

  std::unique_ptr<ombrix::AppWindows> windows_;

 private slots:
  void initTestCase() { windows_ = std::make_unique<ombrix::AppWindows>(); }
  void cleanupTestCase() { windows_.reset(); }

  void everyWindowUnderItsNameAndHidden_data() {
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("className");
    QTest::newRow("Mainn") << WindowId::Mainn << "Mainn" << QByteArray("TMainn");
    QTest::newRow("Quillocalc") << WindowId::Quillocalc << "Quillocalc" << QByteArray("TQuillocalc");
    QTest::newRow("Form2") << WindowId::Form2 << "Form2" << QByteArray("TForm2");
    QTest::newRow("Form3") << WindowId::Form3 << "Form3" << QByteArray("TForm3");
    QTest::newRow("Form4") << WindowId::Form4 << "Form4" << QByteArray("TForm4");
    QTest::newRow("Form5") << WindowId::Form5 << "Form5" << QByteArray("TForm5");
    QTest::newRow("Form6") << WindowId::Form6 << "Form6" << QByteArray("TForm6");
    QTest::newRow("Form7") << WindowId::Form7 << "Form7" << QByteArray("TForm7");
    QTest::newRow("Form8") << WindowId::Form8 << "Form8" << QByteArray("TForm8");
  }
  void everyWindowUnderItsNameAndHidden() {
    QFETCH(WindowId, id);
    QFETCH(QString, name);
    QFETCH(QByteArray, className);
    QWidget* window = ombrix::Window(id);
    QVERIFY(window);
    QCOMPARE(window->objectName(), name);
    QCOMPARE(QByteArray(window->metaObject()->className()), className);
    QVERIFY(window->isWindow());
    QVERIFY(window->isHidden());
  }

  // The last tool window closed leaves the program running in the tray.
  void onlyTheMainWindowEndsTheRun() { QVERIFY(!QApplication::quitOnLastWindowClosed()); }

  void windowsGoWithTheSet() {
    windows_.reset();
    for (WindowId id : {WindowId::Mainn, WindowId::Quillocalc, WindowId::Form3, WindowId::Form8})
      QCOMPARE(ombrix::Window(id), nullptr);
  }
};

QTEST_MAIN(TestAppWindows)
#include "tst_appwindows.moc"
