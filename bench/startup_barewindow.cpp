// The reference for bench/startup.sh: a bare Qt 6 widgets window of the
// splash's size, started the same way as the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.setGeometry(496, 269, 493, 360);
  window.show();
  return app.exec();
}
