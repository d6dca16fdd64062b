// The reference for bench/startup.sh: a bare Qt 6 widgets window of the
// splash's size, started the same way as the program.
//
//   startup_barewindow          an empty window
//   startup_barewindow --text   the same with a label and a progress bar, as
//                               the splash has: the least a window with text
//                               pays (the font database, the accessibility
//                               bridge) before it is mapped
#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.setGeometry(496, 269, 493, 360);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch();
    layout->addWidget(new QLabel(QStringLiteral("Loading..."), &window), 0, Qt::AlignCenter);
    auto* progress = new QProgressBar(&window);
    progress->setRange(0, 10);
    layout->addWidget(progress);
  }
  window.show();
  return app.exec();
}
