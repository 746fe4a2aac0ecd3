// The smallest Qt Widgets window: the yardstick that scripts/measure-startup compares quintic with.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  // The main window's place and size, so both put the same number of pixels on the screen.
  window.setGeometry(100, 1, 800, 543);
  window.show();
  return application.exec();
}
